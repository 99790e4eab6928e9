#include "DeviceCodePage.h"

#include "EightBitCodePage.h"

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

QByteArray encode(const QString& text) { return page().encode(text); }

QString decode(QByteArrayView bytes) { return page().decode(bytes); }

}  // namespace codepage
