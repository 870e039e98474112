#pragma once
// The program's own texts where no Qt is linked (storage, inference,
// exchange) and wherever a text is kept as std::string. A text is written in
// its source language, UTF-8, as one whole message with its variable parts
// as %1..%9, so that a translation can reorder them:
//
//   wording::Tr("BaseCheck", "Атрибут №%1: значение %2").Arg(k).Arg(value)
//
// Tr looks the message up in the catalogue the application installed (the
// windows' library installs one backed by Qt's translators; see
// ui/translations.h) and gives the source text itself when none is installed
// or the catalogue has no translation. lupdate collects Tr and KVIRLON_TEXT
// like QCoreApplication::translate and QT_TRANSLATE_NOOP (the aliases are in
// src/ui/CMakeLists.txt), so each literal is a message of the catalogues.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Marks a text for the catalogues where it is stored, not said (a table of
// texts); the text is said later with wording::Tr(context, stored).
#define KVIRLON_TEXT(context, source) source

namespace wording {

// The translations of the program's texts into the user's language.
class Catalogue {
 public:
  virtual ~Catalogue() = default;
  // `source` (UTF-8) in the catalogue's language, UTF-8; `source` itself
  // when the catalogue has no translation for it.
  virtual std::string Translate(const char* context, const char* source) const = 0;
  // The language the texts are in: an ISO 639-1 code, "ru" or "en".
  virtual std::string Language() const = 0;
};

// Makes `catalogue` (not owned; nullptr: none) the one Tr uses from now on.
void Install(const Catalogue* catalogue);

// The language of the texts Tr gives: the installed catalogue's, or "ru"
// (the source texts') when none is installed.
std::string Language();

// A message with its arguments, made into text by Str(): each %n of the
// pattern replaced by the n-th argument in one pass, so an argument that
// holds "%2" stays as it is. A %n without its argument stays too.
class Text {
 public:
  explicit Text(std::string pattern) : pattern_(std::move(pattern)) {}
  Text& Arg(std::string_view value);
  Text& Arg(long long number);
  std::string Str() const;
  operator std::string() const { return Str(); }

 private:
  std::string pattern_;
  std::vector<std::string> args_;
};

// The message `source` of `context` in the user's language.
Text Tr(const char* context, const char* source);

}  // namespace wording
