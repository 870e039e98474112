/*
 * Names, finds and reads the base's picture files. PortableStem turns a UTF-8 name into a file
 * stem, and PictureKey folds a stem so that spellings differing only in case or in a decomposed
 * letter compare equal. ListPictures gives the regular picture files of the pictures folder,
 * sorted by name and stamped. MatchPictures files each listed picture under every object whose
 * name has the same key, orders each group with PicturePrecedes, and lists the files no object
 * claims. ReadPicture reads one file, never more than kMaxPictureBytes.
 */
#include "storage/picture_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <memory>

#include "storage/cp1251.h"

namespace storage {
namespace {

// A longer stem is cut back to the last whole UTF-8 character that ends within these bytes.
constexpr std::size_t kMaxStemBytes = 200;

// The endings of a picture file, in the order a name's files are taken.
constexpr std::array<std::string_view, 4> kEndings = {".jpg", ".jpeg", ".png", ".webp"};

// Control bytes and these punctuation marks become '_' in PortableStem; bytes 0x80 and up pass, so
// multi-byte letters survive.
bool Refused(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20) return true;
  constexpr std::string_view kRefused = "<>:\"/\\|?*#%";
  return kRefused.find(c) != std::string_view::npos;
}

// Only A–Z change, so the bytes of a multi-byte UTF-8 character are left as they are.
std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Windows opens the device, not a file, under these names, whatever the
// ending after them.
bool DeviceName(std::string_view stem) {
  const std::string lower = AsciiLower(stem);
  constexpr std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
  if (std::find(kDevices.begin(), kDevices.end(), lower) != kDevices.end()) return true;
  // Only COM1–COM9 and LPT1–LPT9: "com0", "com10" and "comx" are not devices.
  return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) &&
         lower[3] >= '1' && lower[3] <= '9';
}

// The index of `name`'s ending in kEndings, or -1.
int EndingOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // A dot at the front marks no ending, so ".jpg" alone has none; "a.tar.PNG" gives ".png", index
  // 2.
  if (dot == std::string_view::npos || dot == 0) return -1;
  const std::string ending = AsciiLower(name.substr(dot));
  for (std::size_t i = 0; i < kEndings.size(); ++i)
    if (ending == kEndings[i]) return static_cast<int>(i);
  return -1;
}

// "name.tmp-1-2-3": a file posix_file's writes leave while they are under
// way (see base_commit.cpp); never taken for a picture.
bool IsTemporaryName(std::string_view name) {
  const std::size_t at = name.rfind(".tmp-");
  if (at == std::string_view::npos) return false;
  int dashes = 0;
  // After ".tmp-" only digits and exactly two dashes are allowed: "x.png.tmp-1-2-3" counts,
  // "x.png.tmp-12" does not.
  for (std::size_t i = at + 5; i < name.size(); ++i) {
    if (name[i] == '-') {
      ++dashes;
    } else if (name[i] < '0' || name[i] > '9') {
      return false;
    }
  }
  return dashes == 2;
}

}  // namespace

std::string PortableStem(std::string_view utf8) {
  std::string stem;
  stem.reserve(utf8.size() + 1);
  for (char c : utf8) stem += Refused(c) ? '_' : c;
  if (stem.size() > kMaxStemBytes) {
    std::size_t end = kMaxStemBytes;
    // Back to the first byte of a character.
    while (end > 0 && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80) --end;
    stem.resize(end);
  }
  // A leading dot would make the file hidden and would be taken for no ending by EndingOf.
  if (!stem.empty() && stem.front() == '.') stem.front() = '_';
  // Trailing dots and spaces each become '_': "ok. " gives "ok__".
  for (auto i = stem.size(); i > 0 && (stem[i - 1] == '.' || stem[i - 1] == ' '); --i) stem[i - 1] = '_';
  // "" gives "_", and "con" gives "con_".
  if (stem.empty() || DeviceName(stem)) stem += '_';
  return stem;
}

// Object names are stored in Windows-1251; they are converted to UTF-8 before being made portable.
std::string PictureStem(std::string_view name) { return PortableStem(Cp1251ToUtf8(name)); }

std::string PictureKey(std::string_view utf8) {
  const std::string folded = FoldCase(utf8);
  // A letter and a combining mark after it (U+0306 breve: CC 86; U+0308
  // diaeresis: CC 88), as one letter.
  struct Pair {
    std::string_view letter, mark, composed;
  };
  constexpr Pair kPairs[] = {
      {"е", "\xCC\x88", "ё"}, {"и", "\xCC\x86", "й"}, {"і", "\xCC\x88", "ї"}, {"у", "\xCC\x86", "ў"}};
  std::string out;
  out.reserve(folded.size());
  // Example: "е" followed by U+0308 is written as "ё", so a file whose name was stored decomposed
  // matches an object spelled with "ё".
  for (std::size_t i = 0; i < folded.size();) {
    bool joined = false;
    for (const Pair& p : kPairs) {
      const std::string_view rest(folded.data() + i, folded.size() - i);
      if (rest.starts_with(p.letter) && rest.substr(p.letter.size()).starts_with(p.mark)) {
        out += p.composed;
        i += p.letter.size() + p.mark.size();
        joined = true;
        break;
      }
    }
    if (!joined) out += folded[i++];
  }
  return out;
}

bool IsPictureName(std::string_view name) {
  // A name with a leading dot, a slash or a control byte is refused before its ending is looked
  // at.
  if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos) return false;
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    return false;
  return EndingOf(name) >= 0;
}

std::string_view StemOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(0, dot);
}

std::string PicturePath(std::string_view name) {
  return std::string(kPicturesFolder) + "/" + std::string(name);
}

Status ListPictures(bool& folder, std::vector<PictureFile>& files) {
  // The outputs are reset first, so every early return leaves no stale listing; a missing folder
  // is ok with folder false.
  folder = false;
  files.clear();
  struct stat st;
  if (::lstat(kPicturesFolder, &st) != 0)
    return errno == ENOENT ? Status::Ok() : PosixError(kPicturesFolder, errno);
  // A link or a file under the folder's name is no pictures' folder: the
  // base's pictures are never looked for elsewhere.
  if (!S_ISDIR(st.st_mode)) return Status::Ok();
  folder = true;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(kPicturesFolder), ::closedir);
  if (!dir) return PosixError(kPicturesFolder, errno);
  std::vector<std::string> names;
  // errno is cleared so that a failed readdir can be told apart from the end of the listing.
  errno = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (IsPictureName(name) && !IsTemporaryName(name)) names.emplace_back(name);
  }
  if (errno != 0) return PosixError(kPicturesFolder, errno);
  // Sorting gives a stable order whatever order the directory returns.
  std::sort(names.begin(), names.end());
  for (std::string& name : names) {
    struct stat file;
    const std::string path = PicturePath(name);
    // Each name is looked at again: a file gone since the listing is skipped, and links and other
    // non-regular files are passed over.
    if (::lstat(path.c_str(), &file) != 0) {
      if (errno == ENOENT) continue;  // gone since the listing
      return PosixError(path, errno);
    }
    if (!S_ISREG(file.st_mode)) continue;
    FileStamp stamp;
    if (Status s = StampOf(path, stamp); !s.ok()) return s;
    files.push_back(PictureFile{std::move(name), stamp});
  }
  return Status::Ok();
}

bool PicturePrecedes(std::string_view stem, std::string_view a, std::string_view b) {
  const auto rank = [&](std::string_view name) {
    // An exact stem match ranks first, then the ending in kEndings order; byte order breaks ties.
    // With stem "Кот", "Кот.png" precedes "кот.jpg".
    return std::pair{StemOf(name) != stem, EndingOf(name)};
  };
  if (rank(a) != rank(b)) return rank(a) < rank(b);
  return a < b;
}

PictureMatch MatchPictures(const std::vector<ObjectRecord>& objects,
                           const std::vector<PictureFile>& files) {
  PictureMatch match;
  std::multimap<std::string, std::size_t> by_key;
  // Several files may share one key, so a multimap keeps all of them.
  for (std::size_t i = 0; i < files.size(); ++i) by_key.emplace(PictureKey(StemOf(files[i].name)), i);
  std::vector<bool> used(files.size(), false);
  for (const ObjectRecord& object : objects) {
    const std::string stem = PictureStem(object.Name().Text());
    std::vector<std::size_t> found;
    const auto [first, last] = by_key.equal_range(PictureKey(stem));
    for (auto it = first; it != last; ++it) {
      found.push_back(it->second);
      // Two objects whose names fold to one key both get the file; used only keeps it out of
      // unmatched.
      used[it->second] = true;
    }
    std::sort(found.begin(), found.end(), [&](std::size_t a, std::size_t b) {
      return PicturePrecedes(stem, files[a].name, files[b].name);
    });
    // of_object runs parallel to objects, index for index.
    match.of_object.push_back(std::move(found));
  }
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!used[i]) match.unmatched.push_back(i);
  return match;
}

Status ReadPicture(std::string_view name, std::string& bytes) {
  bytes.clear();
  const std::string path = PicturePath(name);
  UniqueFd fd;
  if (Status s = OpenRegular(path, O_RDONLY, 0, fd); !s.ok()) return s;
  // A file the size already tells too large is not read at all.
  std::int64_t size = 0;
  if (Status s = FileSize(fd.get(), size, path); !s.ok()) return s;
  // The size is checked first; ReadToEnd's own limit still covers a file that grows after the
  // check.
  if (size > static_cast<std::int64_t>(kMaxPictureBytes)) return Status::Layer(path, kTooLarge);
  if (Status s = ReadToEnd(fd.get(), bytes, path, kMaxPictureBytes); !s.ok()) return s;
  // A failing close is returned rather than treated as success.
  return fd.Close(path);
}

}  // namespace storage
