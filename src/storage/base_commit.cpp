#include "storage/base_commit.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>
#include <tuple>
#include <vector>

#include "storage/base_lock.h"
#include "storage/knowledge_base.h"
#include "storage/picture_files.h"
#include "storage/posix_file.h"

namespace storage {
namespace {

constexpr const char* kJournalHeader = "kvirlon journal 1";

// The files an interrupted write can leave, by the name of the file it was
// writing: "<name>.tmp-<pid>-<n>-<random>" (posix_file's temporary names).
const char* const kWrittenFiles[] = {kObjectsFileName, kQuestionsFileName, kObjectsBackupName,
                                     kJournalName};

bool IsTemporaryOf(const std::string& name, const std::string& file) {
  const std::string prefix = file + ".tmp-";
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  int dashes = 0;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] == '-') {
      if (i == prefix.size() || name[i - 1] == '-') return false;
      ++dashes;
    } else if (name[i] < '0' || name[i] > '9') {
      return false;
    }
  }
  return dashes == 2 && name.back() != '-';
}

bool IsLeftover(const std::string& name) {
  // The third name of a swap of the backup on a file system without
  // renameat2 (see SwapFiles).
  if (name == std::string(kObjectsBackupName) + ".swap") return true;
  return std::any_of(std::begin(kWrittenFiles), std::end(kWrittenFiles),
                     [&](const char* file) { return IsTemporaryOf(name, file); });
}

// A temporary file of a picture, in the pictures' folder: a picture's name
// and the suffix of a temporary name.
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsPictureLeftover(const std::string& name) {
  const std::size_t at = name.rfind(".tmp-");
  return at != std::string::npos && IsPictureName(name.substr(0, at)) &&
         IsTemporaryOf(name, name.substr(0, at));
}

// The names in the working folder; a folder that cannot be listed (it may
// be entered but not read, or the disk fails) gives its reason.
Status ListFolder(std::vector<std::string>& names) {
  names.clear();
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("."), ::closedir);
  if (!dir) return PosixError(".", errno);
  errno = 0;
  while (const dirent* entry = ::readdir(dir.get())) names.emplace_back(entry->d_name);
  if (errno != 0) return PosixError(".", errno);
  return Status::Ok();
}

std::vector<std::string> FolderNames() {
  std::vector<std::string> names;
  (void)ListFolder(names);
  return names;
}

// The temporary files of pictures in the pictures' folder, as paths from
// the base's folder; none when there is no such folder (or a link in its
// place, which is never looked into).
Status PictureLeftovers(std::vector<std::string>& paths) {
  paths.clear();
  struct stat st;
  if (::lstat(kPicturesFolder, &st) != 0)
    return errno == ENOENT ? Status::Ok() : PosixError(kPicturesFolder, errno);
  if (!S_ISDIR(st.st_mode)) return Status::Ok();
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(kPicturesFolder), ::closedir);
  if (!dir) return PosixError(kPicturesFolder, errno);
  errno = 0;
  while (const dirent* entry = ::readdir(dir.get()))
    if (IsPictureLeftover(entry->d_name)) paths.push_back(PicturePath(entry->d_name));
  if (errno != 0) return PosixError(kPicturesFolder, errno);
  std::sort(paths.begin(), paths.end());
  return Status::Ok();
}

std::vector<std::string> PictureLeftoverNames() {
  std::vector<std::string> paths;
  (void)PictureLeftovers(paths);
  return paths;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Whether `path` exists, where that matters: a file that cannot be looked
// at (a failing disk) is neither there nor missing, and says so.
Status Lookup(const std::string& path, bool& exists) {
  struct stat st;
  exists = ::lstat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return PosixError(path, errno);
  return Status::Ok();
}

// A base file this change may replace: a regular file its owner lets us
// write, or none yet. A link, a device or a FIFO is not replaced.
Status Replaceable(const char* file) {
  struct stat st;
  if (::lstat(file, &st) != 0) return errno == ENOENT ? Status::Ok() : PosixError(file, errno);
  if (S_ISDIR(st.st_mode)) return PosixError(file, EISDIR);
  if (!S_ISREG(st.st_mode)) return Status::Layer(file, kNotRegularFile);
  if (::faccessat(AT_FDCWD, file, W_OK, AT_EACCESS) != 0) return PosixError(file, errno);
  return Status::Ok();
}

// The state of a base file as a journal records it. A copy of the folder
// (cp -a, an archive) or the same medium mounted again gives the file
// another device and inode, but the same size, time and contents: those
// tell the file, the device and inode only where no hash was recorded.
struct FileState {
  bool exists = false;
  FileStamp stamp;
  bool hashed = false;
  std::uint64_t hash = 0;
};

std::string StateText(const FileState& state) {
  if (!state.exists) return "none";
  return std::to_string(state.stamp.device) + ":" + std::to_string(state.stamp.inode) + ":" +
         std::to_string(state.stamp.size) + ":" + std::to_string(state.stamp.modified_ns) + ":" +
         std::to_string(state.hash);
}

// Numbers separated by colons; false for anything else.
bool ParseNumbers(const std::string& text, std::vector<std::uint64_t>& numbers) {
  numbers.clear();
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find(':', at);
    const std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (part.empty() || part.size() > 20 || part.find_first_not_of("0123456789") != std::string::npos)
      return false;
    numbers.push_back(std::stoull(part));
    if (end == std::string::npos) return true;
    at = end + 1;
  }
}

// "none", "device:inode:size:time", or the same with the hash after it.
bool ParseState(const std::string& text, FileState& state) {
  state = FileState{};
  if (text == "none") return true;
  std::vector<std::uint64_t> n;
  if (!ParseNumbers(text, n) || (n.size() != 4 && n.size() != 5)) return false;
  state.exists = true;
  state.stamp = FileStamp{n[0], n[1], static_cast<std::int64_t>(n[2]), static_cast<std::int64_t>(n[3])};
  state.hashed = n.size() == 5;
  state.hash = state.hashed ? n[4] : 0;
  return true;
}

// The state of `file` now, from the file opened (never through a link). A
// file that cannot be looked at (a failing disk), or that is not a regular
// file, is an error, not "none": a journal never records, nor is compared
// with, a state the program did not see.
Status SeenState(const std::string& file, FileState& state) {
  state = FileState{};
  UniqueFd fd;
  if (Status s = OpenRegular(file, O_RDONLY, 0, fd); !s.ok()) return s.IsNotFound() ? Status::Ok() : s;
  if (Status s = StampOf(fd.get(), state.stamp, file); !s.ok()) return s;
  if (Status s = ContentHash(fd.get(), state.hash, file); !s.ok()) return s;
  state.exists = true;
  state.hashed = true;
  return fd.Close(file);
}

// `now` is the file the journal recorded as `was`.
bool SameFile(const FileState& was, const FileState& now) {
  if (!was.exists || !now.exists) return was.exists == now.exists;
  if (!was.hashed) return was.stamp == now.stamp;
  if (was.stamp.size != now.stamp.size || was.hash != now.hash) return false;
  // Past the hashed bytes only the time tells a change.
  return was.stamp.size <= kHashedBytes || was.stamp.modified_ns == now.stamp.modified_ns;
}

}  // namespace

std::string JournalState(const char* file) {
  FileState state;
  return SeenState(file, state).ok() ? StateText(state) : "none";
}

namespace {

// A journal: which temporary file becomes which base file, the state of
// each temporary file as written, and the state of each base file it
// replaces when the change was committed.
// A picture the change writes (from a temporary file) or removes.
struct PictureEntry {
  std::string name;       // in the pictures' folder
  std::string temporary;  // the new picture's temporary name there; empty: the picture goes
  std::string was;        // the state of the picture file the change replaces or removes
  std::string made;       // the temporary file's state as written (a written picture's)
};

struct Journal {
  std::string objects;    // temporary name, or empty
  std::string questions;  // temporary name, or empty
  std::string backup;     // the old objects under a temporary name, or empty
  std::string objects_was, questions_was, backup_was;
  // The state of each temporary file as written; empty in a journal that
  // records none.
  std::string objects_new, questions_new, backup_new;
  std::vector<PictureEntry> pictures;
};

// A journal is a few lines for each file, at most a few for each picture of
// the base's objects; anything much longer is not one.
constexpr std::size_t kMaxJournalBytes = 256 * 1024;

std::string JournalText(const Journal& journal) {
  std::string text = std::string(kJournalHeader) + "\n";
  for (const auto& [key, temporary, was, made] :
       {std::tuple{"objects", &journal.objects, &journal.objects_was, &journal.objects_new},
        std::tuple{"questions", &journal.questions, &journal.questions_was, &journal.questions_new},
        std::tuple{"backup", &journal.backup, &journal.backup_was, &journal.backup_new}}) {
    if (temporary->empty()) continue;
    text += std::string(key) + "=" + *temporary + "\n" + key + "-new=" + *made + "\n" + key +
            "-was=" + *was + "\n";
  }
  for (const PictureEntry& picture : journal.pictures) {
    text += "picture=" + picture.name + "\n";
    if (!picture.temporary.empty())
      text += "picture-temporary=" + picture.temporary + "\npicture-new=" + picture.made + "\n";
    text += "picture-was=" + picture.was + "\n";
  }
  return text + "end\n";
}

// Reads the journal; false when it is not one this program wrote whole. A
// name must be a temporary name of the file it replaces, in this folder: a
// journal never makes the program rename anything else.
bool ParseJournal(const std::string& text, Journal& journal) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kJournalHeader) return false;
  bool ended = false;
  const struct {
    const char* key;
    std::string* value;
    const char* file;  // the name must be a temporary of this file; null: a state
  } keys[] = {{"objects=", &journal.objects, kObjectsFileName},
              {"questions=", &journal.questions, kQuestionsFileName},
              {"backup=", &journal.backup, kObjectsBackupName},
              {"objects-was=", &journal.objects_was, nullptr},
              {"questions-was=", &journal.questions_was, nullptr},
              {"backup-was=", &journal.backup_was, nullptr},
              {"objects-new=", &journal.objects_new, nullptr},
              {"questions-new=", &journal.questions_new, nullptr},
              {"backup-new=", &journal.backup_new, nullptr}};
  // A picture's lines follow its "picture=" line.
  const struct {
    const char* key;
    std::string PictureEntry::*value;
  } picture_keys[] = {{"picture-temporary=", &PictureEntry::temporary},
                      {"picture-new=", &PictureEntry::made},
                      {"picture-was=", &PictureEntry::was}};
  while (std::getline(in, line)) {
    if (ended) return false;
    if (line == "end") {
      ended = true;
      continue;
    }
    if (line.starts_with("picture=")) {
      journal.pictures.push_back(PictureEntry{line.substr(8), {}, {}, {}});
      continue;
    }
    if (line.starts_with("picture-")) {
      if (journal.pictures.empty()) return false;
      bool taken = false;
      for (const auto& [key, value] : picture_keys) {
        const std::size_t length = std::char_traits<char>::length(key);
        if (line.compare(0, length, key) != 0) continue;
        journal.pictures.back().*value = line.substr(length);
        taken = true;
        break;
      }
      if (!taken) return false;
      continue;
    }
    bool known = false;
    for (const auto& [key, value, file] : keys) {
      const std::size_t length = std::char_traits<char>::length(key);
      if (line.compare(0, length, key) != 0) continue;
      *value = line.substr(length);
      if (file && !IsTemporaryOf(*value, file)) return false;
      known = true;
      break;
    }
    if (!known) return false;
  }
  FileState state;
  for (const std::string* recorded : {&journal.objects_was, &journal.questions_was, &journal.backup_was,
                                      &journal.objects_new, &journal.questions_new, &journal.backup_new})
    if (!recorded->empty() && !ParseState(*recorded, state)) return false;
  // Each picture a picture's name in the pictures' folder, once, its new
  // contents under a temporary name of its own, its states recorded.
  std::vector<std::string> picture_keys_seen;
  for (const PictureEntry& picture : journal.pictures) {
    if (!IsPictureName(picture.name) || !ParseState(picture.was, state)) return false;
    if (!picture.temporary.empty() &&
        (!IsTemporaryOf(picture.temporary, picture.name) || !ParseState(picture.made, state)))
      return false;
    if (picture.temporary.empty() && !picture.made.empty()) return false;
    picture_keys_seen.push_back(PictureKey(picture.name));
  }
  std::sort(picture_keys_seen.begin(), picture_keys_seen.end());
  if (std::adjacent_find(picture_keys_seen.begin(), picture_keys_seen.end()) != picture_keys_seen.end())
    return false;
  return ended;
}

enum class JournalKind { kNone, kWhole, kDamaged };

// The journal in the working folder: none, one this program wrote whole
// (in `journal`), or something else under its name: cut short, garbage,
// far too long, or not a regular file at all (never followed or waited
// for). A journal that cannot be read (a failing disk) is an error.
Status ReadJournal(Journal& journal, JournalKind& kind) {
  journal = Journal{};
  kind = JournalKind::kNone;
  UniqueFd fd;
  const Status opened = OpenRegular(kJournalName, O_RDONLY, 0, fd);
  if (opened.IsNotFound()) return Status::Ok();
  kind = JournalKind::kDamaged;
  if (opened.origin() == Status::Origin::kLayer) return Status::Ok();  // not a regular file
  if (!opened.ok()) return opened;
  std::string text;
  const Status read = ReadToEnd(fd.get(), text, kJournalName, kMaxJournalBytes);
  if (read.IsTooLarge()) return Status::Ok();
  if (!read.ok()) return read;
  if (ParseJournal(text, journal)) kind = JournalKind::kWhole;
  return fd.Close(kJournalName);
}

// Temporary files of the base's files in the folder: what may hold the
// only copy of a change whose journal cannot be read.
bool HoldsBaseTemporaries(const std::vector<std::string>& names) {
  const std::string swap = std::string(kObjectsBackupName) + ".swap";
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) {
                       return name == swap || IsTemporaryOf(name, kObjectsFileName) ||
                              IsTemporaryOf(name, kQuestionsFileName) ||
                              IsTemporaryOf(name, kObjectsBackupName);
                     }) ||
         !PictureLeftoverNames().empty();
}

// Renames `temporary` over `file`, unless an earlier attempt did (the
// temporary is gone then). Where both were names of one file, the rename
// changed nothing and the temporary name goes.
Status Finish(const std::string& temporary, const std::string& file) {
  if (temporary.empty()) return Status::Ok();
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    if (errno == ENOENT) return Status::Ok();
    return PosixError(file, errno);
  }
  RemoveLeftover(temporary);
  return Status::Ok();
}

// The pictures' removals, then their renames, each only if not done yet.
// The removals come first: on a file system where letters' case does not
// count, a picture removed is never one just written.
Status FinishPictures(const Journal& journal) {
  if (journal.pictures.empty()) return Status::Ok();
  for (const PictureEntry& picture : journal.pictures) {
    if (!picture.temporary.empty()) continue;
    const std::string path = PicturePath(picture.name);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return PosixError(path, errno);
  }
  for (const PictureEntry& picture : journal.pictures) {
    if (picture.temporary.empty()) continue;
    if (Status s = Finish(PicturePath(picture.temporary), PicturePath(picture.name)); !s.ok()) return s;
  }
  // Removals alone where the folder is gone have nothing to sync.
  if (Status s = SyncFolder(kPicturesFolder); !s.ok() && !s.IsNotFound()) return Status::Unsynced(s);
  return Status::Ok();
}

// The renames a journal asks for, each done only if not done yet, so that
// finishing a journal twice is finishing it once.
Status RollForward(const Journal& journal) {
  // The old objects become the backup first: the objects' rename comes after.
  if (Status s = Finish(journal.backup, kObjectsBackupName); !s.ok()) return s;
  // A failed sync of the pictures' folder: the renames go on, and the
  // folder's state is told after them.
  const Status pictures = FinishPictures(journal);
  if (!pictures.ok() && !pictures.IsUnsynced()) return pictures;
  if (Status s = Finish(journal.questions, kQuestionsFileName); !s.ok()) return s;
  if (Status s = Finish(journal.objects, kObjectsFileName); !s.ok()) return s;
  if (Status s = SyncFolder("."); !s.ok()) return Status::Unsynced(s);
  if (!pictures.ok()) return pictures;
  RemoveLeftover(kJournalName);
  // Should the journal come back after a power loss, finishing it again
  // changes nothing: its temporary files are gone.
  (void)SyncFolder(".");
  return Status::Ok();
}

// Each step still to come of a journal: a rename of a temporary file over
// the base file (or picture) it becomes, or (no temporary) a picture's
// removal; the state that file must be in, and what the temporary holds.
struct Pending {
  std::string temporary;  // empty: `file` goes
  std::string file;
  std::string was;
  std::string made;
  bool visible = true;  // a file readers read (not the backup)
};

// Every step of the journal, whether still to come or not.
std::vector<Pending> Steps(const Journal& journal) {
  std::vector<Pending> steps;
  for (const auto& [temporary, file, was, made, visible] :
       {std::tuple{&journal.objects, kObjectsFileName, &journal.objects_was, &journal.objects_new, true},
        std::tuple{&journal.questions, kQuestionsFileName, &journal.questions_was,
                   &journal.questions_new, true},
        std::tuple{&journal.backup, kObjectsBackupName, &journal.backup_was, &journal.backup_new,
                   false}})
    if (!temporary->empty()) steps.push_back(Pending{*temporary, file, *was, *made, visible});
  for (const PictureEntry& picture : journal.pictures)
    steps.push_back(Pending{picture.temporary.empty() ? std::string() : PicturePath(picture.temporary),
                            PicturePath(picture.name), picture.was, picture.made, true});
  return steps;
}

// A rename is to come while its temporary file is there, a removal while
// its file is.
Status IsPending(const Pending& step, bool& pending) {
  return Lookup(step.temporary.empty() ? step.file : step.temporary, pending);
}

Status PendingSteps(const Journal& journal, std::vector<Pending>& pending) {
  pending.clear();
  for (const Pending& step : Steps(journal)) {
    bool there = false;
    if (Status s = IsPending(step, there); !s.ok()) return s;
    if (there) pending.push_back(step);
  }
  return Status::Ok();
}

// A base file whose rename (or a picture whose removal) is still to come is
// no longer the file the change replaces (another program wrote, renamed or
// restored it after the commit): finishing the journal would overwrite or
// remove that newer state. A file that cannot be looked at fails the test
// rather than pass it.
Status Conflicts(const std::vector<Pending>& pending, bool& conflict) {
  conflict = false;
  for (const Pending& p : pending) {
    FileState was, now;
    if (!ParseState(p.was, was)) {
      conflict = true;
      continue;
    }
    if (Status s = SeenState(p.file, now); !s.ok()) return s;
    if (!SameFile(was, now)) conflict = true;
  }
  return Status::Ok();
}

// Each temporary file still holds what the change wrote there: a copy cut
// short, or another file put under its name, is not renamed into the base.
Status CheckTemporaries(const std::vector<Pending>& pending) {
  for (const Pending& p : pending) {
    if (p.temporary.empty() || p.made.empty()) continue;  // a removal; a journal that records none
    FileState made, now;
    if (!ParseState(p.made, made)) return Status::Layer(p.temporary, kChangeDamaged);
    if (Status s = SeenState(p.temporary, now); !s.ok()) {
      if (s.origin() == Status::Origin::kLayer) return Status::Layer(p.temporary, kChangeDamaged);
      return s;
    }
    if (!SameFile(made, now)) return Status::Layer(p.temporary, kChangeDamaged);
  }
  return Status::Ok();
}

void RemoveAll(std::initializer_list<const std::string*> names) {
  for (const std::string* name : names)
    if (!name->empty()) RemoveLeftover(*name);
}

}  // namespace

Leftovers FindLeftovers() {
  Leftovers found;
  std::vector<std::string> names;
  const Status listed = ListFolder(names);
  // The journal is looked up by its name, not only in the listing, and what
  // cannot be looked at (a failing disk) is said, not taken for nothing.
  bool journal_found = false;
  if (Status s = Lookup(kJournalName, journal_found); !s.ok()) {
    found.failure = s;
    return found;
  }
  Journal journal;
  JournalKind kind = JournalKind::kNone;
  if (journal_found) {
    found.journal = true;
    if (Status s = ReadJournal(journal, kind); !s.ok()) {
      found.failure = s;
      return found;
    }
  }
  if (kind == JournalKind::kWhole) {
    std::vector<Pending> pending;
    bool conflict = false;
    if (Status s = PendingSteps(journal, pending); !s.ok()) {
      found.failure = s;
      return found;
    }
    if (Status s = Conflicts(pending, conflict); !s.ok()) {
      found.failure = s;
      return found;
    }
    found.journal_conflict = conflict;
    const Status checked = CheckTemporaries(pending);
    if (checked.origin() == Status::Origin::kSystem) {
      found.failure = checked;
      return found;
    }
    found.journal_damaged_files = !checked.ok();
    for (const Pending& p : pending) {
      if (p.temporary.empty()) {
        found.pending_removals.push_back(p.file);
      } else {
        found.pending.emplace_back(p.temporary, p.file);
      }
    }
    // Of the files readers read (the two files and the pictures), some in
    // their new state and some not yet: neither state.
    int done = 0, waiting = 0;
    for (const Pending& step : Steps(journal)) {
      if (!step.visible) continue;
      const bool still = std::any_of(pending.begin(), pending.end(), [&](const Pending& p) {
        return p.file == step.file && p.temporary == step.temporary;
      });
      ++(still ? waiting : done);
    }
    found.mixed = done > 0 && waiting > 0;
  } else if (kind == JournalKind::kDamaged) {
    found.journal_damaged = true;
    // What a damaged journal's change left is told by the listing only.
    if (!listed.ok()) {
      found.failure = listed;
      return found;
    }
    found.mixed = HoldsBaseTemporaries(names);
  }
  std::vector<std::string> pictures;
  if (Status s = PictureLeftovers(pictures); !s.ok()) {
    found.failure = s;
    return found;
  }
  std::erase_if(names,
                [](const std::string& name) { return name == kJournalName || !IsLeftover(name); });
  names.insert(names.end(), pictures.begin(), pictures.end());
  for (const std::string& name : names) {
    if (std::any_of(found.pending.begin(), found.pending.end(),
                    [&](const auto& p) { return p.first == name; }))
      continue;
    found.temporaries.push_back(name);
  }
  std::sort(found.temporaries.begin(), found.temporaries.end());
  return found;
}

Status RecoverBase(Recovery* what) {
  if (what) *what = Recovery{};
  // The journal is looked up by its name, not only in the folder's listing:
  // a change that reached its commit point is never passed over.
  bool journal_found = false;
  if (Status s = Lookup(kJournalName, journal_found); !s.ok()) return s;
  if (!journal_found) {
    const std::vector<std::string> names = FolderNames();
    if (std::none_of(names.begin(), names.end(), IsLeftover) && PictureLeftoverNames().empty())
      return Status::Ok();
  }
  BaseLock lock;
  if (Status s = lock.Take(BaseLock::Kind::kExclusive); !s.ok()) return s;
  // Looked at again: another program may have finished it meanwhile.
  if (Status s = Lookup(kJournalName, journal_found); !s.ok()) return s;
  if (journal_found) {
    Journal journal;
    JournalKind kind;
    if (Status s = ReadJournal(journal, kind); !s.ok()) return s;
    if (kind == JournalKind::kDamaged) {
      // Not a journal this program wrote whole: what it would finish is not
      // known. The temporary files of the base's files may hold the only
      // copy of a change made; they stay, and so does the journal. Without
      // them it names nothing there is to finish.
      if (HoldsBaseTemporaries(FolderNames())) return Status::Layer(kJournalName, kJournalDamaged);
      RemoveLeftover(kJournalName);
    } else if (kind == JournalKind::kWhole) {
      std::vector<Pending> pending;
      if (Status s = PendingSteps(journal, pending); !s.ok()) return s;
      bool conflict = false;
      if (Status s = Conflicts(pending, conflict); !s.ok()) return s;
      if (conflict) return Status::Layer(kJournalName, kJournalConflict);
      if (Status s = CheckTemporaries(pending); !s.ok()) return s;
      // A failed sync after the renames: finished all the same.
      if (Status s = RollForward(journal); !s.ok() && !s.IsUnsynced()) return s;
      if (what) what->finished = true;
    }
  }
  const std::string swap = std::string(kObjectsBackupName) + ".swap";
  for (const std::string& name : FolderNames()) {
    if (name == kJournalName || !IsLeftover(name)) continue;
    // A swap of the backup stopped half way: this is the only name the
    // previous objects still have.
    if (name == swap && !Exists(kObjectsBackupName)) {
      if (RenameFile(swap, kObjectsBackupName).ok() && what) ++what->removed_leftovers;
      continue;
    }
    RemoveLeftover(name);
    if (what && !Exists(name)) ++what->removed_leftovers;
  }
  for (const std::string& path : PictureLeftoverNames()) {
    RemoveLeftover(path);
    if (what && !Exists(path)) ++what->removed_leftovers;
  }
  return Status::Ok();
}

Status ExclusiveChange::Begin() {
  if (Status s = lock_.Take(BaseLock::Kind::kExclusive); !s.ok()) return s;
  return RecoverBase();
}

namespace {

// The pictures of a change are pictures' names, none of them one file with
// another where letters' case does not count.
Status ValidPictures(const std::vector<PictureChange>& pictures) {
  std::vector<std::string> keys;
  for (const PictureChange& picture : pictures) {
    if (!IsPictureName(picture.name)) return PosixError(PicturePath(picture.name), EINVAL);
    keys.push_back(PictureKey(picture.name));
  }
  std::sort(keys.begin(), keys.end());
  if (const auto twice = std::adjacent_find(keys.begin(), keys.end()); twice != keys.end())
    return PosixError(PicturePath(*twice), EINVAL);
  return Status::Ok();
}

// The pictures' folder where a change writes pictures: made when missing
// (`made` then); a link or a file in its place is refused.
Status PicturesFolderFor(const std::vector<PictureChange>& pictures, bool& made) {
  made = false;
  const bool writes = std::any_of(pictures.begin(), pictures.end(),
                                  [](const PictureChange& p) { return p.contents.has_value(); });
  if (pictures.empty()) return Status::Ok();
  struct stat st;
  if (::lstat(kPicturesFolder, &st) == 0)
    return S_ISDIR(st.st_mode) ? Status::Ok() : PosixError(kPicturesFolder, ENOTDIR);
  if (errno != ENOENT) return PosixError(kPicturesFolder, errno);
  if (!writes) return Status::Ok();
  if (::mkdir(kPicturesFolder, 0777) != 0) return PosixError(kPicturesFolder, errno);
  made = true;
  return Status::Ok();
}

}  // namespace

Status CommitBase(const BaseChange& change) {
  ExclusiveChange exclusive;
  if (Status s = exclusive.Begin(); !s.ok()) return s;
  if (Status s = ValidPictures(change.pictures); !s.ok()) return s;

  bool objects_exist = false;
  if (Status s = Lookup(kObjectsFileName, objects_exist); !s.ok()) return s;
  const bool keep_backup = change.keep_objects_backup && change.objects && objects_exist;
  for (const auto& [file, changed] : {std::pair{kObjectsFileName, change.objects.has_value()},
                                      std::pair{kQuestionsFileName, change.questions.has_value()},
                                      std::pair{kObjectsBackupName, keep_backup}}) {
    if (!changed) continue;
    if (Status s = Replaceable(file); !s.ok()) return s;
  }
  bool made_folder = false;
  if (Status s = PicturesFolderFor(change.pictures, made_folder); !s.ok()) return s;

  Journal journal;
  std::string journal_temporary;
  std::vector<std::string> picture_temporaries;
  const auto give_up = [&](Status s) {
    RemoveAll({&journal.objects, &journal.questions, &journal.backup, &journal_temporary});
    for (const std::string& path : picture_temporaries) RemoveLeftover(path);
    // A folder made for this change goes with it (it is empty again).
    if (made_folder) (void)::rmdir(kPicturesFolder);
    return s;
  };
  for (const PictureChange& picture : change.pictures)
    if (Status s = Replaceable(PicturePath(picture.name).c_str()); !s.ok()) return give_up(s);
  if (change.questions) {
    if (Status s = WriteTemporary(kQuestionsFileName, *change.questions, journal.questions); !s.ok()) {
      journal.questions.clear();
      return give_up(s);
    }
  }
  if (change.objects) {
    if (Status s = WriteTemporary(kObjectsFileName, *change.objects, journal.objects); !s.ok()) {
      journal.objects.clear();
      return give_up(s);
    }
  }
  for (const PictureChange& picture : change.pictures) {
    PictureEntry entry{picture.name, {}, {}, {}};
    const std::string path = PicturePath(picture.name);
    if (picture.contents) {
      std::string temporary;
      if (Status s = WriteTemporary(path, *picture.contents, temporary); !s.ok()) return give_up(s);
      picture_temporaries.push_back(temporary);
      FileState state{
          .exists = true, .stamp = {}, .hashed = true, .hash = ContentHash(*picture.contents)};
      if (Status s = StampOf(temporary, state.stamp); !s.ok()) return give_up(s);
      entry.temporary = FileNameOf(temporary);
      entry.made = StateText(state);
    }
    FileState was;
    if (Status s = SeenState(path, was); !s.ok()) return give_up(s);
    entry.was = StateText(was);
    journal.pictures.push_back(std::move(entry));
  }
  // The old objects, under a second name until the rename makes them the
  // backup: the backup that is there now stays until the commit.
  if (keep_backup) {
    if (Status s = TemporaryCopyOf(kObjectsFileName, kObjectsBackupName, journal.backup); !s.ok()) {
      journal.backup.clear();
      return give_up(s);
    }
  }
  std::uint64_t old_objects_hash = 0;
  for (const auto& [file, was] : {std::pair{kObjectsFileName, &journal.objects_was},
                                  std::pair{kQuestionsFileName, &journal.questions_was},
                                  std::pair{kObjectsBackupName, &journal.backup_was}}) {
    FileState state;
    if (Status s = SeenState(file, state); !s.ok()) return give_up(s);
    if (std::string_view(file) == kObjectsFileName) old_objects_hash = state.hash;
    *was = StateText(state);
  }
  // What each temporary file holds is known: the bytes written, or (the
  // backup's) the old objects; its stamp is looked up.
  for (const auto& [temporary, made, hash] :
       {std::tuple{&journal.objects, &journal.objects_new,
                   change.objects ? ContentHash(*change.objects) : 0},
        std::tuple{&journal.questions, &journal.questions_new,
                   change.questions ? ContentHash(*change.questions) : 0},
        std::tuple{&journal.backup, &journal.backup_new, old_objects_hash}}) {
    if (temporary->empty()) continue;
    FileState state{.exists = true, .stamp = {}, .hashed = true, .hash = hash};
    if (Status s = StampOf(*temporary, state.stamp); !s.ok()) return give_up(s);
    *made = StateText(state);
  }
  const std::string text = JournalText(journal);
  // Every reader would take a longer journal for a damaged one.
  if (text.size() > kMaxJournalBytes) return give_up(Status::Layer(kJournalName, kTooLarge));
  if (Status s = WriteTemporary(kJournalName, text, journal_temporary); !s.ok()) {
    journal_temporary.clear();
    return give_up(s);
  }
  // The new files' names reach the disk before the journal that names them:
  // the pictures' in their folder, and the folder's own (when it is new) in
  // the base's.
  if (!picture_temporaries.empty())
    if (Status s = SyncFolder(kPicturesFolder); !s.ok()) return give_up(s);
  if (Status s = SyncFolder("."); !s.ok()) return give_up(s);
  if (::rename(journal_temporary.c_str(), kJournalName) != 0)
    return give_up(PosixError(kJournalName, errno));

  // The commit point is passed: from here the change is made, now or by the
  // next open. The journal reaches the disk before any base file is
  // replaced; should this sync fail, the one after the renames covers it.
  (void)SyncFolder(".");
  // A rename that fails leaves the base between the two states on disk; the
  // journal stays, and the next open finishes it.
  if (Status s = RollForward(journal); !s.ok()) return s.IsUnsynced() ? s : Status::Unfinished(s);
  return Status::Ok();
}

}  // namespace storage
