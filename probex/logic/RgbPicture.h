#pragma once

#include <QList>

// A picture as the page logic sees it: the RGB colour of each dot (0xRRGGBB), row by
// row. Pages convert their bitmaps to and from it, so that what is computed on the dots
// is tested without a window.
struct RgbPicture {
  int width = 0;
  int height = 0;
  QList<quint32> dots;

  RgbPicture() = default;
  RgbPicture(int w, int h, quint32 colour = 0xFFFFFF) : width(w), height(h), dots(w * h, colour) {}

  quint32 dot(int x, int y) const { return dots[y * width + x] & 0xFFFFFF; }
  void setDot(int x, int y, quint32 colour) { dots[y * width + x] = colour & 0xFFFFFF; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
};

constexpr quint32 BlackDot = 0x000000;
constexpr quint32 WhiteDot = 0xFFFFFF;
