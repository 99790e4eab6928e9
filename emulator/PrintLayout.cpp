/*
 * Pure string functions: every entry point splits text on CR LF, CR or LF through one shared
 * expression and lays out each paragraph on its own, with widths counted in QChars. atWords is the
 * building block that labelled and centred reuse.
 */
#include "PrintLayout.h"

#include <QRegularExpression>

#include <algorithm>

namespace layout {
namespace {

const QRegularExpression& lineBreak() {
  // CR LF is listed first so that a Windows line break counts as one break, not two.
  static const QRegularExpression pattern(QStringLiteral("\\r\\n|\\r|\\n"));
  return pattern;
}

QString flat(const QString& text) {
  QString line = text;
  return line.replace(lineBreak(), QStringLiteral(" "));
}

qsizetype leadingSpaces(const QString& text) {
  qsizetype count = 0;
  while (count < text.size() && text[count] == u' ') ++count;
  return count;
}

QString withoutTrailingSpaces(QString text) {
  while (text.endsWith(u' ')) text.chop(1);
  return text;
}

// One paragraph at words. An indentation deeper than half the line would leave too little
// room for the words: it is kept to half.
QStringList paragraphAtWords(const QString& paragraph, int width) {
  const qsizetype lead = leadingSpaces(paragraph);
  // For example, with width 32 and 20 leading spaces the pad is 16, which leaves room 16 for the
  // words.
  const QString pad(std::min(lead, qsizetype(width / 2)), u' ');
  const qsizetype room = width - pad.size();
  QString rest = paragraph.mid(lead);
  QStringList lines;
  while (rest.size() > room) {
    // A space at index room still leaves the words before it a whole line.
    const qsizetype space = rest.lastIndexOf(u' ', room);
    // When no space is in reach, the word is longer than the line and is cut at room characters.
    const qsizetype end = space > 0 ? space : room;
    lines << pad + withoutTrailingSpaces(rest.left(end));
    rest = rest.mid(end);
    // Spaces at the break are dropped so that the next line does not start with them; the pad
    // alone indents it.
    rest.remove(0, leadingSpaces(rest));
  }
  // An empty or all-space paragraph still yields one line, which is the pad alone.
  if (!rest.isEmpty() || lines.isEmpty()) lines << pad + rest;
  return lines;
}

}  // namespace

QString singleLine(const QString& text, int width) { return flat(text).left(width); }

QStringList wrapped(const QString& text, int width) {
  QStringList lines;
  // A width of 0 or less is treated as 1 so that the loop always advances.
  const qsizetype step = std::max(width, 1);
  for (const QString& paragraph : text.split(lineBreak())) {
    // An empty paragraph adds one empty line, which the loop below would not.
    if (paragraph.isEmpty()) lines << QString();
    for (qsizetype from = 0; from < paragraph.size(); from += step)
      lines << paragraph.mid(from, step);
  }
  return lines;
}

QStringList atWords(const QString& text, int width) {
  QStringList lines;
  for (const QString& paragraph : text.split(lineBreak()))
    lines << paragraphAtWords(paragraph, std::max(width, 1));
  return lines;
}

QStringList labelled(const QString& label, const QString& value, int width) {
  const QString left = flat(label);
  const QString right = flat(value).trimmed();
  if (right.isEmpty()) return atWords(left, width);
  const qsizetype gap = left.isEmpty() ? 0 : 1;
  // For example, width 20, label "TOTAL" and value "100.00": 5+1+6 ≤ 20, so 9 spaces go between
  // them.
  if (left.size() + gap + right.size() <= width)
    return {left + QString(width - left.size() - right.size(), u' ') + right};
  QStringList lines = left.isEmpty() ? QStringList() : atWords(left, width);
  // Lines from atWords are at most width long, so rightJustified only pads them on the left.
  for (const QString& line : atWords(right, width)) lines << line.rightJustified(width, u' ');
  return lines;
}

QStringList centred(const QString& text, int width) {
  QStringList lines;
  for (const QString& set : atWords(text, width)) {
    // The indentation kept by atWords is trimmed before centring; an odd leftover puts the extra
    // space on the right.
    const QString line = set.trimmed();
    lines << QString((width - line.size()) / 2, u' ') + line;
  }
  return lines;
}

QString wide(const QString& line) {
  QString shown;
  shown.reserve(line.size() * 2);
  // A space follows every character but the last: "AB" becomes "A B", three places.
  for (const QChar c : line) shown.append(c).append(u' ');
  if (!shown.isEmpty()) shown.chop(1);
  return shown;
}

}  // namespace layout
