#pragma once
// The consultation of a base as one self-contained web page (UTF-8 HTML with
// its style and script inline) that runs in any current browser, also from a
// file:// address: the five questions in order, the options the program
// offers and "не знаю" after them (a question the matching then skips), the
// listing after every answer, back, restart and the detail switch; beside
// them, for pupils, the answers so far, how many objects agree, and for each
// of the others the first answer it does not agree with. Without scripts the
// page is the identification key, its steps linked. The page loads nothing
// and sends nothing: its Content-Security-Policy allows only its own style
// and script, named by their hashes.
//
// The base's texts travel as JSON data that the script puts on the page as
// text, never as markup. The options of each question are computed here, with
// the program's own ordering, and every attribute value travels as the number
// of its option, so the page matches exactly as the program does (equal bytes)
// without comparing or sorting texts itself.
//
// Each object's picture, when it has one, travels in the page as a JPEG
// data address in an image element whose alternative text is the object's
// name, hidden until the script puts a copy of it beside the object in the
// listing; a browser decodes it only then (loading "lazy", decoding
// "async"). The policy then also allows images from data addresses, and
// images from nowhere else.

#include <string>
#include <vector>

#include "storage/base_snapshot.h"

namespace exchange {

struct Date {
  int year = 1970;
  int month = 1;
  int day = 1;
};

// "17.12.2026"
std::string FormatDate(const Date& date);

// The date a page made now carries: today's local date, or the UTC date of
// SOURCE_DATE_EPOCH when that is set to a number of seconds (so a page made
// again from the same base has the same bytes).
Date Today();

// An object's picture as the page carries it: JPEG bytes and their size in
// pixels. Empty: the object has none.
struct PagePicture {
  std::string jpeg;
  int width = 0;
  int height = 0;
};
// One for each object of the base, in file order (or none at all).
using PagePictures = std::vector<PagePicture>;

// A page larger than this is slow to open on a phone over a weak network:
// whoever writes one says so.
inline constexpr std::size_t kLargePageBytes = std::size_t{5} << 20;

// The page for `base` (its question set and its objects in file order), made
// on `made`, with the objects' `pictures`.
std::string ConsultationPage(const storage::BaseSnapshot& base, const Date& made,
                             const PagePictures& pictures = {});

// The page's data alone: the JSON text the page carries (for tests and tools
// that read it).
std::string ConsultationData(const storage::BaseSnapshot& base, const Date& made);

}  // namespace exchange
