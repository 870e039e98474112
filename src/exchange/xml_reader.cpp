/*
 * Wraps an expat parser with namespace processing, so each element name arrives as "uri|local".
 * Callbacks go through static trampolines to caller-supplied handlers. Feed pushes the document in
 * pieces. Either a handler calling Stop or the document declaring a DOCTYPE halts parsing for
 * good, and after that Feed returns false. The attribute vector is reused for every start tag. Its
 * string views point into expat's buffers and are valid only for the duration of the start
 * handler.
 */
#include "exchange/xml_reader.h"

#include <expat.h>

#include <limits>
#include <new>

namespace exchange {

XmlReader::XmlReader(Handlers handlers)
    : parser_(XML_ParserCreateNS(nullptr, '|')), handlers_(std::move(handlers)) {
  // A null parser can only mean allocation failed, so it is reported as such rather than left to
  // fail later.
  if (!parser_) throw std::bad_alloc();
  // The user data is `this`, which the static callbacks cast back; a copied or moved reader would
  // leave a stale pointer, so copying is deleted.
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, Start, End);
  XML_SetCharacterDataHandler(parser_, Text);
  XML_SetStartDoctypeDeclHandler(parser_, Doctype);
}

XmlReader::~XmlReader() { XML_ParserFree(parser_); }

bool XmlReader::Feed(std::string_view piece, bool last) {
  // A stopped parser is never parsed again, even when Feed is called once more.
  if (stopped_ || doctype_) return false;
  // XML_Parse takes an `int` length, so oversized pieces are fed in chunks of at most half of
  // INT_MAX. All chunks but the last go in with `last` false.
  while (piece.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
    if (!Feed(piece.substr(0, std::numeric_limits<int>::max() / 2))) return false;
    piece.remove_prefix(std::numeric_limits<int>::max() / 2);
  }
  const XML_Status status =
      XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), last ? XML_TRUE : XML_FALSE);
  // Running out of memory is raised as `bad_alloc`, so it is not mistaken for a malformed
  // document.
  if (status == XML_STATUS_ERROR && XML_GetErrorCode(parser_) == XML_ERROR_NO_MEMORY)
    throw std::bad_alloc();
  // Success needs expat's OK status and also that no handler stopped the parse and no DOCTYPE
  // appeared during this call.
  return status == XML_STATUS_OK && !stopped_ && !doctype_;
}

void XmlReader::Stop() {
  // The guard makes sure XML_StopParser is called at most once.
  if (stopped_) return;
  stopped_ = true;
  // Passing XML_FALSE makes the stop final; the parse cannot be resumed.
  XML_StopParser(parser_, XML_FALSE);
}

// A linear search that returns the first match. An attribute that is absent is indistinguishable
// from one that is present but empty.
std::string_view XmlReader::Value(const Attributes& attributes, std::string_view name) {
  for (const auto& [key, value] : attributes)
    if (key == name) return value;
  return {};
}

std::string_view XmlReader::Local(std::string_view name) {
  const std::size_t bar = name.rfind('|');
  return bar == std::string_view::npos ? name : name.substr(bar + 1);
}

// The `stopped_` check keeps events that expat still reports after Stop from reaching the
// handlers.
void XmlReader::Start(void* self_ptr, const char* name, const char** attributes) {
  auto* self = static_cast<XmlReader*>(self_ptr);
  if (self->stopped_ || !self->handlers_.start) return;
  self->attributes_.clear();
  // expat passes attributes as a null-terminated array of name and value pairs.
  for (const char** a = attributes; *a; a += 2) self->attributes_.emplace_back(a[0], a[1]);
  self->handlers_.start(name, self->attributes_);
}

void XmlReader::End(void* self_ptr, const char* name) {
  auto* self = static_cast<XmlReader*>(self_ptr);
  if (!self->stopped_ && self->handlers_.end) self->handlers_.end(name);
}

void XmlReader::Text(void* self_ptr, const char* text, int length) {
  auto* self = static_cast<XmlReader*>(self_ptr);
  if (!self->stopped_ && self->handlers_.text)
    self->handlers_.text(std::string_view(text, static_cast<std::size_t>(length)));
}

// Any DOCTYPE declaration ends the parse at its start, before a DTD or entities are read. Feed
// then returns false.
void XmlReader::Doctype(void* self_ptr, const char*, const char*, const char*, int) {
  auto* self = static_cast<XmlReader*>(self_ptr);
  self->doctype_ = true;
  XML_StopParser(self->parser_, XML_FALSE);
}

}  // namespace exchange
