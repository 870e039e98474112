#include "storage/base_commit.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sstream>
#include <tuple>

#include "storage/base_lock.h"
#include "storage/knowledge_base.h"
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

std::vector<std::string> FolderNames() {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("."), ::closedir);
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) names.emplace_back(entry->d_name);
  return names;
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
// write, or none yet. A link or a device is not replaced by a rename.
Status Replaceable(const char* file) {
  struct stat st;
  if (::lstat(file, &st) != 0) return errno == ENOENT ? Status::Ok() : PosixError(file, errno);
  if (S_ISDIR(st.st_mode)) return PosixError(file, EISDIR);
  if (!S_ISREG(st.st_mode)) return PosixError(file, EINVAL);
  if (::faccessat(AT_FDCWD, file, W_OK, AT_EACCESS) != 0) return PosixError(file, errno);
  return Status::Ok();
}

// A file's state as a journal writes it down.
std::string StateText(const FileStamp& stamp) {
  return std::to_string(stamp.device) + ":" + std::to_string(stamp.inode) + ":" +
         std::to_string(stamp.size) + ":" + std::to_string(stamp.modified_ns);
}

// JournalState, where a file that cannot be looked at (a failing disk) is
// an error, not "none": a journal never records, nor is compared with, a
// state the program did not see.
Status SeenState(const char* file, std::string& state) {
  FileStamp stamp;
  const Status s = StampOf(file, stamp);
  if (!s.ok() && !s.IsNotFound()) return s;
  state = s.ok() ? StateText(stamp) : "none";
  return Status::Ok();
}

}  // namespace

std::string JournalState(const char* file) {
  FileStamp stamp;
  return StampOf(file, stamp).ok() ? StateText(stamp) : "none";
}

namespace {

// A journal: which temporary file becomes which base file, and the state of
// each base file it replaces when the change was committed.
struct Journal {
  std::string objects;    // temporary name, or empty
  std::string questions;  // temporary name, or empty
  std::string backup;     // the old objects under a temporary name, or empty
  std::string objects_was, questions_was, backup_was;
};

std::string JournalText(const Journal& journal) {
  std::string text = std::string(kJournalHeader) + "\n";
  if (!journal.objects.empty())
    text += "objects=" + journal.objects + "\nobjects-was=" + journal.objects_was + "\n";
  if (!journal.questions.empty())
    text += "questions=" + journal.questions + "\nquestions-was=" + journal.questions_was + "\n";
  if (!journal.backup.empty())
    text += "backup=" + journal.backup + "\nbackup-was=" + journal.backup_was + "\n";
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
  while (std::getline(in, line)) {
    if (ended) return false;
    if (line == "end") {
      ended = true;
    } else if (line.rfind("objects=", 0) == 0) {
      journal.objects = line.substr(8);
      if (!IsTemporaryOf(journal.objects, kObjectsFileName)) return false;
    } else if (line.rfind("questions=", 0) == 0) {
      journal.questions = line.substr(10);
      if (!IsTemporaryOf(journal.questions, kQuestionsFileName)) return false;
    } else if (line.rfind("backup=", 0) == 0) {
      journal.backup = line.substr(7);
      if (!IsTemporaryOf(journal.backup, kObjectsBackupName)) return false;
    } else if (line.rfind("objects-was=", 0) == 0) {
      journal.objects_was = line.substr(12);
    } else if (line.rfind("questions-was=", 0) == 0) {
      journal.questions_was = line.substr(14);
    } else if (line.rfind("backup-was=", 0) == 0) {
      journal.backup_was = line.substr(11);
    } else {
      return false;
    }
  }
  return ended;
}

// Renames `temporary` over `file`, unless an earlier attempt did (the
// temporary is gone then). Where both were names of one file, the rename
// changed nothing and the temporary name goes.
Status Finish(const std::string& temporary, const char* file) {
  if (temporary.empty()) return Status::Ok();
  if (::rename(temporary.c_str(), file) != 0) {
    if (errno == ENOENT) return Status::Ok();
    return PosixError(file, errno);
  }
  RemoveLeftover(temporary);
  return Status::Ok();
}

// The renames a journal asks for, each done only if not done yet, so that
// finishing a journal twice is finishing it once.
Status RollForward(const Journal& journal) {
  // The old objects become the backup first: the objects' rename comes after.
  if (Status s = Finish(journal.backup, kObjectsBackupName); !s.ok()) return s;
  if (Status s = Finish(journal.questions, kQuestionsFileName); !s.ok()) return s;
  if (Status s = Finish(journal.objects, kObjectsFileName); !s.ok()) return s;
  if (Status s = SyncFolder("."); !s.ok()) return Status::Unsynced(s);
  RemoveLeftover(kJournalName);
  // Should the journal come back after a power loss, finishing it again
  // changes nothing: its temporary files are gone.
  (void)SyncFolder(".");
  return Status::Ok();
}

// A base file whose rename is still to come is no longer the file the change
// replaces (another program wrote, renamed or restored it after the commit):
// finishing the journal would overwrite that newer state. A file that
// cannot be looked at fails the test rather than pass it.
Status Conflicts(const Journal& journal, bool& conflict) {
  conflict = false;
  for (const auto& [temporary, was, file] :
       {std::tuple{&journal.objects, &journal.objects_was, kObjectsFileName},
        std::tuple{&journal.questions, &journal.questions_was, kQuestionsFileName},
        std::tuple{&journal.backup, &journal.backup_was, kObjectsBackupName}}) {
    if (temporary->empty()) continue;
    bool pending = false;
    if (Status s = Lookup(*temporary, pending); !s.ok()) return s;
    if (!pending) continue;
    std::string now;
    if (Status s = SeenState(file, now); !s.ok()) return s;
    if (now != *was) conflict = true;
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
  for (const std::string& name : FolderNames()) {
    if (name == kJournalName) {
      found.journal = true;
      std::string text;
      Journal journal;
      bool conflict = false;
      found.journal_conflict = ReadFile(kJournalName, text).ok() && ParseJournal(text, journal) &&
                               Conflicts(journal, conflict).ok() && conflict;
    } else if (IsLeftover(name)) {
      found.temporaries.push_back(name);
    }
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
  if (!journal_found && FindLeftovers().empty()) return Status::Ok();
  BaseLock lock;
  if (Status s = lock.Take(BaseLock::Kind::kExclusive); !s.ok()) return s;
  // Looked at again: another program may have finished it meanwhile.
  if (Status s = Lookup(kJournalName, journal_found); !s.ok()) return s;
  if (journal_found) {
    std::string text;
    Journal journal;
    if (Status s = ReadFile(kJournalName, text); !s.ok()) return s;
    if (!ParseJournal(text, journal)) {
      // Not a journal this program wrote whole: it has no commit to finish.
      RemoveLeftover(kJournalName);
    } else {
      bool conflict = false;
      if (Status s = Conflicts(journal, conflict); !s.ok()) return s;
      if (conflict) return Status::Layer(kJournalName, kJournalConflict);
      // A failed sync after the renames: finished all the same.
      if (Status s = RollForward(journal); !s.ok() && !s.IsUnsynced()) return s;
      if (what) what->finished = true;
    }
  }
  const std::string swap = std::string(kObjectsBackupName) + ".swap";
  for (const std::string& name : FindLeftovers().temporaries) {
    // A swap of the backup stopped half way: this is the only name the
    // previous objects still have.
    if (name == swap && !Exists(kObjectsBackupName)) {
      if (RenameFile(swap, kObjectsBackupName).ok() && what) ++what->removed_leftovers;
      continue;
    }
    RemoveLeftover(name);
    if (what && !Exists(name)) ++what->removed_leftovers;
  }
  return Status::Ok();
}

Status ExclusiveChange::Begin() {
  if (Status s = lock_.Take(BaseLock::Kind::kExclusive); !s.ok()) return s;
  return RecoverBase();
}

Status CommitBase(const BaseChange& change) {
  ExclusiveChange exclusive;
  if (Status s = exclusive.Begin(); !s.ok()) return s;

  bool objects_exist = false;
  if (Status s = Lookup(kObjectsFileName, objects_exist); !s.ok()) return s;
  const bool keep_backup = change.keep_objects_backup && change.objects && objects_exist;
  for (const auto& [file, changed] :
       {std::pair{kObjectsFileName, change.objects.has_value()},
        std::pair{kQuestionsFileName, change.questions.has_value()},
        std::pair{kObjectsBackupName, keep_backup}}) {
    if (!changed) continue;
    if (Status s = Replaceable(file); !s.ok()) return s;
  }

  Journal journal;
  std::string journal_temporary;
  const auto give_up = [&](Status s) {
    RemoveAll({&journal.objects, &journal.questions, &journal.backup, &journal_temporary});
    return s;
  };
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
  // The old objects, under a second name until the rename makes them the
  // backup: the backup that is there now stays until the commit.
  if (keep_backup) {
    if (Status s = TemporaryCopyOf(kObjectsFileName, kObjectsBackupName, journal.backup); !s.ok()) {
      journal.backup.clear();
      return give_up(s);
    }
  }
  for (const auto& [file, was] : {std::pair{kObjectsFileName, &journal.objects_was},
                                   std::pair{kQuestionsFileName, &journal.questions_was},
                                   std::pair{kObjectsBackupName, &journal.backup_was}}) {
    if (Status s = SeenState(file, *was); !s.ok()) return give_up(s);
  }
  if (Status s = WriteTemporary(kJournalName, JournalText(journal), journal_temporary); !s.ok()) {
    journal_temporary.clear();
    return give_up(s);
  }
  // The new files' names reach the disk before the journal that names them.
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
