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
    {kBaseBusy, "базу сейчас изменяет другая программа (или другое окно Квирлона): попробуйте ещё раз"},
    {kJournalConflict,
     "прерванное изменение базы не завершено: после него файл базы изменила другая программа"},
    {kNotRegularFile,
     "это не обычный файл, а символическая ссылка, устройство, канал или сокет: Квирлон такой файл "
     "не открывает и ничего в него не пишет"},
    {kReadOnlyBase, "база открыта только для чтения: изменения не записать"},
    {kJournalDamaged,
     "журнал прерванного изменения базы повреждён: Квирлон не завершает изменение и не удаляет его "
     "файлы (что делать, скажет kvirlon --check)"},
    {kChangeDamaged,
     "файл прерванного изменения базы не такой, каким его записали: Квирлон не завершает изменение и "
     "не удаляет его файлы (что делать, скажет kvirlon --check)"},
    {kUnfinishedMix,
     "прерванное изменение базы не завершено, а файлы базы уже частью заменены: базу нельзя прочесть, "
     "пока изменение не завершит программа, которой разрешена запись в папку (что делать, скажет "
     "kvirlon --check)"},
    {kTooLarge, "файл больше, чем может быть файл такого рода: не прочитан"},
    {kNoLock,
     "папку базы нельзя запереть от других программ (в ней нельзя ни прочесть список файлов, ни "
     "создать файл): изменения не записать"},
    {kNoUsableFont,
     "не найден шрифт, которым можно написать текст по-русски (нужен, например, DejaVu Sans из пакета "
     "fonts-dejavu-core): без него в PDF вместо букв были бы пустые прямоугольники"},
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
      if (code_ == kReadOnlyBase)
        return "База открыта только для чтения: " + context_ + ", изменения не записать";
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
  if (context_.empty() || IsReadOnly()) return Reason();
  return context_ + ": " + Reason();
}

std::string UnconfirmedWording(const std::string& done, const Status& status) {
  if (status.IsUnfinished())
    return done + " не до конца (" + status.ToString() +
           "): изменение принято, и следующее открытие базы его завершит";
  return done + ", но система не подтвердила, что записанное сохранено на диске (" + status.ToString() +
         "): при сбое питания изменение может пропасть";
}

}  // namespace storage
