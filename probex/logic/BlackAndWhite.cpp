/*
 * Colours are read as packed 0xRRGGBB, with the channels taken by shifts and masks and any higher
 * byte ignored. threshold compares each dot to one mean over the whole picture. neighbourhood
 * compares each dot to its eight neighbours, reading only the source picture and writing a new
 * one, so earlier results never feed later decisions.
 */
#include "BlackAndWhite.h"

namespace black_and_white {
namespace {

int red(quint32 c) { return int((c >> 16) & 0xFF); }
int green(quint32 c) { return int((c >> 8) & 0xFF); }
int blue(quint32 c) { return int(c & 0xFF); }

// At most 3 × 255² = 195075 per dot; the total over the picture is kept as a double.
qint64 squares(quint32 c) {
  return qint64(red(c)) * red(c) + qint64(green(c)) * green(c) + qint64(blue(c)) * blue(c);
}

int sum(quint32 c) { return red(c) + green(c) + blue(c); }

// The nearest of black and white.
quint32 rounded(quint32 c) { return sum(c) < 3 * 128 ? BlackDot : WhiteDot; }

bool darkerThanNeighbours(const RgbPicture& picture, int x, int y) {
  int neighbours = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) neighbours += sum(picture.dot(x + dx, y + dy));
  // Multiplying the centre by 8 avoids dividing the neighbours' sum. A centre sum of 300 against
  // neighbours totalling 2500 gives 2400 < 2500, so black. The caller passes only inner dots, so
  // every neighbour lies inside the picture.
  return 8 * sum(picture.dot(x, y)) < neighbours;
}

}  // namespace

RgbPicture threshold(const RgbPicture& picture) {
  // An empty picture is returned as it is, which also avoids dividing by a zero dot count.
  if (picture.isEmpty()) return picture;
  double total = 0;
  for (const quint32 dot : picture.dots) total += double(squares(dot));
  const double mean = total / double(picture.dots.size());
  RgbPicture result(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      result.setDot(x, y, double(squares(picture.dot(x, y))) < mean ? BlackDot : WhiteDot);
  return result;
}

RgbPicture neighbourhood(const RgbPicture& picture) {
  RgbPicture result(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      // The last-edge test wins, so the corners (0, height-1) and (width-1, 0) become white.
      const bool lastEdge = x == picture.width - 1 || y == picture.height - 1;
      const bool firstEdge = x == 0 || y == 0;
      quint32 colour = WhiteDot;
      if (!lastEdge && firstEdge)
        colour = rounded(picture.dot(x, y));
      else if (!lastEdge)
        colour = darkerThanNeighbours(picture, x, y) ? BlackDot : WhiteDot;
      result.setDot(x, y, colour);
    }
  return result;
}

}  // namespace black_and_white
