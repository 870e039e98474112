#pragma once
// The file effects of the windows' commands, one operation each. The latch
// rules of the record layer stay inside: an operation that must know how its
// own file step went takes that step's outcome from the latch and returns
// it, and leaves a failure that was pending before it pending as it was.
// Windows read their controls, call these, and show what they return.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/base_commit.h"
#include "storage/base_snapshot.h"
#include "storage/knowledge_base.h"
#include "storage/posix_file.h"
#include "storage/status.h"

namespace storage {

// Forgets the base before another one is opened: both files closed, the
// latch cleared, the tables, the question set and the counts as at start-up.
void ForgetBase(KnowledgeBase& base);

// The editor's loading: ClosePending (may throw IOError), OpenBase and
// LoadBaseForEditor. An objects file found empty counts no objects, whatever
// an earlier load counted.
void LoadForEditor(KnowledgeBase& base);
// The main window's connection: OpenBase and LoadBase.
void ConnectBase(KnowledgeBase& base);
// Both load nothing, and leave the tables empty, where MayReadBase refuses.

// Stores `fields` in the table slot after the last loaded object and writes
// that record after the last whole record of the objects file. On success
// ObjectCount counts it; on failure the count stays and the write's failure
// is returned. A table already holding MaxObjects objects is refused
// (kTableFull) and nothing is written. When another program replaced the
// objects file since it was loaded, the record goes into the new file and
// the count is that file's.
Status AppendObject(KnowledgeBase& base, const FieldTexts& fields);

// Stores `fields` in the question set and replaces the questions file with it
// (ReplaceQuestionsFile).
Status ReplaceQuestions(KnowledgeBase& base, const FieldTexts& fields);

// The clear command's removal: settles a pending failure as ClosePending does
// (may throw IOError), closes the objects file and moves it aside as the
// backup (a rename: no room needed), binds its name and opens it again; the
// latch is read and cleared afterwards. Not ok, with nothing done, while
// another program changes the base or an interrupted change cannot be
// finished.
Status EraseObjectsFile(KnowledgeBase& base);
// Creates the objects file anew and empty, left open; the latch's outcome.
// An objects file that holds records is not emptied (kChangedOnDisk): the
// clear's move aside failed, or another program wrote objects since.
Status CreateObjectsFile(KnowledgeBase& base);

// The activation's checks. The objects file: bound, opened and positioned
// after its last record. The questions file: bound and opened. Each returns
// what the latch then holds, and clears it.
Status ProbeObjectsFile(KnowledgeBase& base);
Status ProbeQuestionsFile(KnowledgeBase& base);
// A new base: the questions file created anew and empty, and the objects file
// too when none exists (objects already stored are kept). A questions file
// that holds bytes is not emptied (kChangedOnDisk): another program wrote
// it since the activation looked.
Status CreateMissingBase(KnowledgeBase& base);

// `folder` holds a base: either of its two files is there.
bool HoldsBase(const std::string& folder);

// `path` names one of the files of the base in the working folder (its
// objects, questions, backup, journal, lock file, or a temporary file of
// one of them), or is another name of one (a link to it): a file an export
// must not be written over.
bool IsBaseFile(const std::string& path);

// Whether the base in the working folder may be changed now: a base file
// that is a link, a device, a FIFO or a socket (kNotRegularFile), or a base
// that may only be read (ReadOnly, with its reason), refuses; ok otherwise.
// Every change asks again under its lock; a window asks first, to refuse
// before it asks the user anything.
Status MayChangeBase();
// Whether the base in the working folder can be read as one state: not
// with a base file that is not a regular file (kNotRegularFile), nor while
// an unfinished change that cannot be finished now has replaced one of the
// two files and not the other (kUnfinishedMix), nor beside a damaged journal
// and the temporary files that may hold its change (kJournalDamaged).
Status MayReadBase();
// The base name that `folder`'s questions file holds (Windows-1251); empty
// when it holds none or cannot be read.
std::string BaseNameAt(const std::string& folder);

// The objects file's present state, or nothing when it cannot be looked at.
std::optional<FileStamp> ObjectsFileStamp();
std::optional<FileStamp> QuestionsFileStamp();

// The whole base as the table window sees it, read without the latch.
// A missing objects file reads as no objects; any other failure is returned,
// a base file that is not a regular file included (kNotRegularFile). Read
// under the base's shared lock: both files of one state. Part of an
// unfinished change in place, part not, is refused (kUnfinishedMix; beside
// a damaged journal kJournalDamaged) with `snapshot.leftovers` filled in,
// and nothing else.
Status ReadBaseSnapshot(BaseSnapshot& snapshot);

// Changed since it was read: the objects file is no longer in `expected`'s
// state (nothing expected: the file must still be missing).

// Writes `objects` as the whole objects file through ReplaceFile, keeping the
// file it replaces as kObjectsBackupName. Refuses (kChangedOnDisk, nothing
// written) when the file is not in the state `expected` describes. On any
// failure both files are as they were.
Status ReplaceObjects(const std::vector<ObjectRecord>& objects,
                      const std::optional<FileStamp>& expected);

// Replaces the questions file with `questions` as its one record, through
// ReplaceFile; the latch is not used.
Status ReplaceQuestionSet(const KbRecord& questions);

// A picture a save writes or removes, and the state its file was read in
// (nothing: there was no file of that name).
struct PlannedPicture {
  PictureChange change;
  std::optional<FileStamp> expected;
};

// The objects file replaced with `objects` (keeping the old one as the
// backup) and the questions file with `questions`, each when given, and
// `pictures` written or removed, as one change (CommitBase): the base is the
// old one or the new one, never a mix. Refuses (kChangedOnDisk, naming the
// file, nothing written) when a file to be written or removed is no longer
// as `read` found it (a picture: as it expects): another program's change is
// never overwritten unseen. A file not given is neither written nor looked at.
Status ReplaceObjectsAndQuestions(const std::vector<ObjectRecord>* objects, const KbRecord* questions,
                                  const BaseSnapshot& read,
                                  const std::vector<PlannedPicture>& pictures = {});

// What a change planned on the base as it is writes: the objects (keeping
// the old file as the backup), the questions, each when given.
struct PlannedChange {
  std::optional<std::vector<ObjectRecord>> objects;
  std::optional<KbRecord> questions;
};
// Reads the base, lets `plan` decide on what it read, and writes what it
// decides as one change, all under the exclusive lock: no other program's
// change comes between the read and the write. When `plan` gives nothing,
// nothing is written and the result is ok. A base that cannot be read is
// not planned on.
Status ReplaceAsPlanned(const std::function<std::optional<PlannedChange>(const BaseSnapshot&)>& plan);

// A new base in `folder` (which holds none): its pictures (each
// PictureChange with contents) in its pictures' folder, the questions file,
// then the objects file, each written whole and synced. Refused (EEXIST,
// nothing written) when the folder holds either file of a base; when a file
// cannot be written, those written before it are taken away again.
Status WriteNewBase(const std::string& folder, const std::vector<ObjectRecord>& objects,
                    const KbRecord& questions, const std::vector<PictureChange>& pictures = {});

// Puts the backup back as the objects file and keeps the file it replaces as
// the new backup, so that a restore can itself be undone. ENOENT when there is
// no backup. A missing objects file is simply replaced by the backup.
Status RestoreObjectsBackup();

}  // namespace storage
