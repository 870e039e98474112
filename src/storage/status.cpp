#include "storage/status.h"

#include <cstring>

#include "storage/base_commit.h"
#include "storage/knowledge_base.h"

namespace storage {
namespace {

// Every layer code with its text.
struct LayerText {
  int code;
  const char* text;
};
constexpr LayerText kLayerTexts[] = {
    {kWriteNotOpen, "файл не открыт"},
    {kReadPastEnd, "файл кончился раньше записи"},
    {kShortWrite, "запись прервана"},
    {kNotBound, "файлу не назначено имя"},
    {kNotOpen, "файл не открыт"},
    {kTableFull, "в базе уже 30 объектов"},
    {kChangedOnDisk,
     "файл изменился после того, как его прочли (его изменила другая программа или окно)"},
    {kBaseBusy,
     "базу сейчас изменяет другая программа (или другое окно Квирлона): попробуйте ещё раз"},
    {kJournalConflict,
     "прерванное изменение базы не завершено: после него файл базы изменила другая программа"},
};

std::string LayerReason(int code) {
  for (const LayerText& entry : kLayerTexts)
    if (entry.code == code) return entry.text;
  return "ошибка " + std::to_string(code);
}

}  // namespace

BaseFile Status::File() const {
  const struct {
    const char* name;
    BaseFile file;
  } kFiles[] = {{kObjectsFileName, BaseFile::kObjects},
                {kQuestionsFileName, BaseFile::kQuestions},
                {kObjectsBackupName, BaseFile::kObjectsBackup},
                {kJournalName, BaseFile::kJournal}};
  for (const auto& [name, file] : kFiles)
    if (context_ == name) return file;
  return BaseFile::kOther;
}

std::string Status::Reason() const {
  switch (origin_) {
    case Origin::kNone:
      return std::string();
    case Origin::kLayer:
      return LayerReason(code_);
    case Origin::kSystem: {
      char buffer[256];
      // The GNU strerror_r returns the text, in `buffer` or elsewhere.
      return ::strerror_r(code_, buffer, sizeof buffer);
    }
  }
  return std::string();
}

std::string Status::ToString() const {
  if (context_.empty()) return Reason();
  return context_ + ": " + Reason();
}

std::string UnconfirmedWording(const std::string& done, const Status& status) {
  if (status.IsUnfinished())
    return done + " не до конца (" + status.ToString() +
           "): изменение принято, и следующее открытие базы его завершит";
  return done + ", но система не подтвердила, что записанное сохранено на диске (" +
         status.ToString() + "): при сбое питания изменение может пропасть";
}

}  // namespace storage
