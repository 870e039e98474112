/*
 * Converts between the model's Windows-1251 bytes and the widgets' Unicode text by way of UTF-8,
 * and accepts field input only when that conversion succeeds.
 */
#include "editor/widget_text.h"

#include "storage/cp1251.h"

QString ToUi(const std::string& bytes) {
  return QString::fromStdString(storage::Cp1251ToUtf8(bytes));
}

std::string FromUi(const QString& text) {
  return storage::Utf8ToCp1251(text.toStdString()).value_or(std::string());
}

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
  return storage::Utf8ToCp1251(input.toStdString()) ? Acceptable : Invalid;
}

std::string FieldBytes(const QLineEdit* field) { return FromUi(field->text()); }
