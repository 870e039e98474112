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
    case kChangedOnDisk:
      return "файл изменился после того, как его прочли (его изменила другая программа или окно)";
    default:
      return "ошибка " + std::to_string(code);
  }
}

}  // namespace

bool Status::IsChangedOnDisk() const {
  return origin_ == Origin::kLayer && code_ == kChangedOnDisk;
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

}  // namespace storage
