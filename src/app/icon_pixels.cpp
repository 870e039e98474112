// Writes the pixels of a picture as a C++ header, for the program's window
// icon: made from them, the icon needs no image reader at start-up, whose
// first use asks every image format plugin installed what it reads.
//
//   icon_pixels PICTURE HEADER

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_pixels PICTURE HEADER\n");
    return 2;
  }
  QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull()) {
    std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[1]);
    return 1;
  }
  // Bytes in the order R, G, B, A whatever the machine's byte order.
  image = image.convertToFormat(QImage::Format_RGBA8888);
  QByteArray text =
      "// Made by icon_pixels from " + QFileInfo(argv[1]).fileName().toUtf8() + ".\n#pragma once\n\n";
  text += "inline constexpr int kIconWidth = " + QByteArray::number(image.width()) + ";\n";
  text += "inline constexpr int kIconHeight = " + QByteArray::number(image.height()) + ";\n";
  text += "alignas(4) inline constexpr unsigned char kIconPixels[] = {";
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    text += '\n';
    for (int x = 0; x < image.width() * 4; ++x) text += QByteArray::number(line[x]) + ',';
  }
  text += "\n};\n";
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) {
    std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
