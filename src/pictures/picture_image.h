#pragma once
// The objects' pictures as images. A file is read through Qt's image
// plugins (JPEG, PNG and WebP, told by their contents, never by a file's
// ending), turned as its EXIF orientation says, and refused with a sentence
// naming it when it is damaged, no picture at all, or too large to decode:
// its size is read before any pixel is, and Qt may allocate no more than
// kAllocationLimitMb for one image. A picture stored in a base is at most
// kStoredSide pixels on its longer side, as JPEG; the file it came from is
// only read.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string>
#include <QStringList>
#include <vector>

#include "exchange/html_page.h"
#include "storage/base_snapshot.h"

namespace pictures {

// A picture of more pixels than this is refused before it is decoded (a
// phone's photograph has about 12 million).
inline constexpr long long kMaxPixels = 50'000'000;
inline constexpr int kAllocationLimitMb = 256;
// What a picture added to a base becomes.
inline constexpr int kStoredSide = 1024;
inline constexpr int kStoredQuality = 85;
// What the web page carries of each picture.
inline constexpr int kPageSide = 480;
inline constexpr int kPageQuality = 80;

// An image read, or why not: a sentence that names the file.
struct Decoded {
  QImage image;
  QString error;
  bool ok() const { return error.isEmpty(); }
};

// `bytes` (a file's, or the clipboard's) as an image at most `max_side`
// pixels on its longer side (0: as it is), EXIF orientation applied. `name`
// names the source in the error.
Decoded Decode(const QByteArray& bytes, const QString& name, int max_side = 0);

// The picture file `name` of the working folder's pictures' folder, read
// and decoded as Decode does; the error names the file.
Decoded LoadStoredPicture(const std::string& name, int max_side);

// `image` made to fit `max_side` on its longer side (never made larger).
QImage Fitted(const QImage& image, int max_side);

// `image` as JPEG at `quality`; what is transparent in it lies on white.
QByteArray EncodeJpeg(const QImage& image, int quality);

// A picture as a base stores it: at most kStoredSide, JPEG at
// kStoredQuality. Empty `jpeg` when the source cannot be read (`error`).
struct Prepared {
  QByteArray jpeg;
  QImage image;  // what `jpeg` shows
  QString error;
};
Prepared PrepareForBase(const QByteArray& bytes, const QString& name);
Prepared PrepareForBase(const QImage& image);
// The file at `path` (a link followed) prepared so: only a regular file is
// read (never a FIFO or a device), at most storage::kMaxPictureBytes of it.
Prepared PrepareFileForBase(const QString& path);

// Each object's picture (in the base's file order) as the working folder's
// pictures' folder holds it, fitted to `max_side`; a null image where an
// object has none or its file cannot be read, which `problems` then names.
struct ObjectPictures {
  std::vector<QImage> images;
  QStringList problems;
  // For each object, why its picture cannot be read (empty: it can, or it
  // has none).
  std::vector<QString> problem_of;
  bool Any() const;
};
ObjectPictures LoadObjectPictures(const storage::BaseSnapshot& base, int max_side);

// The images as the web page carries them: each fitted to kPageSide, JPEG
// at kPageQuality (none where the image is null).
exchange::PagePictures ForPage(const std::vector<QImage>& images);

}  // namespace pictures
