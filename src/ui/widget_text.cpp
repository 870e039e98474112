#include "ui/widget_text.h"

#include "storage/cp1251.h"

namespace {

const char* const kFilledBytes = "kvirlonFilledBytes";
const char* const kFilledText = "kvirlonFilledText";
constexpr char16_t kReplacement = u'\uFFFD';

}  // namespace

QString ToUi(const std::string& bytes) { return QString::fromStdString(storage::Cp1251ToUtf8(bytes)); }

std::optional<std::string> FromUi(const QString& text) {
  return storage::Utf8ToCp1251(text.toStdString());
}

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
  QString checked = input;
  checked.remove(QChar(kReplacement));
  // Qt calls this outside any handler: nothing may escape into the event
  // loop. Without a converter no text can be stored; saving says why.
  try {
    return FromUi(checked) ? Acceptable : Invalid;
  } catch (const storage::ConverterUnavailable&) {
    return Invalid;
  }
}

void SetFieldBytes(QLineEdit* field, const std::string& bytes) {
  const QString text = ToUi(bytes);
  field->setText(text);
  field->setProperty(kFilledBytes, QByteArray::fromStdString(bytes));
  field->setProperty(kFilledText, text);
}

std::optional<std::string> FieldBytes(const QLineEdit* field) {
  const QVariant filled = field->property(kFilledText);
  if (filled.isValid() && filled.toString() == field->text())
    return field->property(kFilledBytes).toByteArray().toStdString();
  return FromUi(field->text());
}
