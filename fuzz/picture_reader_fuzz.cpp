// Reads arbitrary bytes as an object's picture through Qt's image plugins
// (JPEG, PNG, WebP), as a file beside a base or the clipboard gives them.
// Whatever comes in is refused with a sentence naming the file, or read as
// an image within the size asked for, which a base can then store and read
// back; nothing larger than the limits is ever decoded.

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "pictures/picture_image.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr int kSide = 200;

}  // namespace

// The plugins are found through the application's library paths.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString name = QStringLiteral("изображения/Волк.jpg");
  const pictures::Decoded decoded = pictures::Decode(bytes, name, kSide);
  if (!decoded.ok()) {
    Check(decoded.image.isNull());
    Check(decoded.error.startsWith(QStringLiteral("«изображения/Волк.jpg»: ")));
    return 0;
  }
  Check(!decoded.image.isNull());
  Check(decoded.image.width() <= kSide && decoded.image.height() <= kSide);
  // What a base stores of it reads back as itself.
  const pictures::Prepared prepared = pictures::PrepareForBase(decoded.image);
  Check(prepared.error.isEmpty() && !prepared.jpeg.isEmpty());
  Check(pictures::Decode(prepared.jpeg, name).image.size() == decoded.image.size());
  return 0;
}
