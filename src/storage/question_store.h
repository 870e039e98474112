#pragma once
// Saving the question set so that a failed save never damages the questions
// file already on disk.

#include "storage/knowledge_base.h"

namespace storage {

// Writes base.QuestionSet as the questions file's one and only record: into a
// temporary file beside it, synced, then renamed over it. A file behind a
// symbolic link is replaced at the link's target; a file that is not a
// regular file (a device) is written in place, and so is a file in a folder
// that takes no new file. Returns 0, or the system's
// error code with the old file untouched. The latch is not used. On success
// QuestionsFile is bound and opened on the new file.
int ReplaceQuestionsFile(KnowledgeBase& base);

}  // namespace storage
