// Pictures read through Qt's image plugins: each format told by its
// contents, turned as its EXIF orientation says, scaled for the base and
// the page; and every kind of bad file refused with its name, quickly.

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTest>

#include "pictures/picture_image.h"

namespace {

// A picture whose corners can be told apart after a turn: red top left,
// blue top right, the rest white.
QImage Corners(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.fillRect(0, 0, width / 4, height / 4, Qt::red);
  painter.fillRect(width - width / 4, 0, width / 4, height / 4, Qt::blue);
  return image;
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(95);
  if (!writer.write(image)) qFatal("cannot write %s: %s", format, qPrintable(writer.errorString()));
  return bytes;
}

bool Reddish(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }
bool Bluish(QRgb c) { return qBlue(c) > 180 && qRed(c) < 90 && qGreen(c) < 90; }

// A JPEG with an EXIF block (APP1) that holds only its orientation.
QByteArray WithOrientation(const QByteArray& jpeg, quint16 orientation) {
  QByteArray tiff("MM\0\x2A\0\0\0\x08", 8);           // big-endian, first directory at 8
  tiff += QByteArray("\0\x01", 2);                    // one entry
  tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);  // Orientation, SHORT, 1 value
  tiff += char(orientation >> 8);
  tiff += char(orientation & 0xff);
  tiff += QByteArray(2, '\0');
  tiff += QByteArray(4, '\0');  // no next directory
  const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
  const int length = exif.size() + 2;
  QByteArray app1("\xFF\xE1", 2);
  app1 += char(length >> 8);
  app1 += char(length & 0xff);
  return jpeg.left(2) + app1 + exif + jpeg.mid(2);
}

quint32 Crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray BigEndian(quint32 value) {
  QByteArray out;
  for (int shift = 24; shift >= 0; shift -= 8) out += char((value >> shift) & 0xff);
  return out;
}

QByteArray PngChunk(const QByteArray& type_and_data) {
  return BigEndian(quint32(type_and_data.size() - 4)) + type_and_data + BigEndian(Crc32(type_and_data));
}

// A PNG whose header claims `width`×`height`, followed by a few bytes of
// pixel data: what a reader sees of a huge picture before it decodes it.
QByteArray PngHeader(quint32 width, quint32 height) {
  const QByteArray header =
      QByteArray("IHDR") + BigEndian(width) + BigEndian(height) + QByteArray("\x08\x06\0\0\0", 5);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk(header) +
         PngChunk(QByteArray("IDAT\x78\x9c\x03\0\0\0\0\x01", 12)) + PngChunk("IEND");
}

// A real JPEG whose frame header claims `width`×`height`.
QByteArray JpegClaiming(quint16 width, quint16 height) {
  QByteArray jpeg = Encoded(Corners(16, 16), "jpeg");
  const int sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  if (sof < 0) qFatal("no frame header");
  jpeg[sof + 5] = char(height >> 8);
  jpeg[sof + 6] = char(height & 0xff);
  jpeg[sof + 7] = char(width >> 8);
  jpeg[sof + 8] = char(width & 0xff);
  return jpeg;
}

}  // namespace

class PictureImageTest : public QObject {
  Q_OBJECT

 private slots:
  void EachFormatIsToldByItsContents_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("JPEG") << QByteArray("jpeg");
    QTest::newRow("PNG") << QByteArray("png");
    QTest::newRow("WebP") << QByteArray("webp");
  }
  void EachFormatIsToldByItsContents() {
    QFETCH(QByteArray, format);
    // Whatever the file's name says.
    const auto decoded =
        pictures::Decode(Encoded(Corners(400, 200), format), QStringLiteral("Волк.gif"), 100);
    QVERIFY2(decoded.ok(), qPrintable(decoded.error));
    QCOMPARE(decoded.image.size(), QSize(100, 50));
    QVERIFY(Reddish(decoded.image.pixel(5, 5)));
    QVERIFY(Bluish(decoded.image.pixel(94, 5)));
  }

  // A camera that was held upright writes its picture on its side and says
  // so in EXIF: the picture comes out upright.
  void TheExifOrientationIsApplied() {
    const QByteArray jpeg = Encoded(Corners(400, 200), "jpeg");
    const auto plain = pictures::Decode(WithOrientation(jpeg, 1), QStringLiteral("a.jpg"));
    QVERIFY2(plain.ok(), qPrintable(plain.error));
    QCOMPARE(plain.image.size(), QSize(400, 200));
    // 6: turned a quarter clockwise to be shown.
    const auto turned = pictures::Decode(WithOrientation(jpeg, 6), QStringLiteral("a.jpg"), 100);
    QVERIFY2(turned.ok(), qPrintable(turned.error));
    QCOMPARE(turned.image.size(), QSize(50, 100));
    // The top left corner went to the top right.
    QVERIFY(Reddish(turned.image.pixel(45, 5)));
    QVERIFY(Bluish(turned.image.pixel(45, 94)));
  }

  void BadFilesAreRefusedWithTheirNames_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray jpeg = Encoded(Corners(300, 300), "jpeg");
    const QByteArray png = Encoded(Corners(300, 300), "png");
    QTest::newRow("a text named .jpg")
        << QByteArray("это не картинка, а текст\n") << QStringLiteral("не картинка");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("не картинка");
    QTest::newRow("a GIF") << QByteArray("GIF89a\x01\0\x01\0\0\0\0;", 14)
                           << QStringLiteral("не картинка");
    QTest::newRow("a JPEG cut after its header") << jpeg.left(200) << QStringLiteral("повреждена");
    QTest::newRow("a PNG cut short") << png.left(png.size() / 2) << QStringLiteral("повреждена");
    QTest::newRow("a PNG of 100 megapixels") << PngHeader(10000, 10000) << QStringLiteral("10000×10000");
    QTest::newRow("a JPEG of 4 gigapixels")
        << JpegClaiming(65000, 65000) << QStringLiteral("65000×65000");
    QTest::newRow("a PNG of 60000×60000") << PngHeader(60000, 60000) << QStringLiteral("60000×60000");
  }
  void BadFilesAreRefusedWithTheirNames() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const auto decoded = pictures::Decode(bytes, QStringLiteral("изображения/Волк.jpg"), 1024);
    QVERIFY(!decoded.ok());
    QVERIFY(decoded.image.isNull());
    QVERIFY2(decoded.error.startsWith(QStringLiteral("«изображения/Волк.jpg»: ")),
             qPrintable(decoded.error));
    QVERIFY2(decoded.error.contains(reason), qPrintable(decoded.error));
  }

  // What a base stores: at most 1024 pixels on the longer side, as JPEG,
  // what was transparent on white; the source untouched.
  void AddingScalesAndStoresJpeg() {
    const QByteArray source = Encoded(Corners(3000, 1500), "png");
    const QByteArray copy = source;
    const auto prepared = pictures::PrepareForBase(source, QStringLiteral("Волк.png"));
    QVERIFY2(prepared.error.isEmpty(), qPrintable(prepared.error));
    QCOMPARE(source, copy);
    QVERIFY(prepared.jpeg.startsWith("\xFF\xD8\xFF"));
    QCOMPARE(prepared.image.size(), QSize(1024, 512));
    QCOMPARE(pictures::Decode(prepared.jpeg, QString()).image.size(), QSize(1024, 512));
    // A small picture is not made larger.
    QCOMPARE(pictures::PrepareForBase(Encoded(Corners(80, 60), "webp"), QString()).image.size(),
             QSize(80, 60));

    QImage clear(64, 64, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const auto flat = pictures::PrepareForBase(clear);
    QVERIFY(flat.error.isEmpty());
    QVERIFY(qRed(flat.image.pixel(32, 32)) > 245 && qBlue(flat.image.pixel(32, 32)) > 245);
    QVERIFY(!pictures::PrepareForBase(QImage()).error.isEmpty());
  }

  void ThePageTakesEachPictureAtMost480PixelsAcross() {
    const auto page = pictures::ForPage({Corners(2000, 1000), QImage(), Corners(100, 300)});
    QCOMPARE(page.size(), std::size_t{3});
    QCOMPARE(page[0].width, 480);
    QCOMPARE(page[0].height, 240);
    QVERIFY(page[1].jpeg.empty());
    QCOMPARE(page[2].width, 100);
    const auto back = pictures::Decode(QByteArray::fromStdString(page[0].jpeg), QString());
    QCOMPARE(back.image.size(), QSize(480, 240));
  }
};

QTEST_MAIN(PictureImageTest)
#include "picture_image_test.moc"
