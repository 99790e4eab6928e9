#pragma once

#include <QString>
#include <QStringList>

// What GetFontMetrics answers for one font, and the lines the font page lists it in:
// " <label padded to 24>: <value>".
struct FontMetrics {
  int printWidth = 0;
  int charWidth = 0;
  int charHeight = 0;
  int fontCount = 0;
};

QString fontMetricLine(const QString& label, int value);
// Width, character width and height, the font count when asked for, and the characters a
// line holds when the character width is above 0.
QStringList fontMetricLines(const FontMetrics& metrics, bool withFontCount);
