/*
 * Turns the values the fiscal storage pages read into translated texts and report lines. A single
 * value maps through valueText, which picks the text at the value's index, or a fallback for
 * anything negative or past the end. A bit value goes into the report as a heading line with the
 * number, then one yes/no line per bit. The bits come from fixed lists here or from the
 * taxSystems, workModes and extendedWorkModes tables. Every text is Russian UTF-8 passed through
 * PageTexts::translate. The time zone list gives the names for a choice and, by the same index, a
 * hint naming the zone's regions.
 */
#include "FNServiceTexts.h"

#include "ChangeReasons.h"
#include "PageTexts.h"
#include "ReregistrationReasons.h"
#include "TaxSystems.h"
#include "WorkModes.h"

#include <algorithm>

namespace {

// In the interface's language: these texts are what the storage pages report.
QString text(const char* utf8) { return PageTexts::translate(QString::fromUtf8(utf8)); }

// With two texts, value 1 gives the second text, while 2 or −1 gives other.
QString valueText(int value, std::initializer_list<const char*> texts, const char* other) {
  if (value >= 0 && std::size_t(value) < texts.size()) return text(std::data(texts)[value]);
  return text(other);
}

// A list's bits in order.
struct BitList {
  // The list's heading, shown as the label of the line carrying the value.
  const char* heading;
  // A text's place in the list is its bit number, so the first text stands for bit 0.
  std::initializer_list<const char*> bits;
};

const BitList lifeStateBits{
    "Состояние фазы жизни",
    {"Проведена настройка ФН", "Открыт фискальный режим", "Закрыт фискальный режим",
     "Закончена передача фискальных данных в ОФД"}};
const BitList exchangeBits{
    "Статус инф. обмена",
    {"Транспортное соединение установлено", "Есть сообщение для передачи в ОФД",
     "Ожидание ответного сообщения от ОФД", "Есть команда от ОФД",
     "Изменились настройки соединения с ОФД", "Ожидание ответа на команду от ОФД"}};

// Two blanks indent a bit's line under its heading.
QString bitLabel(const QString& russian) {
  return QStringLiteral("  ") + PageTexts::translate(russian);
}

// The heading with the value, then a yes/no line for each of the first `shown` bits of the
// table; the scope of a page shows the bits it knows.
template <class Entry>
void addTableBits(ReportWriter& report, const char* heading, const BitSetTable<Entry>& table,
                  std::uint32_t value, std::size_t shown) {
  report.labelled(text(heading), QString::number(value));
  // shown is capped at the table's size, so a scope asking for more bits than the table has shows
  // all of them and reads no further.
  for (const Entry& entry : table.entries().first(std::min(shown, table.entries().size())))
    report.yesNo(bitLabel(entry.text.toString()), (value & entry.code) != 0);
}

// The caption goes into the list of names; the description and the regions make up the hint.
struct TimeZone {
  const char* caption;
  const char* description;
  const char* regions;
};

// The zones of the place of settlement by the federal law on the calculation of time.
const TimeZone timeZones[] = {
    {"1-я часовая зона (МСК-1, UTC+2)",
     "1-я часовая зона (МСК-1, московское время минус 1 час, UTC+2):", "Калининградская область"},
    {"2-я часовая зона (МСК, UTC+3)", "2-я часовая зона (МСК, московское время, UTC+3):",
     "Республика Адыгея, Республика Дагестан, Республика Ингушетия, Кабардино-Балкарская "
     "Республика, Республика Калмыкия, Карачаево-Черкесская Республика, Республика Карелия, "
     "Республика Коми, Республика Крым, Республика Марий Эл, Республика Мордовия, Республика "
     "Северная Осетия - Алания, Республика Татарстан, Чеченская Республика, Чувашская "
     "Республика, Краснодарский край, Ставропольский край, Архангельская, Белгородская, "
     "Брянская, Владимирская, Волгоградская, Вологодская, Воронежская, Ивановская, "
     "Калужская, Кировская, Костромская, Курская, Ленинградская, Липецкая, Московская, "
     "Мурманская, Нижегородская, Новгородская, Орловская, Пензенская, Псковская, Ростовская, "
     "Рязанская, Смоленская, Тамбовская, Тверская, Тульская, Ярославская области, Москва, "
     "Санкт-Петербург, Севастополь, Ненецкий автономный округ"},
    {"3-я часовая зона (МСК+1, UTC+4)",
     "3-я часовая зона (МСК+1, московское время плюс 1 час, UTC+4):",
     "Удмуртская Республика, Астраханская, Самарская, Саратовская, Ульяновская области"},
    {"4-я часовая зона (МСК+2, UTC+5)",
     "4-я часовая зона (МСК+2, московское время плюс 2 часа, UTC+5):",
     "Республика Башкортостан, Пермский край, Курганская, Оренбургская, Свердловская, "
     "Тюменская, Челябинская области, Ханты-Мансийский автономный округ - Югра, "
     "Ямало-Ненецкий автономный округ"},
    {"5-я часовая зона (МСК+3, UTC+6)",
     "5-я часовая зона (МСК+3, московское время плюс 3 часа, UTC+6):", "Омская область"},
    {"6-я часовая зона (МСК+4, UTC+7)",
     "6-я часовая зона (МСК+4, московское время плюс 4 часа, UTC+7):",
     "Республика Алтай, Республика Тыва, Республика Хакасия, Алтайский край, Красноярский "
     "край, Кемеровская, Новосибирская, Томская области"},
    {"7-я часовая зона (МСК+5, UTC+8)",
     "7-я часовая зона (МСК+5, московское время плюс 5 часов, UTC+8):",
     "Республика Бурятия, Иркутская область"},
    {"8-я часовая зона (МСК+6, UTC+9)",
     "8-я часовая зона (МСК+6, московское время плюс 6 часов, UTC+9):",
     "Республика Саха (Якутия) (часть), Забайкальский край, Амурская область"},
    {"9-я часовая зона (МСК+7, UTC+10)",
     "9-я часовая зона (МСК+7, московское время плюс 7 часов, UTC+10):",
     "Республика Саха (Якутия) (часть), Приморский край, Хабаровский край, Еврейская "
     "автономная область"},
    {"10-я часовая зона (МСК+8, UTC+11)",
     "10-я часовая зона (МСК+8, московское время плюс 8 часов, UTC+11):",
     "Республика Саха (Якутия) (часть), Магаданская, Сахалинская области"},
    {"11-я часовая зона (МСК+9, UTC+12)",
     "11-я часовая зона (МСК+9, московское время плюс 9 часов, UTC+12):",
     "Камчатский край, Чукотский автономный округ"},
};

}  // namespace

QString FNDocumentDataToStr(int value) {
  return valueText(value, {"Нет данных документа", "Получены данные документа"},
                   "Неизвестное значение");
}

QString FNSessionStateToStr(int value) {
  return valueText(value, {"Смена закрыта", "Смена открыта"}, "Неизвестное значение");
}

QString FNVersionTypeToStr(int value) {
  return valueText(value, {"Отладочная версия", "Серийная версия"}, "Неизвестное значение");
}

QString OSUSupportStatusToStr(int value) {
  // 255 is matched before valueText, which would treat it as out of range. Value 1 gives "1, " and
  // the active text, while 7 gives the unknown code text.
  const QString description = value == 255 ? text("ФН не поддерживает ОСУ")
                                           : valueText(value,
                                                       {"ФН поддерживает ОСУ, функция не активна",
                                                        "ФН поддерживает ОСУ, функция активна"},
                                                       "Неизвестный код ответа");
  return QString::number(value) + QStringLiteral(", ") + description;
}

// 0 is a first registration, which states no reason.
QString ReasonCodeToStr(int value) {
  // Any other code missing from reregistrationReasons gives the unknown code text.
  if (value == 0) return {};
  const CodeEntry* reason = reregistrationReasons().find(value);
  return reason ? PageTexts::translate(reason->text.toString()) : text("Неизвестный код");
}

QString OFDErrorToStr(int flag, int code) {
  // A zero flag means no error, whatever the code.
  if (flag == 0) return text("0, Нет ошибок");
  // Codes count from 1, so code − 1 picks the text: code 5 is the wrong CRC text, and codes above
  // 6 fall to the unknown text.
  const QString description =
      code == 0 ? text("Неизвестный код ошибки")
                : valueText(code - 1,
                            {"Неверный фискальный признак", "Неверный формат квитанции",
                             "Неверный номер ФД", "Неверный номер ФН", "Неверный CRC",
                             "Неверный ИНН ОФД"},
                            "Неизвестный код ошибки");
  return QString::number(code) + QStringLiteral(", ") + description;
}

QString MessageStateToStr(int value) {
  return valueText(
      value,
      {"нет активного обмена", "начато чтение уведомления", "ожидание квитанции на уведомление"},
      "неизвестное значение");
}

QString UpdateKeysAnswerToStr(int value) {
  // 254 and 255 are answered before the list, which covers 0 to 2 keys updated.
  switch (value) {
    case 254:
      return text(
          "Ошибка. См. напечатанное.\r\n Либо не поддерживается данной прошивкой,\r\n либо ключи "
          "уже обновлены");
    case 255:
      return text("Нет связи с сервером ОКП");
  }
  return valueText(
      value,
      {"Успешно. 0 ключей обновлено", "Успешно. 1 ключ обновлен", "Успешно. 2 ключа обновлено"},
      "Неизвестный ответ");
}

// Bits outside 0 to 31 read as unset, so the shift count always stays inside the 32-bit value.
bool TestBit(std::uint32_t value, int bit) { return bit >= 0 && bit < 32 && (value >> bit) & 1U; }

void AddFNLifeState(ReportWriter& report, int value) {
  report.separator();
  // The value is shown twice, its low byte as two hex digits with h and then in decimal, so 3
  // reads "03h, 3".
  report.labelled(text(lifeStateBits.heading),
                  QStringLiteral("%1h, %2").arg(value & 0xFF, 2, 16, QLatin1Char('0')).arg(value));
  report.separator();
  // Only bits 0 to 3 have texts; any higher bit shows only in the numbers above.
  for (std::size_t bit = 0; bit < lifeStateBits.bits.size(); ++bit)
    report.labelled(bitLabel(QString::fromUtf8(std::data(lifeStateBits.bits)[bit])),
                    ReportWriter::yesNoText(TestBit(std::uint32_t(value), int(bit))));
  report.separator();
}

void AddTaxSystem(ReportWriter& report, int value) {
  // Every bit in the tax table is listed, whatever the page.
  addTableBits(report, "Код сист. налогообложения", taxSystems(), std::uint32_t(value),
               taxSystems().entries().size());
}

void AddWorkMode(ReportWriter& report, int value, BitListScope scope) {
  // The status scope lists the first 6 work mode bits and any other scope 8, as far as the table
  // has them.
  addTableBits(report, "Режим работы", workModes(), std::uint32_t(value),
               scope == BitListScope::Status ? 6 : 8);
}

void AddWorkModeEx(ReportWriter& report, int value, BitListScope scope) {
  // The status scope lists 4 extended bits and any other scope 8, capped by the table.
  addTableBits(report, "Расширенные признаки работы ККТ", extendedWorkModes(), std::uint32_t(value),
               scope == BitListScope::Status ? 4 : 8);
}

void AddRegistrationReasonCodeEx(ReportWriter& report, std::uint32_t value) {
  report.labelled(text("Код причины изменения сведений о ККТ"), QString::number(value));
  // Each text changeReasonTexts gives for the value becomes a yes line, and nothing else is
  // listed.
  for (const QString& reason : changeReasonTexts(value)) report.yesNo(bitLabel(reason), true);
}

void AddInfoExchangeStatus(ReportWriter& report, const InfoExchangeStatus& exchange) {
  report.separator();
  // The status prints in lower-case hex without padding and then h, so 10 reads "ah".
  report.labelled(text(exchangeBits.heading),
                  QString::number(std::uint32_t(exchange.status), 16) + QLatin1Char('h'));
  report.separator();
  for (std::size_t bit = 0; bit < exchangeBits.bits.size(); ++bit)
    report.yesNo(text(std::data(exchangeBits.bits)[bit]),
                 TestBit(std::uint32_t(exchange.status), int(bit)));
  report.separator();
  // Only a messageState of 1 reads yes; any other value reads no.
  report.yesNo(text("Состояние чтения сообщения"), exchange.messageState == 1);
  report.labelled(text("Количество сообщений для ОФД"), exchange.messageCount);
  report.labelled(text("Номер документа для ОФД первого в очереди"),
                  QString::number(exchange.documentNumber));
  report.labelled(text("Дата и время документа для ОФД первого в очереди"),
                  exchange.documentDateTime);
}

// The names keep the table's order, so an index chosen among them is the index TimeZoneHint takes.
QStringList TimeZoneNames() {
  QStringList names;
  for (const TimeZone& zone : timeZones) names << text(zone.caption);
  return names;
}

QString TimeZoneHint(int index) {
  // An index outside the eleven zones, such as −1, gives the prompt to choose a zone.
  if (index < 0 || index >= int(std::size(timeZones)))
    return text("Выберите часовой пояс, если необходимо");
  const TimeZone& zone = timeZones[index];
  // The description and the regions sit on two lines.
  return text(zone.description) + QLatin1Char('\n') + text(zone.regions);
}
