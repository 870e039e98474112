#pragma once
// An XML document read as it is unpacked, through expat, with namespaces:
// an element's name is "namespace-uri|local-name". A document with a DOCTYPE
// is refused (no spreadsheet writes one, and entities are how XML is made to
// grow without end).

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XML_ParserStruct;

namespace exchange {

class XmlReader {
 public:
  using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;
  struct Handlers {
    std::function<void(std::string_view name, const Attributes& attributes)> start = {};
    std::function<void(std::string_view name)> end = {};
    std::function<void(std::string_view text)> text = {};
  };

  explicit XmlReader(Handlers handlers);
  ~XmlReader();
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  // Reads the next piece of the document; false when it is not well-formed
  // XML (or stopped). `last` for the final piece.
  bool Feed(std::string_view piece, bool last = false);
  // From a handler: read no further (Feed then returns false, Stopped true).
  void Stop();
  bool Stopped() const { return stopped_; }

  // The value of attribute `name` ("uri|local"), or empty.
  static std::string_view Value(const Attributes& attributes, std::string_view name);
  // The local part of a name ("B" for "uri|B").
  static std::string_view Local(std::string_view name);

 private:
  static void Start(void* self, const char* name, const char** attributes);
  static void End(void* self, const char* name);
  static void Text(void* self, const char* text, int length);
  static void Doctype(void* self, const char*, const char*, const char*, int);

  XML_ParserStruct* parser_;
  Handlers handlers_;
  Attributes attributes_;
  bool stopped_ = false;
  bool doctype_ = false;
};

}  // namespace exchange
