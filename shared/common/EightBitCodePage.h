#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>

// The 8-bit code pages registers speak: windows-1251 for printed text and logs, 866 for
// the texts of fiscal documents. One byte a character, ASCII below 0x80. Nothing is lost
// silently: a character a page lacks is written as '?', never as an invisible control
// character, and a byte a page does not define reads as '?'.
class EightBitCodePage {
 public:
  static const EightBitCodePage& windows1251();
  static const EightBitCodePage& ibm866();

  // A surrogate pair is one character, and so one '?'.
  QByteArray encode(QStringView text) const;
  QString decode(QByteArrayView bytes) const;
  bool contains(QChar character) const;
  bool fits(QStringView text) const;

 private:
  explicit EightBitCodePage(const char* name);

  QString upperHalf_;             // the characters of bytes 0x80 to 0xFF
  QHash<char16_t, char> bytes_;   // and the byte of each of them
};
