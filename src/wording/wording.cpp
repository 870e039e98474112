/*
 * Keeps the installed catalogue in a file-local pointer that Tr and Language read, falling back to
 * the source text and "ru" when none is set; Text stores its arguments as strings and Str
 * substitutes them in one left-to-right scan.
 */
#include "wording/wording.h"

namespace wording {
namespace {

const Catalogue* installed = nullptr;

}  // namespace

void Install(const Catalogue* catalogue) { installed = catalogue; }

std::string Language() { return installed ? installed->Language() : std::string("ru"); }

Text& Text::Arg(std::string_view value) {
  args_.emplace_back(value);
  return *this;
}

Text& Text::Arg(long long number) {
  args_.push_back(std::to_string(number));
  return *this;
}

std::string Text::Str() const {
  std::string out;
  out.reserve(pattern_.size() + 16 * args_.size());
  for (std::size_t i = 0; i < pattern_.size(); ++i) {
    const char c = pattern_[i];
    // Only one digit is read after %, so "%12" becomes the first argument followed by a literal 2.
    if (c == '%' && i + 1 < pattern_.size() && pattern_[i + 1] >= '1' && pattern_[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern_[i + 1] - '1');
      if (n < args_.size()) {
        out += args_[n];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

Text Tr(const char* context, const char* source) {
  return Text(installed ? installed->Translate(context, source) : std::string(source));
}

}  // namespace wording
