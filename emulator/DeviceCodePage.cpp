/*
 * Converts between text and the device's 8-bit code page, Windows-1251, through one shared page
 * object; encode, decode and fits are thin wrappers around it. printable shows a line as the
 * device would print it. withBytesReferenced replaces each "&#N;" reference with the page's
 * character for byte N.
 */
#include "DeviceCodePage.h"

#include "EightBitCodePage.h"

#include <QRegularExpression>

namespace codepage {
namespace {

const EightBitCodePage& page() { return EightBitCodePage::windows1251(); }

}  // namespace

bool fits(const QString& text) { return page().fits(text); }

QString printable(const QString& text) {
  QString shown = text;
  for (QChar& c : shown)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
  return decode(encode(shown));
}

QString withBytesReferenced(const QString& text) {
  static const QRegularExpression reference(QStringLiteral("&#([0-9]{1,3});"));
  QString resolved;
  qsizetype from = 0;
  for (auto match = reference.globalMatch(text); match.hasNext();) {
    const auto found = match.next();
    const int byte = found.captured(1).toInt();
    // A reference above 255 stays in the text as typed, because from is not moved past it:
    // "&#300;" is kept while "&#65;" becomes the page's character for byte 65.
    if (byte > 255) continue;
    resolved += QStringView(text).mid(from, found.capturedStart() - from);
    resolved += decode(QByteArray(1, char(byte)));
    from = found.capturedEnd();
  }
  return resolved + text.mid(from);
}

QByteArray encode(const QString& text) { return page().encode(text); }

QString decode(QByteArrayView bytes) { return page().decode(bytes); }

}  // namespace codepage
