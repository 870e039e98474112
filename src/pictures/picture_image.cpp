/*
 * Turns picture bytes into images and back into the JPEG a base or the web page keeps. Decode is
 * the single gate: it checks the format from the contents, then the size and pixel count, and only
 * then decodes, shrinking to `max_side`. Files flow PrepareFileForBase → PrepareForBase(bytes) →
 * Decode at kStoredSide → PrepareForBase(image) → EncodeJpeg. The resulting JPEG is decoded once
 * more, so the caller sees what the base will show. Stored pictures flow LoadObjectPictures →
 * LoadStoredPicture → Decode. ForPage re-encodes the loaded images smaller.
 */
#include "pictures/picture_image.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <fcntl.h>

#include "storage/picture_files.h"
#include "storage/posix_file.h"

namespace pictures {
namespace {

QString Translated(const char* text) { return QCoreApplication::translate("Pictures", text); }

// Qt's own cap on one image's memory, for every reader of this program.
void LimitAllocations() {
  // The static initialiser runs the lambda once, so the global limit is set on the first decode.
  static const bool set = [] {
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    return true;
  }();
  (void)set;
}

QSize FittedSize(const QSize& size, int max_side) {
  // Unchanged when no limit is given or the picture already fits. Otherwise it is shrunk with its
  // aspect kept and never below 1×1. Example: 2048×1536 with 1024 becomes 1024×768.
  if (max_side <= 0 || (size.width() <= max_side && size.height() <= max_side)) return size;
  return size.scaled(max_side, max_side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

}  // namespace

Decoded Decode(const QByteArray& bytes, const QString& name, int max_side) {
  LimitAllocations();
  Decoded out;
  // QBuffer needs a non-const array, hence the copy.
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(true);
  // Reads only the header, so a file that is not one of the three formats is refused before any
  // pixel is decoded.
  const QByteArray format = reader.format();
  if (format != "jpeg" && format != "png" && format != "webp") {
    out.error =
        Translated(QT_TRANSLATE_NOOP("Pictures",
                                     "«%1»: это не картинка JPEG, PNG или WebP (или файл повреждён)"))
            .arg(name);
    return out;
  }
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) {
    out.error =
        Translated(QT_TRANSLATE_NOOP("Pictures", "«%1»: картинка повреждена, её размер не прочитать"))
            .arg(name);
    return out;
  }
  // Multiplied in long long so that two large int sides cannot overflow before the comparison.
  if (static_cast<long long>(size.width()) * size.height() > kMaxPixels) {
    out.error =
        Translated(QT_TRANSLATE_NOOP("Pictures",
                                     "«%1»: картинка слишком велика (%2×%3 точек, больше %4 миллионов): "
                                     "уменьшите её в графическом редакторе"))
            .arg(name)
            .arg(size.width())
            .arg(size.height())
            .arg(kMaxPixels / 1'000'000);
    return out;
  }
  // A JPEG decodes straight at a fraction of its size; the others are
  // scaled after decoding.
  const QSize scaled = FittedSize(size, max_side);
  if (scaled != size) reader.setScaledSize(scaled);
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    out.error =
        Translated(QT_TRANSLATE_NOOP("Pictures", "«%1»: картинка повреждена и не прочитана")).arg(name);
    return out;
  }
  // The orientation turns the picture after the reader scaled it.
  out.image = Fitted(image, max_side);
  return out;
}

QImage Fitted(const QImage& image, int max_side) {
  const QSize size = FittedSize(image.size(), max_side);
  if (size == image.size()) return image;
  return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QByteArray EncodeJpeg(const QImage& image, int quality) {
  // Drawing onto an opaque white RGB32 canvas flattens any alpha. The painter's scope closes
  // before writing, so painting is finished first.
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  {
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  // An empty array signals failure; PrepareForBase treats it as an error.
  if (!writer.write(flat)) return QByteArray();
  return bytes;
}

Prepared PrepareForBase(const QImage& image) {
  Prepared out;
  if (image.isNull()) {
    out.error = Translated(QT_TRANSLATE_NOOP("Pictures", "В буфере обмена нет картинки"));
    return out;
  }
  // Applies the same pixel cap as Decode, because a clipboard image reaches here without passing
  // through Decode.
  if (static_cast<long long>(image.width()) * image.height() > kMaxPixels) {
    out.error = Translated(QT_TRANSLATE_NOOP("Pictures", "Картинка слишком велика (%1×%2 точек)"))
                    .arg(image.width())
                    .arg(image.height());
    return out;
  }
  out.jpeg = EncodeJpeg(Fitted(image, kStoredSide), kStoredQuality);
  if (out.jpeg.isEmpty()) {
    out.error = Translated(QT_TRANSLATE_NOOP("Pictures", "Картинку не удалось записать как JPEG"));
    return out;
  }
  // What the base will hold, as it will be read back.
  out.image = Decode(out.jpeg, QString()).image;
  return out;
}

Prepared PrepareForBase(const QByteArray& bytes, const QString& name) {
  // Decoding at kStoredSide lets a large source shrink while it is read, rather than at full size
  // first.
  const Decoded decoded = Decode(bytes, name, kStoredSide);
  if (!decoded.ok()) {
    Prepared out;
    out.error = decoded.error;
    return out;
  }
  return PrepareForBase(decoded.image);
}

Prepared PrepareFileForBase(const QString& path) {
  Prepared out;
  const QFileInfo info(path);
  // Empty when the path cannot be resolved, for example a missing file; the given path is then
  // opened, so the error comes from OpenRegular.
  const QString target = info.canonicalFilePath();
  const std::string native = QFile::encodeName(target.isEmpty() ? path : target).toStdString();
  storage::UniqueFd fd;
  std::string bytes;
  std::int64_t size = 0;
  storage::Status s = storage::OpenRegular(native, O_RDONLY, 0, fd);
  if (s.ok()) s = storage::FileSize(fd.get(), size, native);
  // The size is checked before reading, so an oversized file is refused without reading any of it.
  // ReadToEnd is capped at the same limit.
  if (s.ok() && size > static_cast<std::int64_t>(storage::kMaxPictureBytes)) {
    out.error =
        Translated(QT_TRANSLATE_NOOP("Pictures", "«%1»: файл больше %2 МБ — это не картинка для базы"))
            .arg(path)
            .arg(storage::kMaxPictureBytes >> 20);
    return out;
  }
  if (s.ok()) s = storage::ReadToEnd(fd.get(), bytes, native, storage::kMaxPictureBytes);
  if (!s.ok()) {
    // Each storage step runs only while the previous one succeeded, so this reports the first
    // failure.
    out.error = Translated(QT_TRANSLATE_NOOP("Pictures", "«%1»: файл не прочитан: %2"))
                    .arg(path, QString::fromStdString(s.Reason()));
    return out;
  }
  return PrepareForBase(QByteArray::fromStdString(bytes), path);
}

bool ObjectPictures::Any() const {
  return std::any_of(images.begin(), images.end(), [](const QImage& image) { return !image.isNull(); });
}

Decoded LoadStoredPicture(const std::string& name, int max_side) {
  const QString shown = QString::fromStdString(storage::PicturePath(name));
  std::string bytes;
  if (const storage::Status s = storage::ReadPicture(name, bytes); !s.ok()) {
    Decoded out;
    out.error =
        s.IsTooLarge()
            ? Translated(QT_TRANSLATE_NOOP("Pictures", "«%1»: файл больше %2 МБ, картинка не прочитана"))
                  .arg(shown)
                  .arg(storage::kMaxPictureBytes >> 20)
            : QString::fromStdString(s.ToString());
    return out;
  }
  return Decode(QByteArray::fromStdString(bytes), shown, max_side);
}

ObjectPictures LoadObjectPictures(const storage::BaseSnapshot& base, int max_side) {
  ObjectPictures out;
  // Both vectors match the object count, so an object's picture and its problem share its index.
  out.images.resize(base.objects.size());
  out.problem_of.resize(base.objects.size());
  // A failure in the pictures listing is reported, yet the pictures that did match are still
  // loaded.
  if (!base.pictures_failure.ok())
    out.problems << QString::fromStdString(base.pictures_failure.ToString());
  const storage::PictureMatch match = storage::MatchPictures(base.objects, base.pictures);
  for (std::size_t i = 0; i < base.objects.size(); ++i) {
    if (match.of_object[i].empty()) continue;
    // Only the first picture matched to an object is loaded.
    Decoded decoded = LoadStoredPicture(base.pictures[match.of_object[i].front()].name, max_side);
    if (!decoded.ok()) {
      out.problem_of[i] = decoded.error;
      out.problems << decoded.error;
      continue;
    }
    out.images[i] = std::move(decoded.image);
  }
  return out;
}

exchange::PagePictures ForPage(const std::vector<QImage>& images) {
  exchange::PagePictures out(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    // A null image leaves its page entry default-constructed.
    if (images[i].isNull()) continue;
    const QImage fitted = Fitted(images[i], kPageSide);
    out[i].jpeg = EncodeJpeg(fitted, kPageQuality).toStdString();
    out[i].width = fitted.width();
    out[i].height = fitted.height();
  }
  return out;
}

}  // namespace pictures
