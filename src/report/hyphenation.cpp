/*
 * Finds the hyphenation points of a word with a libhyphen dictionary loaded once, on first use,
 * and kept for the program's life. HyphenationPoints splits the word into runs of letters. Points
 * lower-cases each run and converts it character by character into the dictionary's encoding,
 * recording where each character ends in the bytes. It then maps libhyphen's per-byte marks back
 * to character offsets. A run with any character the encoding lacks, or any break that would
 * change letters, yields no points.
 */
#include "report/hyphenation.h"

#include <hyphen.h>
#include <iconv.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace report {
namespace {

// At least two letters stay before and after any break; both values also serve as the
// compound-word limits.
constexpr int kMinLeft = 2;
constexpr int kMinRight = 2;

struct Dictionary {
  HyphenDict* dict = nullptr;
  iconv_t to_dict = reinterpret_cast<iconv_t>(-1);

  Dictionary() {
    dict = hnj_hyphen_load(KVIRLON_HYPHEN_DICTIONARY);
    if (!dict) return;
    // The dictionary names its own encoding (KOI8-R for Debian's Russian one).
    to_dict = iconv_open(dict->cset, "UTF-8");
    // If the encoding cannot be opened, the dictionary is freed too, so a null `dict` alone means
    // hyphenation is unavailable.
    if (to_dict == reinterpret_cast<iconv_t>(-1)) {
      hnj_hyphen_free(dict);
      dict = nullptr;
    }
  }
  ~Dictionary() {
    if (to_dict != reinterpret_cast<iconv_t>(-1)) iconv_close(to_dict);
    if (dict) hnj_hyphen_free(dict);
  }
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // One character in the dictionary's encoding; empty when it has none.
  std::string Encode(const QString& character) {
    std::string in = character.toUtf8().toStdString();
    std::string out(16, '\0');
    char* src = in.data();
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    // Resets the conversion state so that no shift state left by an earlier character affects this
    // one.
    iconv(to_dict, nullptr, nullptr, nullptr, nullptr);
    if (iconv(to_dict, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) return {};
    out.resize(out.size() - dst_left);
    return out;
  }

  // Points of one run of letters, as offsets within the run.
  std::vector<int> Points(const QString& run) {
    std::string bytes;
    std::vector<std::size_t> last_byte;  // of each character
    const QString lower = run.toLower();
    for (int i = 0; i < lower.size(); ++i) {
      QString character(lower[i]);
      if (lower[i].isHighSurrogate() && i + 1 < lower.size()) character += lower[++i];
      const std::string encoded = Encode(character);
      if (encoded.empty()) return {};  // not a word of this language
      bytes += encoded;
      last_byte.push_back(bytes.size() - 1);
    }
    // A merged surrogate pair, or lower-casing that changed the length, would shift the offsets
    // away from `run`'s positions, so such a run gets no points.
    if (last_byte.size() != static_cast<std::size_t>(run.size())) return {};
    // An odd digit at a character's last byte marks a break after that character. The extra five
    // bytes are padding libhyphen expects.
    std::vector<char> hyphens(bytes.size() + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    std::vector<int> points;
    if (hnj_hyphen_hyphenate3(dict, bytes.data(), static_cast<int>(bytes.size()), hyphens.data(),
                              nullptr, &rep, &pos, &cut, kMinLeft, kMinRight, kMinLeft,
                              kMinRight) == 0) {
      for (std::size_t i = 0; i + 1 < last_byte.size(); ++i)
        if (hyphens[last_byte[i]] & 1) points.push_back(static_cast<int>(i) + 1);
    }
    // A non-standard break (one that changes letters) is not one we draw.
    const bool changes_letters = rep != nullptr;
    if (rep) {
      // libhyphen allocates one replacement entry per byte, so each is freed before the array.
      for (std::size_t i = 0; i < bytes.size(); ++i) std::free(rep[i]);
      std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    if (changes_letters) return {};
    return points;
  }
};

Dictionary& TheDictionary() {
  static Dictionary dictionary;
  return dictionary;
}

}  // namespace

bool HyphenationAvailable() { return TheDictionary().dict != nullptr; }

std::vector<int> HyphenationPoints(const QString& word) {
  Dictionary& dictionary = TheDictionary();
  std::vector<int> points;
  if (!dictionary.dict) return points;
  int start = 0;
  while (start < word.size()) {
    if (!word[start].isLetter()) {
      ++start;
      continue;
    }
    int end = start;
    while (end < word.size() && word[end].isLetter()) ++end;
    // Runs shorter than four letters cannot hold a break with two letters on each side. Example:
    // in "ab-cdef" only "cdef", starting at 3, is looked up, and its point 2 is returned as 5.
    if (end - start >= kMinLeft + kMinRight)
      for (int p : dictionary.Points(word.mid(start, end - start))) points.push_back(start + p);
    start = end;
  }
  return points;
}

}  // namespace report
