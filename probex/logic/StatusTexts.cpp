/*
 * Turns the driver's raw numbers into the texts the status reports show. Each Russian text goes
 * through PageTexts::translate, while the port names "RS-232" and "USB vCOM" stay as written. The
 * key update texts share updatedKeyCount, and sknoStatusLines uses ReportWriter::yesNoText so its
 * marks match the other reports.
 */
#include "StatusTexts.h"

#include "PageTexts.h"
#include "PrinterTypes.h"
#include "ReportWriter.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>

namespace StatusTexts {
namespace {

// Lower-case hexadecimal, at least the given number of digits, as "%.4x" writes it.
QString hexDigits(std::int32_t value, int digits) {
  // The unsigned cast makes a negative value show its 32-bit pattern. With 4 digits, -1 gives
  // "ffffffff", which is never cut, and 10 gives "000a".
  return QString::number(std::uint32_t(value), 16).rightJustified(digits, QLatin1Char('0'));
}

// In the interface's language: the status pages report these texts.
QString text(const char16_t* russian) { return PageTexts::translate(QString::fromUtf16(russian)); }

}  // namespace

QString serialNumberText(const QString& serialNumber) {
  return serialNumber.isEmpty() ? text(u"не введен") : serialNumber;
}

QString innText(const QString& inn) { return inn.isEmpty() ? text(u"не задан") : inn; }

QString connectionInterfaceText(std::int32_t portNumber) {
  switch (portNumber) {
    case 0:
      return QStringLiteral("RS-232");
    case 1:
      return QStringLiteral("USB vCOM");
    case 2:
      return text(u"TCP сокет (RNDIS, Ethernet, WI-FI, ppp)");
    case 3:
      return text(u"I2C (Основная плата)");
    default:
      return text(u"неизвестный тип");
  }
}

QString lastFMRecordTypeText(std::int32_t recordType) {
  return recordType == 0 ? text(u"Фиск./активиз. ЭКЛЗ") : text(u"Сменный итог");
}

QString flagsText(std::int32_t flags, int digits) {
  return QStringLiteral("%1h, %2").arg(hexDigits(flags, digits)).arg(flags);
}

// Status 6 (binary 110) gives 1.
std::int32_t updatedKeyCount(std::int32_t status) { return status >> 2; }

QString keyUpdateResultText(std::int32_t resultCode, std::int32_t status) {
  switch (resultCode) {
    case 0:
      return text(u"ОБНОВЛЕНО КЛЮЧЕЙ: %1, ОШИБОК НЕТ").arg(updatedKeyCount(status));
    case 254:
      return text(u"Обновление не производилось, потому что не требуется");
    case 255:
      return text(u"Нет связи с сервером АС ОКП");
    default:
      // Every other code is described as a fiscal storage error through GetFNErrorDescription.
      return PageTexts::translate(GetFNErrorDescription(resultCode));
  }
}

QString keyUpdateStatusText(std::int32_t status) {
  // The urgent bit is tested first, so status 3, with both bits set, reads as urgent.
  if (status & 0x02) return text(u"Требуется срочное обновление");
  if (status & 0x01) return text(u"Требуется обновление");
  return {};
}

QStringList sknoStatusLines(std::int32_t status) {
  static const std::array<const char16_t*, 12> bitTexts = {
      u"Занят",
      u"СКЗИ",
      u"Соединение с сервером",
      u"Запрет обслуживания по окончанию сертификата СКЗИ",
      u"Запрет обслуживания по не переданным суточным (сменным) отчетам (Z-отчетам)",
      u"Запрет обслуживания по переполнению памяти СКНО",
      u"Идентификация прошла успешно",
      u"Смена открыта",
      u"Не завершена процедура по переданному документу",
      u"Наличие в памяти СКНО не переданных документов",
      u"Превышен максимальный размер электронного кассового документа",
      u"СКНО исправно",
  };
  QStringList lines{text(u"Статус СКНО: %1h").arg(hexDigits(status, 4))};
  // Bit i selects the i-th text, counting up from bit 0, and bits 12 and above are not shown. For
  // status 0x0801 the heading reads "0801h", and only "Занят" and "СКНО исправно" are marked yes.
  for (std::size_t bit = 0; bit < bitTexts.size(); ++bit)
    lines << text(bitTexts[bit]) + QStringLiteral(": ") +
                 ReportWriter::yesNoText(status & (1 << bit));
  return lines;
}

QString shortDateText(const QDateTime& value) {
  return QLocale().toString(value.date(), QLocale::ShortFormat);
}

QString timeText(const QDateTime& value) {
  // The locale's long time form carries seconds and, in some locales, a zone name; a
  // register's clock has no zone, so the name is left out.
  static const QRegularExpression zone(QStringLiteral("\\s*t+"));
  // For a long format such as "HH:mm:ss t", the pattern removes the blank and the t, leaving
  // "HH:mm:ss". Trimmed then drops any blank left at either end.
  QString format = QLocale().timeFormat(QLocale::LongFormat);
  format.remove(zone);
  return QLocale().toString(value.time(), format.trimmed());
}

}  // namespace StatusTexts
