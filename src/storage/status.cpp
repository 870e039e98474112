#include "storage/status.h"

#include <cstring>

#include "storage/record_file.h"

namespace storage {
namespace {

std::string LayerReason(int code) {
  switch (code) {
    case kReadPastEnd:
      return "файл кончился раньше записи";
    case kShortWrite:
      return "запись прервана";
    case kNotBound:
      return "файлу не назначено имя";
    case kNotOpen:
    case kWriteNotOpen:
      return "файл не открыт";
    case kTableFull:
      return "в базе уже 30 объектов";
    case kBaseBusy:
      return "базу сейчас изменяет другая программа (или другое окно Квирлона): попробуйте ещё раз";
    case kJournalConflict:
      return "прерванное изменение базы не завершено: после него файл базы изменила другая "
             "программа";
    case kChangedOnDisk:
      return "файл изменился после того, как его прочли (его изменила другая программа или окно)";
    case kNotRegularFile:
      return "это не обычный файл, а символическая ссылка, устройство, канал или сокет: Квирлон "
             "такой файл не открывает и ничего в него не пишет";
    case kJournalDamaged:
      return "журнал прерванного изменения базы повреждён: Квирлон не завершает изменение и не "
             "удаляет его файлы (что делать, скажет kvirlon --check)";
    case kChangeDamaged:
      return "файл прерванного изменения базы не такой, каким его записали: Квирлон не завершает "
             "изменение и не удаляет его файлы (что делать, скажет kvirlon --check)";
    case kUnfinishedMix:
      return "прерванное изменение базы не завершено, а файлы базы уже частью заменены: базу "
             "нельзя прочесть, пока изменение не завершит программа, которой разрешена запись в "
             "папку (что делать, скажет kvirlon --check)";
    case kTooLarge:
      return "файл больше, чем может быть файл такого рода: не прочитан";
    case kNoLock:
      return "папку базы нельзя запереть от других программ (в ней нельзя ни прочесть список "
             "файлов, ни создать файл): изменения не записать";
    case kNoUsableFont:
      return "не найден шрифт, которым можно написать текст по-русски (нужен, например, DejaVu "
             "Sans из пакета fonts-dejavu-core): без него в PDF вместо букв были бы пустые "
             "прямоугольники";
    default:
      return "ошибка " + std::to_string(code);
  }
}

}  // namespace

bool Status::IsChangedOnDisk() const {
  return origin_ == Origin::kLayer && code_ == kChangedOnDisk;
}

bool Status::IsBusy() const { return origin_ == Origin::kLayer && code_ == kBaseBusy; }

Status Status::ReadOnly(std::string detail) {
  return Status(Origin::kLayer, kReadOnlyBase, std::move(detail));
}

bool Status::IsReadOnly() const { return origin_ == Origin::kLayer && code_ == kReadOnlyBase; }

bool Status::IsTooLarge() const { return origin_ == Origin::kLayer && code_ == kTooLarge; }

bool Status::IsUnfinishedMix() const { return origin_ == Origin::kLayer && code_ == kUnfinishedMix; }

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

}  // namespace storage
