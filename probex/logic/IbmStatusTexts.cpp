/*
 * Formats the IBM printer's eight status bytes for the printer page: a plain list of values, or an
 * explanation bit by bit. Bytes are numbered from 1 and stored at index number − 1. explainedBytes
 * has bit texts for bytes 1, 2, 3, 5, 7 and 8 only. ibmStatusExplanation inserts value lines for
 * bytes 4 and 6 just before 5 and 7, so the output stays in byte order.
 */
#include "IbmStatusTexts.h"

#include "PageTexts.h"

namespace {

// The bits of the bytes that have them; the texts are the printer's own, in English.
struct ByteBits {
  int number;
  const char* bits[8];
};

// bits[i] names bit i, where bit 0 is the least significant. The entries must stay in ascending
// byte order for bytes 4 and 6 to be inserted in the right place.
const ByteBits explainedBytes[] = {
    {1,
     {"Command complete", "Cash receipt right home position", "Left home position",
      "Document right home position", "Reserved. Always 0", "Ribbon cover open",
      "Cash receipt print error", "Command reject"}},
    {2,
     {"Document ready", "Document present under the front sensor",
      "Document present under the top sensor", "Reserved. Always equals 1", "Print buffer held",
      "Open throat position", "Buffer empty", "Buffer Full"}},
    {3,
     {"Memory sector is full", "Home error", "Document error",
      "Flash EPROM load error or MCT load error", "Reserved. Always equals 0",
      "User flash storage sector is full", "Firmware error", "Command complete"}},
    {5,
     {"Printer ID Request Address command", "EC Level", "MICR Read", "MCT Read", "User flash read",
      "Reserved. Defaults to 1", "Reserved", "Reserved"}},
    {7,
     {"Station selection low order bit", "Reserved", "Reserved", "Cash drawer status",
      "Print key pressed", "Reserved. Defaults to 1", "Station Selection high order bit",
      "Document feed error"}},
    {8,
     {"Fiscal offline mode", "Fiscal offline mode", "Fiscal offline mode", "Reserved", "Reserved",
      "Reserved", "Reserved", "Reserved"}},
};

// For example, byte 2, bit 0, set, gives "2.0 [x] Document ready".
QString bitLine(int number, int bit, bool set, const char* text) {
  return QStringLiteral("%1.%2 [%3] %4")
      .arg(number)
      .arg(bit)
      .arg(set ? QStringLiteral("x") : QStringLiteral(" "), QString::fromLatin1(text));
}

void addExplainedByte(QStringList& lines, const IbmStatusBytes& bytes, const ByteBits& byte) {
  const int value = bytes[std::size_t(byte.number - 1)];
  // Each explained byte gets a separator, its value line, then eight bit lines.
  lines << ibmSeparator() << ibmStatusByteLine(byte.number, value);
  for (int bit = 0; bit < 8; ++bit)
    lines << bitLine(byte.number, bit, (value >> bit) & 1, byte.bits[bit]);
}

}  // namespace

QString ibmSeparator() { return QString(37, u'-'); }

// For example, byte 1 with value 26 gives "Байт состояния 1: 26 = 0x1ah", with the hex digits in
// lower case and only the label translated.
QString ibmStatusByteLine(int number, int value) {
  return QStringLiteral("%1 %2: %3 = 0x%4h")
      .arg(PageTexts::translate(QStringLiteral("Байт состояния")))
      .arg(number)
      .arg(value)
      .arg(value, 0, 16);
}

QStringList ibmStatusByteLines(const IbmStatusBytes& bytes) {
  QStringList lines{ibmSeparator()};
  for (int number = 1; number <= 8; ++number)
    lines << ibmStatusByteLine(number, bytes[std::size_t(number - 1)]);
  return lines << ibmSeparator();
}

QString ibmFlagLine(bool set, const QString& text) {
  return QStringLiteral("[%1] %2").arg(set ? QStringLiteral("x") : QStringLiteral(" "), text);
}

QStringList ibmStatusExplanation(const IbmStatusBytes& bytes) {
  QStringList lines;
  for (const ByteBits& byte : explainedBytes) {
    // Bytes 4 and 6 have no bit table, so only their values are shown, and byte 6 gets a note on
    // what it holds.
    if (byte.number == 5) lines << ibmSeparator() << ibmStatusByteLine(4, bytes[3]);
    if (byte.number == 7)
      lines << ibmSeparator() << ibmStatusByteLine(6, bytes[5])
            << QStringLiteral("    Contains the current line count");
    addExplainedByte(lines, bytes, byte);
  }
  return lines << ibmSeparator();
}

QString ibmValueLine(const QString& value, const QString& label) {
  // leftJustified does not cut a value longer than ten characters; it only pushes the label right.
  return value.leftJustified(10) + u' ' + label;
}
