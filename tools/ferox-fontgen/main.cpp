// ferox-fontgen: draws the printer font a user loads into the register's font slot 9 from
// a font of this computer and writes it in the register's font file format
// (docs/emulator.md, "Font files"). The build makes the program's small font with it.
//
//   ferox-fontgen <output.spf> [width height [family]]

#include "EightBitCodePage.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>

namespace {

constexpr int GlyphCount = 256;

QByteArray glyphRows(const QImage& image) {
  const int rowBytes = (image.width() + 7) / 8;
  QByteArray rows(rowBytes * image.height(), '\0');
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) rows[y * rowBytes + x / 8] |= char(0x80 >> (x % 8));
  return rows;
}

// Each byte draws as its character in the register's code page; control bytes stay blank.
QByteArray fontFile(int width, int height, const QString& family) {
  QFont font(family);
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(height - 2);
  font.setStyleStrategy(QFont::NoAntialias);
  QByteArray file("FXF1", 4);
  file += char(width);
  file += char(height);
  file += QByteArray(2, '\0');
  for (int byte = 0; byte < GlyphCount; ++byte) {
    QImage glyph(width, height, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    if (byte >= 0x20 && byte != 0x7F) {
      QPainter painter(&glyph);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter,
                       EightBitCodePage::windows1251().decode(QByteArray(1, char(byte))));
    }
    file += glyphRows(glyph);
  }
  return file;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QStringList args = application.arguments();
  if (args.size() != 2 && args.size() != 4 && args.size() != 5) {
    std::fputs("usage: ferox-fontgen <output.spf> [width height [family]]\n", stderr);
    return 2;
  }
  const int width = args.size() > 2 ? args[2].toInt() : 8;
  const int height = args.size() > 2 ? args[3].toInt() : 14;
  if (width < 4 || width > 32 || height < 8 || height > 64) {
    std::fputs("ferox-fontgen: width 4..32 and height 8..64 dots\n", stderr);
    return 2;
  }
  QSaveFile output(args[1]);
  if (!output.open(QIODevice::WriteOnly) ||
      output.write(fontFile(width, height,
                            args.size() > 4 ? args[4] : QStringLiteral("DejaVu Sans Mono"))) < 0 ||
      !output.commit()) {
    std::fprintf(stderr, "ferox-fontgen: %s\n", qPrintable(output.errorString()));
    return 1;
  }
  return 0;
}
