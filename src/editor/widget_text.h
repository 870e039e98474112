#pragma once
// The widget boundary: the model keeps Windows-1251 bytes, widgets show
// Unicode. Fields accept only what the code page can hold.

#include <QLineEdit>
#include <QString>
#include <QValidator>
#include <string>

QString ToUi(const std::string& bytes);
// Windows-1251 bytes of `text`; characters the code page cannot hold never
// reach a field (see Cp1251Validator), so nothing is lost here.
std::string FromUi(const QString& text);

// Refuses typed or pasted text with a character outside Windows-1251.
class Cp1251Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// A field's text as the model stores it.
std::string FieldBytes(const QLineEdit* field);
