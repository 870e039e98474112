/*
 * Turns a Status into words and finds the base file it concerns. A layer code is looked up in a
 * fixed table of catalogue texts, a system error number gets the C library's text through
 * strerror_r, and a read-only base gets its own sentence with its detail put in. ToString joins
 * context and reason. UnconfirmedWording builds the one sentence used for a change that was made
 * but is not confirmed, and tells whether the next open of the base finishes it or a power loss
 * may undo it.
 */
#include "storage/status.h"

#include <cstring>

#include "storage/base_commit.h"
#include "storage/knowledge_base.h"
#include "wording/wording.h"

namespace storage {
namespace {

// Every layer code with its text, said through the catalogue.
struct LayerText {
  // One of the layer's codes from status.h; kWriteNotOpen and kNotOpen carry the same words here.
  int code;
  // The untranslated text; wording::Tr turns it into the user's language each time it is asked
  // for.
  const char* text;
};
// Only the first entry with a matching code is used. A layer code missing from this table is still
// worded, by the numbered fallback in LayerReason.
constexpr LayerText kLayerTexts[] = {
    {kWriteNotOpen, KVIRLON_TEXT("Storage", "файл не открыт")},
    {kReadPastEnd, KVIRLON_TEXT("Storage", "файл кончился раньше записи")},
    {kShortWrite, KVIRLON_TEXT("Storage", "запись прервана")},
    {kNotBound, KVIRLON_TEXT("Storage", "файлу не назначено имя")},
    {kNotOpen, KVIRLON_TEXT("Storage", "файл не открыт")},
    {kTableFull, KVIRLON_TEXT("Storage", "в базе уже 30 объектов")},
    {kChangedOnDisk,
     KVIRLON_TEXT("Storage",
                  "файл изменился после того, как его прочли (его изменила другая программа или окно)")},
    {kBaseBusy,
     KVIRLON_TEXT(
         "Storage",
         "базу сейчас изменяет другая программа (или другое окно Квирлона): попробуйте ещё раз")},
    {kJournalConflict,
     KVIRLON_TEXT(
         "Storage",
         "прерванное изменение базы не завершено: после него файл базы изменила другая программа")},
    {kNotRegularFile, KVIRLON_TEXT("Storage",
                                   "это не обычный файл, а символическая ссылка, устройство, канал или "
                                   "сокет: Квирлон такой файл не открывает и ничего в него не пишет")},
    {kReadOnlyBase, KVIRLON_TEXT("Storage", "база открыта только для чтения: изменения не записать")},
    {kJournalDamaged,
     KVIRLON_TEXT("Storage",
                  "журнал прерванного изменения базы повреждён: Квирлон не завершает изменение и не "
                  "удаляет его файлы (что делать, скажет kvirlon --check)")},
    {kChangeDamaged,
     KVIRLON_TEXT("Storage",
                  "файл прерванного изменения базы не такой, каким его записали: Квирлон не завершает "
                  "изменение и не удаляет его файлы (что делать, скажет kvirlon --check)")},
    {kUnfinishedMix,
     KVIRLON_TEXT("Storage",
                  "прерванное изменение базы не завершено, а файлы базы уже частью заменены: базу "
                  "нельзя прочесть, пока изменение не завершит программа, которой разрешена запись в "
                  "папку (что делать, скажет kvirlon --check)")},
    {kTooLarge, KVIRLON_TEXT("Storage", "файл больше, чем может быть файл такого рода: не прочитан")},
    {kNoLock, KVIRLON_TEXT("Storage",
                           "папку базы нельзя запереть от других программ (в ней нельзя ни прочесть "
                           "список файлов, ни создать файл): изменения не записать")},
    {kNoUsableFont,
     KVIRLON_TEXT(
         "Storage",
         "не найден шрифт, которым можно написать текст по-русски (нужен, например, DejaVu Sans из "
         "пакета fonts-dejavu-core): без него в PDF вместо букв были бы пустые прямоугольники")},
};

// Scans the table in order. A code it does not hold, for example 999, gives the generic text with
// 999 put in place of %1.
std::string LayerReason(int code) {
  for (const LayerText& entry : kLayerTexts)
    if (entry.code == code) return wording::Tr("Storage", entry.text);
  return wording::Tr("Storage", "ошибка %1").Arg(code);
}

}  // namespace

// Compares the whole context with each of the four file names. A context that is a path or a step
// name rather than the bare name gives kOther.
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
      // Only this layer code uses the context in its reason. Every other layer code's text ignores
      // it, and ToString adds it in front.
      if (code_ == kReadOnlyBase)
        return wording::Tr("Storage", "База открыта только для чтения: %1, изменения не записать")
            .Arg(context_);
      return LayerReason(code_);
    // The GNU strerror_r may return a static string instead of `buffer`. Either way the text is
    // copied into the returned std::string before `buffer` goes out of scope.
    case Origin::kSystem: {
      char buffer[256];
      // The GNU strerror_r returns the text, in `buffer` or elsewhere.
      return ::strerror_r(code_, buffer, sizeof buffer);
    }
  }
  // Reached only when origin_ holds a value outside the three the switch names.
  return std::string();
}

std::string Status::ToString() const {
  // A read-only base's reason already holds its context, so it is not prefixed a second time. For
  // example, Layer("questions", kTableFull) gives "questions: " followed by that code's text,
  // while an empty context gives the text alone.
  if (context_.empty() || IsReadOnly()) return Reason();
  return context_ + ": " + Reason();
}

// A status made by Unfinished (both flags set) is told that the next open finishes it. Every other
// status, unsynced or not, gets the power-loss sentence. In both, `done` fills %1 and
// status.ToString() fills %2.
std::string UnconfirmedWording(const std::string& done, const Status& status) {
  if (status.IsUnfinished())
    return wording::Tr("Storage",
                       "%1 не до конца (%2): изменение принято, и следующее открытие базы его "
                       "завершит")
        .Arg(done)
        .Arg(status.ToString());
  return wording::Tr("Storage",
                     "%1, но система не подтвердила, что записанное сохранено на диске (%2): при "
                     "сбое питания изменение может пропасть")
      .Arg(done)
      .Arg(status.ToString());
}

}  // namespace storage
