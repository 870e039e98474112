#include "storage/question_store.h"

#include "storage/posix_file.h"

namespace storage {

Status ReplaceQuestionsFile(KnowledgeBase& base) {
  const RecordBytes bytes = base.QuestionSet.ToBytes();
  ReplaceOptions options;
  options.in_place_when_folder_is_read_only = true;
  options.regular_file_only = true;
  const Status status =
      ReplaceFile(kQuestionsFileName, std::string_view(bytes.data(), bytes.size()), options);
  // Unsynced: the new file is in place all the same.
  if (!status.ok() && !status.IsUnsynced()) return status;
  base.QuestionsFile.Bind(kQuestionsFileName);
  base.QuestionsFile.Open();
  return status;
}

}  // namespace storage
