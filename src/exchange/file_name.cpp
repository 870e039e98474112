#include "exchange/file_name.h"

#include <algorithm>
#include <array>

namespace exchange {
namespace {

bool Refused(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20) return true;
  constexpr std::string_view kRefused = "<>:\"/\\|?*#%";
  return kRefused.find(c) != std::string_view::npos;
}

// Windows opens the device, not a file, under these names, whatever the
// ending after them.
bool DeviceName(const std::string& stem) {
  std::string upper = stem;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kDevices.begin(), kDevices.end(), upper) != kDevices.end()) return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

std::string PortableFileName(std::string_view stem, std::string_view suffix) {
  std::string name;
  name.reserve(stem.size() + suffix.size() + 1);
  for (char c : stem) name += Refused(c) ? '_' : c;
  for (auto i = name.size(); i > 0 && (name[i - 1] == '.' || name[i - 1] == ' '); --i) name[i - 1] = '_';
  if (name.empty() || DeviceName(name)) name += '_';
  name += suffix;
  return name;
}

}  // namespace exchange
