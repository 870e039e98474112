#pragma once
// The objects' pictures: files in the folder "изображения" beside the base's
// two files, one per object, found by the object's name. The base's files
// know nothing of them, so a program that knows only those two files reads
// and writes the base as before.
//
// The picture of an object named N is the file PortableStem(N) followed by
// ".jpg", ".jpeg", ".png" or ".webp" (the ending in any case). Names are
// compared as a person reads them: letters in either case are the same, and
// so are "ё" written as one character and as "е" with its two dots (as macOS
// writes names), likewise "й", "ї" and "ў". Where several files fit one
// object, the one whose name is the stem exactly comes first, then the
// endings in the order above.

#include <string>
#include <string_view>
#include <vector>

#include "storage/kb_record.h"
#include "storage/posix_file.h"
#include "storage/status.h"

namespace storage {

// The pictures' folder, in the base's folder.
inline constexpr const char* kPicturesFolder = "изображения";

// The one rule that makes a text (UTF-8) a name that every common file
// system takes (a FAT or exFAT stick, Windows, a school site's server) and a
// web address carries as it is: every character that Windows, FAT or exFAT
// refuse in a name (U+0000–U+001F and < > : " / \ | ? *), every # and % (a
// web address takes them as its own), a dot at the start (a hidden file)
// and every dot or blank at the end (Windows drops them) becomes "_"; the
// text is cut after its last whole character within 200 bytes (so that an
// ending and a temporary name's suffix still fit a name's 255 bytes); a
// text that is then empty, or a device name of Windows (CON, PRN, AUX, NUL,
// COM1–COM9, LPT1–LPT9, in any case), gets one "_" more. Every other
// character stays, Cyrillic included.
std::string PortableStem(std::string_view utf8);

// The stem of the picture of the object named `name` (Windows-1251 bytes):
// PortableStem of the name as UTF-8.
std::string PictureStem(std::string_view name);

// What two picture names are compared by: the text in lower case, with "е"
// and "и" (either case) followed by U+0308 or U+0306 composed into "ё", "й",
// and "і", "у" likewise into "ї", "ў".
std::string PictureKey(std::string_view utf8);

// `name` is that of a picture file: a stem and one of the four endings, not
// a hidden file (".…", so macOS's "._Волк.jpg" is none), no "/" and no
// control character.
bool IsPictureName(std::string_view name);
// `name` without its ending (the text after its last dot).
std::string_view StemOf(std::string_view name);
// The picture file `name` as a path from the base's folder.
std::string PicturePath(std::string_view name);

struct PictureFile {
  std::string name;  // in kPicturesFolder
  FileStamp stamp;
  bool operator==(const PictureFile&) const = default;
};

// The pictures' folder as it is: whether there is one (a directory, not a
// link), and its picture files (regular files with a picture's name; no
// temporary file of an unfinished write) in byte order of their names. A
// folder that cannot be listed gives its reason; missing is no failure.
Status ListPictures(bool& folder, std::vector<PictureFile>& files);

// Which picture files belong to which object.
struct PictureMatch {
  // For each object, in file order: its files, the one shown first.
  std::vector<std::vector<std::size_t>> of_object;
  // Files that belong to no object.
  std::vector<std::size_t> unmatched;
};
PictureMatch MatchPictures(const std::vector<ObjectRecord>& objects,
                           const std::vector<PictureFile>& files);

// The order of the files one object has: the exact stem first, then the
// endings in their order, then the names' bytes.
bool PicturePrecedes(std::string_view stem, std::string_view a, std::string_view b);

// A picture file is read up to this many bytes; a larger one is refused
// (kTooLarge) unread: no picture a person puts beside a base is that large.
inline constexpr std::size_t kMaxPictureBytes = std::size_t{32} << 20;

// The contents of the picture file `name` (never through a link, never
// waiting on a FIFO), at most kMaxPictureBytes.
Status ReadPicture(std::string_view name, std::string& bytes);

}  // namespace storage
