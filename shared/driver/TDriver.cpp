/*
 * Implements TDriver's helpers over the TFerox control and keeps the single process-wide driver
 * object. Model parameter, table and tag calls go to shared helpers with TestProgramPolicy, whose
 * failure handler turns any nonzero result into SilentAbort through Check. Text printing either
 * leaves wrapping to the device or splits the text into lines and chunks that fit the font's
 * width. SendCommand passes raw bytes through the control's hex transfer property. Driver()
 * creates the object lazily under a mutex, and FreeDriver destroys it.
 */
#include "TDriver.h"

#include "AmountText.h"
#include "BusyRetry.h"
#include "DriverErrors.h"
#include "HexText.h"
#include "IntegerText.h"
#include "TableHelpers.h"
#include "TagHelpers.h"

#include <QRegularExpression>

#include <algorithm>
#include <mutex>

namespace {

// Attempt count handed to callWhileBusy for each printed chunk.
constexpr int PrintAttempts = 5;
// Characters per line assumed when the font's character width comes back as 0 or the computed
// width is not positive.
constexpr std::int32_t UnknownFontWidth = 40;

// The policy's failure handler. It ignores the control and aborts through Check, so 0 passes and
// any other code throws.
void abortSilently(TFerox&, std::int32_t resultCode) { TDriver::Check(resultCode); }

// The test program's helpers abort silently, send each tag once, map tables 18 and 19
// only, and set a table read's row and a tag's type first.
constexpr DriverPolicy TestProgramPolicy{abortSilently, false, std::span(ModelTables).first<2>(),
                                         true, true};

// Lines as the driver's text printing sees them: split at CR LF, LF or CR; a final line
// break does not start another line.
QStringList splitLines(const QString& text) {
  // Static so the pattern is compiled once. CR LF is tried first, so "\r\n" counts as one break
  // rather than two.
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = text.split(lineBreak);
  // Only the single trailing empty piece is dropped. "a\nb\n" splits to a, b, "" and ends as a, b,
  // while "a\n\n" keeps a and one blank line. Empty text ends as an empty list.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

void TDriver::Check(std::int32_t resultCode) {
  if (resultCode != 0) throw SilentAbort();
}

DriverValue TDriver::readModelParam(std::int32_t number) {
  return ::readModelParam(*this, TestProgramPolicy, number);
}

std::int32_t TDriver::ReadIntParam(std::int32_t number) {
  return parseInteger(valueToText(readModelParam(number)));
}

bool TDriver::ReadBoolParam(std::int32_t number) { return isTrueFlag(readModelParam(number)); }

bool TDriver::IsModelType2() {
  // Looked up through GetModelID, which reads model parameter 32 from the control on every call.
  static constexpr std::int32_t type2Models[] = {16, 19, 20, 21, 27, 28, 29, 30, 32, 33,
                                                 34, 35, 36, 38, 39, 40, 41, 42, 45, 46};
  return std::ranges::find(type2Models, GetModelID()) != std::end(type2Models);
}

std::int32_t TDriver::CorrectTableNumber(std::int32_t table) {
  return correctTableNumber(*this, TestProgramPolicy, table);
}

std::int32_t TDriver::ReadTableInt(std::int32_t table, std::int32_t row, std::int32_t field) {
  return readTableInt(*this, TestProgramPolicy, {table, row, field});
}

QString TDriver::ReadTableStr(std::int32_t table, std::int32_t row, std::int32_t field) {
  return readTableStr(*this, TestProgramPolicy, {table, row, field});
}

// ReadTableDef and WriteTableInt use the table number as given, unlike the reads above.
std::int32_t TDriver::ReadTableDef(std::int32_t table, std::int32_t row, std::int32_t field,
                                   std::int32_t defaultValue) {
  // Any nonzero code from the read yields defaultValue instead of an exception, so ReadTableDef(t,
  // r, f, 5) returns 5 when the read fails. On success the value is the control's
  // ValueOfFieldInteger left by that read.
  if (tryReadTable(*this, TestProgramPolicy, {table, row, field}, TableNumbering::AsGiven) != 0)
    return defaultValue;
  return ValueOfFieldInteger();
}

void TDriver::WriteTableInt(std::int32_t table, std::int32_t row, std::int32_t field,
                            std::int32_t value) {
  writeTableInt(*this, TestProgramPolicy, {table, row, field}, value, TableNumbering::AsGiven);
}

// The Add and Send helpers differ only in the control method handed to putTag and the wrapper type
// that carries the value's kind.
void TDriver::AddTagByte(std::int32_t tag, std::int32_t value) {
  putTag(*this, TestProgramPolicy, &TFerox::FNAddTag, tag, TagByte{value});
}

void TDriver::AddTagStr(std::int32_t tag, const QString& text) {
  putTag(*this, TestProgramPolicy, &TFerox::FNAddTag, tag, TagString{text});
}

void TDriver::AddTagUnixTime(std::int32_t tag, const QDateTime& value) {
  putTag(*this, TestProgramPolicy, &TFerox::FNAddTag, tag, TagUnixTime{value});
}

void TDriver::AddTagVLN(std::int32_t tag, const QString& text) {
  putTag(*this, TestProgramPolicy, &TFerox::FNAddTag, tag, TagVLN{text});
}

void TDriver::BeginSTLVTag(std::int32_t tag) {
  callTag(*this, TestProgramPolicy, &TFerox::FNBeginSTLVTag, tag);
}

void TDriver::SendSTLVTag(std::int32_t tag) {
  callTag(*this, TestProgramPolicy, &TFerox::FNSendSTLVTag, tag);
}

void TDriver::SendSTLVTagOperation(std::int32_t tag) {
  callTag(*this, TestProgramPolicy, &TFerox::FNSendSTLVTagOperation, tag);
}

void TDriver::SendTagStr(std::int32_t tag, const QString& text) {
  putTag(*this, TestProgramPolicy, &TFerox::FNSendTag, tag, TagString{text});
}

void TDriver::SendTagStrOperation(std::int32_t tag, const QString& text) {
  putTag(*this, TestProgramPolicy, &TFerox::FNSendTagOperation, tag, TagString{text});
}

void TDriver::SendTagUnixTime(std::int32_t tag, const QDateTime& value) {
  putTag(*this, TestProgramPolicy, &TFerox::FNSendTag, tag, TagUnixTime{value});
}

void TDriver::SendTagUnixTimeOperation(std::int32_t tag, const QDateTime& value) {
  putTag(*this, TestProgramPolicy, &TFerox::FNSendTagOperation, tag, TagUnixTime{value});
}

QString TDriver::AmountToStr(Currency amount) { return amountText(amount, PointPosition()); }

std::int32_t TDriver::GetPrintStringWidth(std::int32_t font) {
  // The font query runs under the system administrator's password. The guard below restores the
  // caller's password on every exit, including when Check throws.
  const std::int32_t savedPassword = Password();
  struct PasswordRestore {
    TDriver& driver;
    std::int32_t password;
    ~PasswordRestore() { driver.setPassword(password); }
  } restore{*this, savedPassword};
  setPassword(SysAdminPassword());
  setFontType(font);
  Check(GetFontMetrics());
  const std::int32_t charWidth = CharWidth();
  if (charWidth == 0) return UnknownFontWidth;
  // Integer division: a print width of 576 with characters 12 wide gives 48 characters per line.
  // The font set here stays set afterwards.
  return PrintWidth() / charWidth;
}

void TDriver::PrintText(const QString& text, std::int32_t font) {
  // Font 0 leaves wrapping to the device in one call, with no busy retry.
  if (font == 0) {
    setStringForPrinting(text);
    Check(PrintStringWithWrap());
    return;
  }
  std::int32_t width = GetPrintStringWidth(font);
  // A model that reports no printable width would otherwise never shorten the line.
  if (width <= 0) width = UnknownFontWidth;
  // line is a copy so chunks can be cut off it. The do-while prints every line at least once, so a
  // blank line prints as an empty string. With width 32, a 70-character line goes out as 32, 32
  // and 6 UTF-16 units.
  for (QString line : splitLines(text)) {
    do {
      setStringForPrinting(line.left(width));
      Check(callWhileBusy(
          [&] {
            setFontType(font);
            return PrintStringWithFont();
          },
          PrintAttempts));
      line.remove(0, width);
    } while (!line.isEmpty());
  }
}

std::int32_t TDriver::SendCommand(const QByteArray& command) {
  setBinaryConversion(1);
  setTransferBytes(bytesToHexText(command));
  return ExchangeBytes();
}

std::int32_t TDriver::SendCommand(const QByteArray& command, QByteArray& answer) {
  const std::int32_t result = SendCommand(command);
  // The answer is read back even when the exchange failed, so callers must check the result before
  // trusting it.
  answer = hexTextToBytes(TransferBytes());
  return result;
}

namespace {

std::mutex driverMutex;
std::unique_ptr<TDriver> driverObject;

}  // namespace

TDriver& Driver() {
  const std::lock_guard lock(driverMutex);
  if (!driverObject) {
    try {
      driverObject = std::make_unique<TDriver>();
    } catch (const FeroxError& error) {
      throw DriverCallError(QStringLiteral("Ошибка создания объекта драйвера: ") + error.message());
    } catch (const std::exception& error) {
      throw DriverCallError(QStringLiteral("Ошибка создания объекта драйвера: ") +
                            QString::fromLocal8Bit(error.what()));
    }
  }
  return *driverObject;
}

void FreeDriver() {
  // Declared before the lock, so it is destroyed after the lock is released and the driver's
  // destructor runs outside the mutex.
  std::unique_ptr<TDriver> released;
  const std::lock_guard lock(driverMutex);
  released = std::move(driverObject);
}

bool DriverExists() {
  const std::lock_guard lock(driverMutex);
  return driverObject != nullptr;
}
