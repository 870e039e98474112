#include "storage/operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "storage/base_commit.h"
#include "storage/base_lock.h"
#include "storage/picture_files.h"
#include "storage/posix_file.h"
#include "storage/question_store.h"

namespace storage {

void ForgetBase(KnowledgeBase& base) {
  for (RecordFile* file : {&base.ObjectsFile, &base.QuestionsFile})
    if (file->IsOpen()) file->Close();
  base.Latch.Take();
  base.ObjectTable = {};
  base.QuestionSet = KbRecord{};
  base.ObjectCount = 0;
  base.WorkCount = 0;
  base.LeftOutRecords = 0;
}

namespace {

// Half of an unfinished change in place (or a base file that is not a
// regular file): neither state is read, and the tables hold no base.
bool Unreadable(KnowledgeBase& base) {
  const Status refused = MayReadBase();
  if (refused.ok()) return false;
  // A failure to look (a failing disk) is pending as a failed open is.
  if (refused.origin() == Status::Origin::kSystem) base.Latch.FailSystem(refused.code());
  base.ObjectTable = {};
  base.QuestionSet = KbRecord{};
  base.ObjectCount = 0;
  base.LeftOutRecords = 0;
  return true;
}

}  // namespace

void LoadForEditor(KnowledgeBase& base) {
  base.ClosePending();
  // A change another program left unfinished is finished (or its leftovers
  // removed) before anything is read; what cannot be done now waits for the
  // next command.
  (void)RecoverBase();
  if (Unreadable(base)) return;
  base.OpenBase();
  base.LoadBaseForEditor();
  if (base.ObjectsFile.PeekSize() == 0) base.ObjectCount = 0;
}

void ConnectBase(KnowledgeBase& base) {
  if (Unreadable(base)) return;
  base.OpenBase();
  base.LoadBase();
}

Status AppendObject(KnowledgeBase& base, const FieldTexts& fields) {
  const int n = base.ObjectCount + 1;
  // The table has room for MaxObjects; a 31st object is never written.
  if (n > MaxObjects) return Status::Layer(kObjectsFileName, kTableFull);
  ExclusiveChange exclusive;
  if (Status s = exclusive.Begin(); !s.ok()) return s;
  // Opened before the lock was taken: another program may have put a new
  // file in its place since; the record would go into the old one.
  if (base.ObjectsFile.IsOpen() && !base.ObjectsFile.IsTheNamedFile())
    return Status::Layer(kObjectsFileName, kChangedOnDisk);
  ObjectRecord& slot = base.ObjectTable[static_cast<std::size_t>(n)];
  for (std::size_t k = 0; k < kFieldCount; ++k) slot.fields[k].Store(fields[k]);

  // The write's own outcome is what counts; a failure pending from the
  // loading stays pending as before.
  const ErrorLatch pending = base.Latch;
  base.Latch.Take();
  // An open file whose end cannot be found is not written at all: the
  // record would land elsewhere. On a handle that is not open the write
  // fails as it always did.
  const std::int64_t end = base.ObjectsFile.Size();
  if (end >= 0 || !base.ObjectsFile.IsOpen()) {
    base.ObjectsFile.Seek(end);
    WriteRecord(base.ObjectsFile, slot);
  }
  const Status written = base.Latch.TakeStatus(kObjectsFileName);
  if (pending.Peek() != 0) base.Latch = pending;
  if (written.ok()) base.ObjectCount = n;
  return written;
}

Status ReplaceQuestions(KnowledgeBase& base, const FieldTexts& fields) {
  ExclusiveChange exclusive;
  if (Status s = exclusive.Begin(); !s.ok()) return s;
  for (std::size_t k = 0; k < kFieldCount; ++k) base.QuestionSet.fields[k].Store(fields[k]);
  return ReplaceQuestionsFile(base);
}

Status EraseObjectsFile(KnowledgeBase& base) {
  base.ClosePending();
  ExclusiveChange exclusive;
  if (Status s = exclusive.Begin(); !s.ok()) return s;
  if (base.ObjectsFile.IsOpen()) base.ObjectsFile.Close();
  base.ObjectsFile.Bind(kObjectsFileName);
  base.ObjectsFile.MoveTo(kObjectsBackupName);
  base.ObjectsFile.Open();
  base.Latch.Take();
  return Status::Ok();
}

Status CreateObjectsFile(KnowledgeBase& base) {
  ExclusiveChange exclusive;
  if (Status s = exclusive.Begin(); !s.ok()) return s;
  // The clear moved the objects aside as the backup. A file that holds
  // objects again (the move failed, or another program wrote one since) is
  // not emptied: those objects have no backup and would be lost.
  FileStamp stamp;
  const Status found = StampOf(kObjectsFileName, stamp);
  if (!found.ok() && !found.IsNotFound()) return found;
  if (found.ok() && stamp.size > 0) return Status::Layer(kObjectsFileName, kChangedOnDisk);
  base.ObjectsFile.Rewrite();
  return base.Latch.TakeStatus(kObjectsFileName);
}

Status ProbeObjectsFile(KnowledgeBase& base) {
  base.ObjectsFile.Bind(kObjectsFileName);
  base.ObjectsFile.Open();
  base.ObjectsFile.Seek(base.ObjectsFile.Size());
  return base.Latch.TakeStatus(kObjectsFileName);
}

Status ProbeQuestionsFile(KnowledgeBase& base) {
  base.QuestionsFile.Bind(kQuestionsFileName);
  base.QuestionsFile.Open();
  return base.Latch.TakeStatus(kQuestionsFileName);
}

Status CreateMissingBase(KnowledgeBase& base) {
  ExclusiveChange exclusive;
  if (Status s = exclusive.Begin(); !s.ok()) return s;
  // The activation found no questions file it could open and asked; one
  // that holds questions now (another program wrote it meanwhile) is not
  // emptied.
  FileStamp questions;
  if (StampOf(kQuestionsFileName, questions).ok() && questions.size > 0)
    return Status::Layer(kQuestionsFileName, kChangedOnDisk);
  base.QuestionsFile.Rewrite();
  FileStamp stamp;
  const Status objects = StampOf(kObjectsFileName, stamp);
  if (objects.IsNotFound()) {
    base.ObjectsFile.Rewrite();
  } else {
    base.ObjectsFile.Open();
  }
  return base.Latch.TakeStatus(kObjectsFileName);
}

bool HoldsBase(const std::string& folder) {
  FileStamp stamp;
  return StampOf(folder + "/" + kObjectsFileName, stamp).ok() ||
         StampOf(folder + "/" + kQuestionsFileName, stamp).ok();
}

namespace {

// Why the base files are not read as one state: part of an unfinished
// change in place and part not, or may be (its journal damaged).
Status UnreadableChange(const Leftovers& leftovers) {
  if (!leftovers.failure.ok()) return leftovers.failure;
  if (!leftovers.mixed) return Status::Ok();
  return Status::Layer(kJournalName, leftovers.journal_damaged ? kJournalDamaged : kUnfinishedMix);
}

}  // namespace

bool IsBaseFile(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const char* const files[] = {kObjectsFileName, kQuestionsFileName, kObjectsBackupName, kJournalName,
                               kLockFileName};
  struct stat target, here, folder;
  // Another name of one of them: a link to it, or a second hard link.
  if (::stat(path.c_str(), &target) == 0) {
    for (const char* file : files) {
      struct stat st;
      if (::lstat(file, &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino)
        return true;
    }
  }
  if (::stat(FolderOf(path).c_str(), &folder) != 0) return false;
  // A picture of the base, in its pictures' folder.
  struct stat pictures;
  if (IsPictureName(name) && ::lstat(kPicturesFolder, &pictures) == 0 && S_ISDIR(pictures.st_mode) &&
      folder.st_dev == pictures.st_dev && folder.st_ino == pictures.st_ino)
    return true;
  if (::stat(".", &here) != 0 || folder.st_dev != here.st_dev || folder.st_ino != here.st_ino)
    return false;
  return std::any_of(std::begin(files), std::end(files), [&](const char* file) {
    return name == file || name.rfind(std::string(file) + ".tmp-", 0) == 0;
  });
}

Status MayChangeBase() {
  if (Status s = RegularBaseFiles(); !s.ok()) return s;
  return WriteAccess();
}

Status MayReadBase() {
  if (Status s = RegularBaseFiles(); !s.ok()) return s;
  return UnreadableChange(FindLeftovers());
}

std::string BaseNameAt(const std::string& folder) {
  UniqueFd fd;
  const std::string path = folder + "/" + kQuestionsFileName;
  if (!OpenRegular(path, O_RDONLY, 0, fd).ok()) return std::string();
  RecordBytes bytes{};
  std::size_t got = 0;
  if (!ReadAt(fd.get(), bytes.data(), bytes.size(), 0, got, path).ok()) return std::string();
  KbRecord questions;
  questions.FromBytes(bytes);
  return questions.BaseName().Text();
}

std::optional<FileStamp> ObjectsFileStamp() {
  FileStamp stamp;
  if (!StampOf(kObjectsFileName, stamp).ok()) return std::nullopt;
  return stamp;
}

std::optional<FileStamp> QuestionsFileStamp() {
  FileStamp stamp;
  if (!StampOf(kQuestionsFileName, stamp).ok()) return std::nullopt;
  return stamp;
}

Status ReadBaseSnapshot(BaseSnapshot& snapshot) {
  snapshot = BaseSnapshot{};
  // Both files of one state: no change of another program in between.
  BaseLock lock;
  if (Status s = lock.Take(BaseLock::Kind::kShared); !s.ok()) return s;
  // Every mode refuses a base with a link, a device or a FIFO among its
  // files, the backup too, as the windows do.
  if (Status s = RegularBaseFiles(); !s.ok()) return s;
  snapshot.leftovers = FindLeftovers();
  // Part of an unfinished change in place, part not: neither state is read.
  if (Status s = UnreadableChange(snapshot.leftovers); !s.ok()) return s;
  {
    UniqueFd fd;
    const Status opened = OpenRegular(kQuestionsFileName, O_RDONLY, 0, fd);
    if (!opened.ok() && !opened.IsNotFound()) return opened;
    snapshot.questions_missing = !opened.ok();
    if (opened.ok()) {
      RecordBytes bytes{};
      std::size_t got = 0;
      if (Status s = ReadAt(fd.get(), bytes.data(), bytes.size(), 0, got, kQuestionsFileName); !s.ok())
        return s;
      snapshot.questions.FromBytes(bytes);
      FileStamp stamp;
      if (Status s = StampOf(fd.get(), stamp, kQuestionsFileName); !s.ok()) return s;
      snapshot.questions_stamp = stamp;
      // An empty file is a new base's; one of 1..605 bytes is short.
      snapshot.questions_short_by = got > 0 && got < kRecordSize ? static_cast<std::int64_t>(got) : 0;
    }
  }
  // The pictures as the same state of the base has them.
  snapshot.pictures_failure = ListPictures(snapshot.pictures_folder, snapshot.pictures);
  UniqueFd fd;
  const Status opened = OpenRegular(kObjectsFileName, O_RDONLY, 0, fd);
  if (!opened.ok()) return opened.IsNotFound() ? Status::Ok() : opened;
  FileStamp stamp;
  if (Status s = StampOf(fd.get(), stamp, kObjectsFileName); !s.ok()) return s;
  std::int64_t size = 0;
  if (Status s = FileSize(fd.get(), size, kObjectsFileName); !s.ok()) return s;
  const std::int64_t whole = size / static_cast<std::int64_t>(kRecordSize);
  const std::int64_t read = std::min<std::int64_t>(whole, MaxObjects);
  std::string bytes(static_cast<std::size_t>(read) * kRecordSize, '\0');
  std::size_t got = 0;
  if (Status s = ReadAt(fd.get(), bytes.data(), bytes.size(), 0, got, kObjectsFileName); !s.ok())
    return s;
  for (std::size_t i = 0; i + kRecordSize <= got; i += kRecordSize) {
    RecordBytes record;
    std::copy_n(bytes.data() + i, kRecordSize, record.begin());
    snapshot.objects.emplace_back().FromBytes(record);
  }
  snapshot.left_out_records = whole - read;
  snapshot.partial_tail_bytes = size % static_cast<std::int64_t>(kRecordSize);
  snapshot.stamp = stamp;
  return fd.Close(kObjectsFileName);
}

namespace {

std::string ObjectsBytes(const std::vector<ObjectRecord>& objects) {
  std::string bytes;
  bytes.reserve(objects.size() * kRecordSize);
  for (const ObjectRecord& record : objects) {
    const RecordBytes raw = record.ToBytes();
    bytes.append(raw.data(), raw.size());
  }
  return bytes;
}

// The change of both files, refused when a file it replaces is no longer in
// the state it was planned on (nothing expected: the file must be missing).
Status ReplaceIfUnchanged(const std::vector<ObjectRecord>* objects, const KbRecord* questions,
                          const std::optional<FileStamp>& objects_expected,
                          const std::optional<FileStamp>& questions_expected,
                          const std::vector<PlannedPicture>& pictures = {}) {
  // Read, compared and written under one lock: no other program's change
  // can come between the comparison and the write.
  ExclusiveChange exclusive;
  if (Status s = exclusive.Begin(); !s.ok()) return s;
  // The questions count only when they are written.
  const struct {
    const char* file;
    const std::optional<FileStamp>& expected;
    bool written;
  } files[] = {{kObjectsFileName, objects_expected, objects != nullptr},
               {kQuestionsFileName, questions_expected, questions != nullptr}};
  for (const auto& [file, expected, written] : files) {
    if (!written) continue;
    // A file that cannot be looked at is not taken for a changed one.
    FileStamp stamp;
    const Status found = StampOf(file, stamp);
    if (!found.ok() && !found.IsNotFound()) return found;
    if ((found.ok() ? std::optional<FileStamp>(stamp) : std::nullopt) != expected)
      return Status::Layer(file, kChangedOnDisk);
  }
  BaseChange change;
  for (const PlannedPicture& picture : pictures) {
    const std::string path = PicturePath(picture.change.name);
    FileStamp stamp;
    const Status found = StampOf(path, stamp);
    if (!found.ok() && !found.IsNotFound()) return found;
    if ((found.ok() ? std::optional<FileStamp>(stamp) : std::nullopt) != picture.expected)
      return Status::Layer(path, kChangedOnDisk);
    change.pictures.push_back(picture.change);
  }
  if (objects) {
    change.objects = ObjectsBytes(*objects);
    change.keep_objects_backup = true;
  }
  if (questions) {
    const RecordBytes bytes = questions->ToBytes();
    change.questions = std::string(bytes.data(), bytes.size());
  }
  return CommitBase(change);
}

}  // namespace

Status ReplaceObjects(const std::vector<ObjectRecord>& objects,
                      const std::optional<FileStamp>& expected) {
  return ReplaceIfUnchanged(&objects, nullptr, expected, std::nullopt);
}

Status ReplaceQuestionSet(const KbRecord& questions) {
  BaseLock lock;
  if (Status s = lock.Take(BaseLock::Kind::kExclusive); !s.ok()) return s;
  const RecordBytes bytes = questions.ToBytes();
  ReplaceOptions options;
  options.regular_file_only = true;
  return ReplaceFile(kQuestionsFileName, std::string_view(bytes.data(), bytes.size()), options);
}

Status ReplaceObjectsAndQuestions(const std::vector<ObjectRecord>* objects, const KbRecord* questions,
                                  const BaseSnapshot& read,
                                  const std::vector<PlannedPicture>& pictures) {
  return ReplaceIfUnchanged(objects, questions, read.stamp, read.questions_stamp, pictures);
}

Status ReplaceAsPlanned(const std::function<std::optional<PlannedChange>(const BaseSnapshot&)>& plan) {
  ExclusiveChange exclusive;
  if (Status s = exclusive.Begin(); !s.ok()) return s;
  BaseSnapshot read;
  if (Status s = ReadBaseSnapshot(read); !s.ok()) return s;
  const std::optional<PlannedChange> change = plan(read);
  if (!change) return Status::Ok();
  return ReplaceIfUnchanged(change->objects ? &*change->objects : nullptr,
                            change->questions ? &*change->questions : nullptr, read.stamp,
                            read.questions_stamp);
}

Status WriteNewBase(const std::string& folder, const std::vector<ObjectRecord>& objects,
                    const KbRecord& questions, const std::vector<PictureChange>& pictures) {
  if (HoldsBase(folder)) return Status::System(folder, EEXIST);
  std::vector<std::string> written;
  const auto take_back = [&](const Status& s) {
    for (const std::string& path : written) RemoveLeftover(path);
    if (!pictures.empty()) (void)::rmdir((folder + "/" + kPicturesFolder).c_str());
    return s;
  };
  Status unsynced;
  const auto keep = [&](const Status& s, const std::string& path) {
    if (s.Made()) written.push_back(path);
    if (s.IsUnsynced()) unsynced = s;
    return s.Made();
  };
  if (!pictures.empty()) {
    const std::string pictures_folder = folder + "/" + kPicturesFolder;
    if (Status s = MakeFolders(pictures_folder); !s.ok()) return s;
    for (const PictureChange& picture : pictures) {
      if (!picture.contents || !IsPictureName(picture.name)) continue;
      const std::string path = folder + "/" + PicturePath(picture.name);
      if (Status s = ReplaceFile(path, *picture.contents); !keep(s, path)) return take_back(s);
    }
  }
  const std::string questions_path = folder + "/" + kQuestionsFileName;
  const RecordBytes record = questions.ToBytes();
  if (Status s = ReplaceFile(questions_path, std::string_view(record.data(), record.size()));
      !keep(s, questions_path))
    return take_back(s);
  const std::string objects_path = folder + "/" + kObjectsFileName;
  if (Status s = ReplaceFile(objects_path, ObjectsBytes(objects)); !keep(s, objects_path))
    return take_back(s);
  return unsynced.IsUnsynced() ? unsynced : Status::Ok();
}

Status RestoreObjectsBackup() {
  ExclusiveChange exclusive;
  if (Status s = exclusive.Begin(); !s.ok()) return s;
  FileStamp stamp;
  if (Status s = StampOf(kObjectsBackupName, stamp); !s.ok()) return s;
  // Only a missing objects file is simply replaced; one that cannot be
  // looked at is not taken for missing.
  const Status objects = StampOf(kObjectsFileName, stamp);
  if (objects.IsNotFound()) return RenameFile(kObjectsBackupName, kObjectsFileName);
  if (!objects.ok()) return objects;
  return SwapFiles(kObjectsBackupName, kObjectsFileName);
}

}  // namespace storage
