/*
 * Appends `suffix` unchanged; only the stem passes through storage::PortableStem.
 */
#include "exchange/file_name.h"

#include "storage/picture_files.h"

namespace exchange {

std::string PortableFileName(std::string_view stem, std::string_view suffix) {
  return storage::PortableStem(stem) + std::string(suffix);
}

}  // namespace exchange
