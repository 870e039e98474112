#pragma once
// The widget boundary: the model keeps Windows-1251 bytes, widgets show
// Unicode. Fields accept only what the code page can hold.

#include <QLineEdit>
#include <QString>
#include <QValidator>
#include <optional>
#include <string>

QString ToUi(const std::string& bytes);
// Windows-1251 bytes of `text`, or nothing when a character has no code in
// the code page.
std::optional<std::string> FromUi(const QString& text);

// Refuses typed or pasted text with a character outside Windows-1251. The
// replacement character that stands for a stored byte without a character
// (0x98) is let through, so that a field showing one can still be edited.
class Cp1251Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// Shows `bytes` in `field` and remembers them: while the field's text stays
// as shown, the field stores exactly these bytes, also those the code page
// leaves without a character.
void SetFieldBytes(QLineEdit* field, const std::string& bytes);
// The bytes a field stores: those it was filled with while its text is
// unchanged, its text in Windows-1251 otherwise; nothing when the text holds
// a character that cannot be stored.
std::optional<std::string> FieldBytes(const QLineEdit* field);
