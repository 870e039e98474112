#pragma once
// Saving the question set so that a failed save never damages the questions
// file already on disk.

#include "storage/knowledge_base.h"
#include "storage/status.h"

namespace storage {

// Writes base.QuestionSet as the questions file's one and only record through
// ReplaceFile (temporary file, sync, rename, folder sync); a folder that takes
// no new file has the record written over the file in place. On failure the
// old file is untouched and the latch is not used. On success QuestionsFile
// is bound and opened on the new file.
Status ReplaceQuestionsFile(KnowledgeBase& base);

}  // namespace storage
