/*
 * Reads and writes text files of registration data as "key: value" lines in windows-1251. The
 * writers build a list of lines, and writeLines encodes it with CRLF endings, refusing the whole
 * file if any line has a character outside the page. The reader checks the raw bytes and decodes
 * them into X5Attributes, which finds keys case-insensitively at line starts. readRegParams then
 * fills a copy of the record, which replaces the caller's only when every attribute was read.
 * X5FileName builds the file names from the date, document type, factory code and serial.
 */
#include "X5File.h"

#include "EightBitCodePage.h"
#include "FeroxError.h"
#include "TextFiles.h"

#include <QFile>

namespace Enrolla {
namespace {

// A registration-parameter file is a page of text; anything much larger is not one.
constexpr qsizetype MaxX5FileSize = 64 * 1024;

// This rule goes under the first line of the parameter and result files; the archive-closing file
// uses 37 characters.
const QString Rule36 = QString(36, u'=');

QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
QString bit(std::uint32_t bits, int number) { return flag((bits >> number) & 1); }
QString dateTimeText(const QDateTime& value) { return value.toString(u"dd.MM.yyyy hh:mm:ss"); }

// Writes the lowest set bit among 0 to 5 as its number, the inverse of taxSystemOf: a set of 6
// (bits 1 and 2) gives "1". Higher bits are ignored, and an empty set gives an empty value.
QString lowestTaxSystem(std::uint8_t bits) {
  for (int number = 0; number <= 5; ++number)
    if ((bits >> number) & 1) return QString::number(number);
  return {};
}

void writeLines(const QStringList& lines, const QString& fileName) {
  const EightBitCodePage& codePage = EightBitCodePage::windows1251();
  QByteArray bytes;
  for (const QString& line : lines) {
    // All lines are checked and encoded before saveBytes runs, so a refused line leaves no file
    // written.
    if (!codePage.fits(line))
      throw FeroxError(
          QStringLiteral("Строка \"%1\" содержит символы вне кодовой страницы windows-1251")
              .arg(line));
    bytes += codePage.encode(line) + "\r\n";
  }
  saveBytes(fileName, bytes);
}

// The file's lines with each line's upper-cased form for the key lookup.
class X5Attributes {
 public:
  explicit X5Attributes(QByteArrayView bytes) {
    // The size is checked on the raw bytes. ReadX5RegParams reads one byte past the limit, so an
    // oversized file reaches this throw without being read whole.
    if (bytes.size() > MaxX5FileSize)
      throw FeroxError(
          QStringLiteral("Файл параметров слишком велик (более %1 байт)").arg(MaxX5FileSize));
    // A NUL byte marks a file that is not text.
    if (bytes.contains('\0'))
      throw FeroxError(QStringLiteral("Файл параметров не является текстовым файлом"));
    const QString text = EightBitCodePage::windows1251().decode(bytes);
    // Splitting on LF and dropping a trailing CR accepts both LF and CRLF endings.
    for (QString line : text.split(u'\n')) {
      if (line.endsWith(u'\r')) line.chop(1);
      lines_ << line;
      // The upper-cased copies are made once here, so each lookup compares prefixes without
      // converting every line again.
      upper_ << line.toUpper();
    }
  }

  QString text(const QString& key) const {
    // The upper-cased key plus a colon must start the line, so "Порт" matches "Порт: …" but not a
    // line whose key only begins with it. The first matching line wins.
    const QString wanted = key.toUpper() + u':';
    for (qsizetype i = 0; i < lines_.size(); ++i) {
      if (!upper_[i].startsWith(wanted)) continue;
      // The value starts after the first colon, which is the one ending the key, with a single
      // leading blank dropped: "Порт: 7779" gives "7779".
      QString value = lines_[i].mid(lines_[i].indexOf(u':') + 1);
      if (value.startsWith(u' ')) value.remove(0, 1);
      return value;
    }
    throw FeroxError(QStringLiteral("Не найден атрибут файла: ") + key);
  }

  std::int32_t integer(const QString& key) const {
    const QString value = text(key);
    bool ok = false;
    // Blanks are trimmed and the number is read in base 10; an empty or non-numeric value, or one
    // beyond int, throws.
    const int number = value.trimmed().toInt(&ok, 10);
    if (!ok)
      throw FeroxError(
          QStringLiteral("Некорректное значение атрибута файла\"%1\": %2").arg(key, value));
    return number;
  }

  // Only "1" after trimming is true; "0", any other text and an empty value are false, while a
  // missing key throws.
  bool flag(const QString& key) const { return text(key).trimmed() == u"1"; }

 private:
  QStringList lines_;
  QStringList upper_;
};

struct FlagBit {
  const char16_t* key;
  int bit;
};

// Each listed key must be present, and its flag sets the bit paired with it, whatever the order of
// the list.
std::uint8_t bitsOf(const X5Attributes& file, std::initializer_list<FlagBit> flags) {
  std::uint8_t bits = 0;
  for (const FlagBit& entry : flags)
    if (file.flag(QString::fromUtf16(entry.key))) bits |= std::uint8_t(1u << entry.bit);
  return bits;
}

std::uint8_t taxSystemOf(const X5Attributes& file) {
  const std::int32_t number = file.integer(QStringLiteral("системы налогообложения"));
  if (number < 0 || number > 5)
    throw FeroxError(QStringLiteral("Некорректная система налогообложения: %1").arg(number));
  // The single number 0 to 5 becomes a one-bit set: 2 gives 4.
  return std::uint8_t(1u << number);
}

// The extended modes the file's signs stand for; without them the record would keep
// "not set", which would switch every extended mode on.
std::uint8_t workModeExOf(const TRegParams& params) {
  std::uint8_t bits = 0;
  if (params.ExciseSign) bits |= 1u << 0;
  if (params.GameSign) bits |= 1u << 1;
  if (params.LotterySign) bits |= 1u << 2;
  if (params.PrinterInAutomat) bits |= 1u << 3;
  return bits;
}

// Any missing or malformed attribute throws out of here with the record half filled, which is why
// ParseX5RegParams works on a copy.
void readRegParams(const X5Attributes& file, TRegParams& params) {
  params.User = file.text(QStringLiteral("наименование пользователя"));
  params.Address = file.text(QStringLiteral("Адрес"));
  params.INN = file.text(QStringLiteral("ИНН пользователя"));
  params.RNM = file.text(QStringLiteral("рег. номер ККТ"));
  params.TaxSystem = taxSystemOf(file);
  params.Agent = bitsOf(file, {{u"Признак банковского агента", 0},
                               {u"Признак банковского субагента", 1},
                               {u"признак платежного агента", 2},
                               {u"Признак платежного субагента", 3}});
  params.WorkMode = bitsOf(file, {{u"автономный режим", 1},
                                  {u"признак АС БСО", 4},
                                  {u"признак шифрования", 0},
                                  {u"автоматический режим", 2},
                                  {u"признак услуги", 3},
                                  {u"признак расчетов в интернете", 5}});
  params.LotterySign = file.flag(QStringLiteral("признак лотереи"));
  params.DeliveryTradeSign = file.flag(QStringLiteral("признак развозной торговли"));
  params.ExciseSign = file.flag(QStringLiteral("признак продажи подакцизных товаров"));
  params.GameSign = file.flag(QStringLiteral("признак проведения игр"));
  params.PayTerminalSign = file.flag(QStringLiteral("признак платежный терминал"));
  params.PrinterInAutomat = file.flag(QStringLiteral("признак установки принтера в автомате"));
  // This must follow the four sign reads it derives from.
  params.WorkModeEx = workModeExOf(params);
  params.PayPlace = file.text(QStringLiteral("место расчетов"));
  params.OFDName = file.text(QStringLiteral("наименование ОФД"));
  params.OFDINN = file.text(QStringLiteral("ИНН ОФД"));
  params.OFDServer = file.text(QStringLiteral("Сервер ОФД"));
  // The port is read as any integer; its range is not checked here.
  params.OFDPort = file.integer(QStringLiteral("Порт"));
}

}  // namespace

QStringList X5KKTParamsLines(const TX5KKTParamsRec& params) {
  return {QStringLiteral("Параметры ФР"),
          Rule36,
          QStringLiteral("Код завода: ") + params.FactoryCode,
          QStringLiteral("зав. номер ККТ: ") + params.KKTSerial,
          QStringLiteral("Модель ККТ: ") + params.KKTModel,
          QStringLiteral("зав. номер ФН: ") + params.FNSerial,
          QStringLiteral("Модель ФН: ") + params.FNModel,
          QStringLiteral("Версия модели: ") + params.KKTModelNumber,
          QStringLiteral("Номер автомата: ") + params.AutomatNumber,
          QStringLiteral("Производитель: Vortan")};
}

QStringList X5RegResultLines(const TRegParams& p) {
  QStringList lines{QStringLiteral("Отчёт о регистрации"),
                    Rule36,
                    QStringLiteral("наименование пользователя: ") + p.User,
                    QStringLiteral("адрес: ") + p.Address,
                    QStringLiteral("ИНН пользователя: ") + p.INN,
                    QStringLiteral("рег. номер ККТ: ") + p.RNM,
                    QStringLiteral("зав. номер ККТ: ") + p.KKTSerial,
                    QStringLiteral("системы налогообложения: ") + lowestTaxSystem(p.TaxSystem),
                    QStringLiteral("признак лотереи: ") + flag(p.LotterySign),
                    QStringLiteral("признак проведения игр: ") + flag(p.GameSign),
                    QStringLiteral("признак банковского агента: ") + bit(p.Agent, 0),
                    QStringLiteral("признак банковского субагента: ") + bit(p.Agent, 1),
                    QStringLiteral("признак платежного агента: ") + bit(p.Agent, 2),
                    QStringLiteral("признак платежного субагента: ") + bit(p.Agent, 3),
                    QStringLiteral("признак развозной торговли: ") + flag(p.DeliveryTradeSign),
                    QStringLiteral("признак платежный терминал: ") + flag(p.PayTerminalSign),
                    QStringLiteral("признак продажи подакцизных товаров: ") + flag(p.ExciseSign),
                    QStringLiteral("Тип документа: ") + QString::number(p.DocType),
                    QStringLiteral("автономный режим: ") + bit(p.WorkMode, 1),
                    QStringLiteral("признак услуги: ") + bit(p.WorkMode, 3),
                    QStringLiteral("признак шифрования: ") + bit(p.WorkMode, 0),
                    QStringLiteral("признак расчетов в интернете: ") + bit(p.WorkMode, 5),
                    QStringLiteral("автоматический режим: ") + bit(p.WorkMode, 2),
                    QStringLiteral("номер автомата: ") + p.AutomatNumber,
                    QStringLiteral("ИНН ОФД: ") + p.OFDINN};
  // The reason code is written when NewFN is set or FirstTime is clear.
  if (p.NewFN || !p.FirstTime)
    lines << QStringLiteral("Код причины перерегистрации: ") + QString::number(p.ReasonCode);
  // Among these lines, the format code is written under both format keys.
  lines << QStringLiteral("признак установки принтера в автомате: ") + flag(p.PrinterInAutomat)
        << QStringLiteral("признак АС БСО: ") + bit(p.WorkMode, 4)
        << QStringLiteral("место расчетов: ") + p.PayPlace
        << QStringLiteral("адрес сайта ФНС: ") + p.TaxOfficeURL
        << QStringLiteral("адрес электронной почты отправителя чека: ") + p.SenderEmail
        << QStringLiteral("наименование ОФД: ") + p.OFDName
        << QStringLiteral("версия ККТ: ") + p.VersionKKT
        << QStringLiteral("версия ФФД ККТ: ") + QString::number(p.FFD)
        << QStringLiteral("версия ФФД: ") + QString::number(p.FFD)
        << QStringLiteral("зав. номер ФН: ") + p.FNSerial
        << QStringLiteral("дата, время: ") + dateTimeText(p.DateTime)
        << QStringLiteral("порядковый номер ФД: ") + QString::number(p.DocNumber)
        << QStringLiteral("ФП документа: ") + p.FiscalSign
        << QStringLiteral("кассир: ") + p.Cashier;
  return lines;
}

QStringList X5CloseFNLines(const TX5CloseFNRec& p) {
  return {QStringLiteral("Отчёт о закрытии архива"),
          QString(37, u'='),
          QStringLiteral("Тип документа: 3"),
          QStringLiteral("наименование пользователя: ") + p.UserName,
          QStringLiteral("адрес: ") + p.Address,
          QStringLiteral("место расчетов: ") + p.PayPlace,
          QStringLiteral("ИНН пользователя: ") + p.INN,
          QStringLiteral("рег. номер ККТ: ") + p.RNM,
          QStringLiteral("зав. номер ККТ: ") + p.KKTSerial,
          QStringLiteral("версия ФФД: ") + QString::number(p.FFD),
          QStringLiteral("номер смены: ") + QString::number(p.SessionNumber),
          QStringLiteral("кассир: ") + p.Cashier,
          QStringLiteral("ИНН кассира: ") + p.CashierINN,
          QStringLiteral("зав. номер ФН: ") + p.FNSerial,
          QStringLiteral("дата, время: ") + dateTimeText(p.DateTime),
          QStringLiteral("порядковый номер ФД: ") + QString::number(p.DocNumber),
          QStringLiteral("ФП документа: ") + p.FiscalSign};
}

// Each writer throws FeroxError from writeLines when a line does not fit the page.
void WriteX5KKTParams(const TX5KKTParamsRec& params, const QString& fileName) {
  writeLines(X5KKTParamsLines(params), fileName);
}

void WriteX5RegResult(const TRegParams& params, const QString& fileName) {
  writeLines(X5RegResultLines(params), fileName);
}

void WriteX5CloseFN(const TX5CloseFNRec& params, const QString& fileName) {
  writeLines(X5CloseFNLines(params), fileName);
}

void ParseX5RegParams(QByteArrayView bytes, TRegParams& params) {
  // Parsing into a copy leaves params untouched when reading throws.
  TRegParams read = params;
  readRegParams(X5Attributes(bytes), read);
  params = read;
}

void ReadX5RegParams(const QString& fileName, TRegParams& params) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw FeroxError(
        QStringLiteral("Не удалось открыть файл \"%1\": %2").arg(fileName, file.errorString()));
  const QByteArray bytes = file.read(MaxX5FileSize + 1);
  ParseX5RegParams(bytes, params);
}

QString X5FileName(X5DocType docType, const QString& serial, const QString& factoryCode,
                   const QDate& date) {
  // The factory code and serial are refused if they contain a slash or a backslash, or if they are
  // "." or "..", so each stays one part of the name.
  for (const QString& part : {factoryCode, serial})
    if (part.contains(u'/') || part.contains(u'\\') || part == u".." || part == u".")
      throw FeroxError(
          QStringLiteral("Код завода и заводской номер не могут содержать символы / и \\: \"%1\"")
              .arg(part));
  // The name takes the form date_type_factory_serial.txt, with the type padded to two digits, so
  // type 3 becomes "03". The two-argument arg fills %3 and %4.
  return QStringLiteral("%1_%2_%3_%4.txt")
      .arg(date.toString(u"yyyyMMdd"))
      .arg(int(docType), 2, 10, QChar(u'0'))
      .arg(factoryCode, serial);
}

}  // namespace Enrolla
