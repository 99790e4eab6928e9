/*
 * Formats the font figures that GetFontMetrics returns as aligned lines for the font page, with
 * each label translated.
 */
#include "FontMetricLines.h"

#include "PageTexts.h"

namespace {

constexpr int LabelWidth = 24;

QString label(const char16_t* text) { return PageTexts::translate(QString::fromUtf16(text)); }

}  // namespace

QString fontMetricLine(const QString& label, int value) {
  // leftJustified pads to 24 but does not cut a longer label, which then pushes its value to the
  // right.
  return u' ' + label.leftJustified(LabelWidth) + QStringLiteral(": ") + QString::number(value);
}

QStringList fontMetricLines(const FontMetrics& metrics, bool withFontCount) {
  QStringList lines{fontMetricLine(label(u"Ширина печати в точках"), metrics.printWidth),
                    fontMetricLine(label(u"Ширина символа в точках"), metrics.charWidth),
                    fontMetricLine(label(u"Высота символа в точках"), metrics.charHeight)};
  if (withFontCount) lines << fontMetricLine(label(u"Количество шрифтов"), metrics.fontCount);
  // The guard avoids dividing by zero. For example, a width of 576 and a character width of 12
  // give 48 characters.
  if (metrics.charWidth > 0)
    lines << fontMetricLine(label(u"Символов в строке"), metrics.printWidth / metrics.charWidth);
  return lines;
}
