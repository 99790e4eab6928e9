/*
 * Maps marking-code values to display texts in three ways. The type table is looked up by code.
 * Index lists go through valueText, where the value's position picks the text and anything else
 * gets the fallback. Bit sets give one quoted phrase line for each bit. The texts are kept as
 * UTF-16 literals and become a QString only when they are asked for.
 */
#include "MarkingCodeTexts.h"

#include "Gs1Parser.h"

#include <algorithm>
#include <initializer_list>

namespace {

QString text(const char16_t* utf16) { return QString::fromUtf16(utf16); }

// The value is an index into the list, and a negative value or one past the end gives `other`; for
// example, MCStorageSizeToStr(3) gives "более чем 90%" and 4 gives the fallback.
QString valueText(int value, std::initializer_list<const char16_t*> texts, const char16_t* other) {
  if (value >= 0 && std::size_t(value) < texts.size()) return text(std::data(texts)[value]);
  return text(other);
}

// markingTypes exposes the entries in this order. The last three are not listed and have empty
// hints.
const MarkingTypeInfo markingTypeTable[] = {
    {UnrecognisedCode, u"Нераспознанный код", u"Массив информации шк товара. Длина до 30 байт", true},
    {Ean8Code, u"Код EAN-8, UPC-E", u"Код товара в кодировке EAN-8 в формате ASCII. 8 цифр", true},
    {Ean13Code, u"Код EAN-13, UPC-A", u"Код товара в кодировке EAN-13 в формате ASCII. 13 цифр", true},
    {Itf14Code, u"Код ITF-14", u"Код товара в кодировке ITF-14 в формате ASCII. 14 цифр", true},
    {Gs1DataMatrixCode, u"Код GS1 Data Matrix", u"Серийный номер (и GTIN)", true},
    {FurCode, u"Код мехового изделия", u"Код мехового изделия. 20 символов (СС-ЦЦЦЦЦЦ-СССССССССС)", true},
    {Egais20Code, u"Код EGAIS 2.0 PDF14", u"Код EGAIS 2.0 в кодировке ASCII. 23 символа (с 9 по 31 из 68)",
     true},
    {Egais30Code, u"Код EGAIS 3.0 Data Matrix", u"Код EGAIS 3.0 в кодировке ASCII. Первые 14 символов из 150",
     true},
    {0x4F08, u"ОСУ EAN-8", u"", false},
    {0x4F0D, u"ОСУ EAN-13", u"", false},
    {0x4F0E, u"ОСУ GTIN ITF14", u"", false},
};

// Each bit of a set has a phrase for set and one for clear.
struct BitPhrases {
  const char16_t* set;
  const char16_t* clear;
};

const BitPhrases serverStatusBits[] = {
    {u"код маркировки проверен", u"код маркировки не был проверен ФН и (или) ОИСМ"},
    {u"результат проверки КП КМ положительный",
     u"результат проверки КП КМ отрицательный или код маркировки не был проверен"},
    {u"проверка статуса ОИСМ выполнена", u"сведения о статусе товара от ОИСМ не получены"},
    {u"от ОИСМ получены сведения, что планируемый статус товара корректен",
     u"от ОИСМ получены сведения, что планируемый статус товара некорректен или сведения о статусе "
     u"товара от ОИСМ не получены"},
    {u"результат проверки КП КМ сформирован ККТ, работающей в автономном режиме",
     u"результат проверки КП КМ и статуса товара сформирован ККТ, работающей в режиме передачи данных"},
};

// The value is cast to unsigned so that shifting a negative value is defined, and index 0 is the
// least significant bit: for 5, bits 0 and 2 are set and bit 1 is clear.
bool bit(int value, int index) { return (std::uint32_t(value) >> index) & 1U; }

QString phraseLine(const char16_t* phrase) { return QStringLiteral("  \"") + text(phrase) + u'"'; }

const QString LineBreak = QStringLiteral("\r\n");

}  // namespace

std::span<const MarkingTypeInfo> markingTypes() { return markingTypeTable; }

QString MarkingTypeexToStr(int typeEx) {
  switch (typeEx) {
    case 0:
      return QStringLiteral("КМ-88");
    case 1:
      return QStringLiteral("Симметричный");
    case 2:
      return QStringLiteral("Табачный");
    case 3:
      return QStringLiteral("КМ-44");
    case 255:
      return QStringLiteral("GS-1 без маркировки");
  }
  return {};
}

QString MarkingTypeToStr(int type, int typeEx) {
  // The table is searched by its code field, and the first matching entry wins.
  const auto found = std::ranges::find(markingTypeTable, type, &MarkingTypeInfo::code);
  if (found == std::end(markingTypeTable)) return QStringLiteral("Неизвестный тип");
  QString name = text(found->name);
  // Only GS1 Data Matrix gets the extended-type suffix; an extended type outside the switch leaves
  // ": " with nothing after it.
  if (type == Gs1DataMatrixCode) name += QStringLiteral(": ") + MarkingTypeexToStr(typeEx);
  return name;
}

QString markingTypeEntry(const MarkingTypeInfo& type) {
  return QStringLiteral("%1 (%2)").arg(text(type.name)).arg(type.code);
}

QString CheckItemLocalResultToStr(int value) {
  // Bit 0 picks the first phrase, either checked or cannot be checked.
  const bool checked = bit(value, 0);
  QString lines = phraseLine(
      checked ? u"код маркировки проверен фискальным накопителем с использованием ключа проверки КП"
              : u"код маркировки не может быть проверен фискальным накопителем с использованием ключа проверки КП");
  // Bit 1 adds the positive line whether or not bit 0 is set, and the negative line appears only
  // when bit 0 is set and bit 1 is clear. So 0 gives one line, while 1, 2 and 3 each give two.
  if (bit(value, 1))
    lines += LineBreak + phraseLine(u"результат проверки КП КМ фискальным накопителем с использованием ключа "
                                    u"проверки КП положительный");
  else if (checked)
    lines += LineBreak + phraseLine(u"результат проверки КП КМ фискальным накопителем с использованием ключа "
                                    u"проверки КП отрицательный");
  return lines;
}

QString KMServerCheckingStatusToStr(int value) {
  QStringList lines;
  // There are always five lines, one for each of bits 0 to 4, and higher bits are ignored; for
  // example, 3 gives the set phrases of bits 0 and 1 and the clear phrases of the other three.
  for (int index = 0; index < int(std::size(serverStatusBits)); ++index)
    lines << phraseLine(bit(value, index) ? serverStatusBits[index].set : serverStatusBits[index].clear);
  return lines.join(LineBreak);
}

QString CheckItemLocalErrorToStr(int value) {
  return valueText(value,
                   {u"КМ проверен в ФН", u"КМ данного типа не подлежит проверке в ФН",
                    u"ФН не содержит ключ проверки кода проверки этого КМ",
                    u"Проверка невозможна, так как отсутствуют теги 91 и / или 92 или их формат неверный",
                    u"Внутренняя ошибка в ФН при проверке этого КМ"},
                   u"неизвестное значение");
}

QString MarkingTypeToStr2(int value) {
  // The value 255 is checked first because it lies outside the index list.
  if (value == 255) return QStringLiteral("КМ не подлежит проверке");
  return valueText(value,
                   {u"Тип КМ не идентифицирован", u"Короткий КМ",
                    u"КМ со значением кода проверки длиной 88 символов, подлежащим проверке в ФН",
                    u"КМ со значением кода проверки длиной 44 символа, не подлежащим проверке в ФН",
                    u"КМ со значением кода проверки длиной 44 символа, подлежащим проверке в ФН",
                    u"КМ со значением кода проверки длиной 4 символа, не подлежащим проверке в ФН"},
                   u"неизвестное значение");
}

QString KMServerErrorCodeToStr(int value) {
  if (value == 0) return QStringLiteral("Ошибок нет");
  if (value == 255) return QStringLiteral("Сервер не ответил в течение таймаута или онлайн-проверка не выполнялась");
  return {};
}

QString ReasonErrorToStr(int value) {
  // Values 1 to 5 and 7 have texts; 6 and any other value get the fallback.
  switch (value) {
    case 1:
      return QStringLiteral("Неверный фискальный признак");
    case 2:
      return QStringLiteral("Неверный формат ответа");
    case 3:
      return QStringLiteral("Неверный номер запроса в ответе");
    case 4:
      return QStringLiteral("Неверный номер ФН");
    case 5:
      return QStringLiteral("Неверный CRC блока данных");
    case 7:
      return QStringLiteral("Неверная длина ответа");
  }
  return QStringLiteral("неизвестное значение");
}

QString MCCheckStatusToStr(int value) {
  return valueText(value,
                   {u"работа с КМ временно заблокирована", u"нет КМ на проверке", u"передан КМ в команде B1h",
                    u"сформирован запрос о статусе КМ в команде B5h",
                    u"получен ответ на запрос о статусе КМ в команде B6h"},
                   u"неизвестное значение");
}

QString MCNotificationStatusToStr(int value) {
  return valueText(value, {u"уведомление о реализации не формируется", u"начато формирование уведомления о реализации"},
                   u"неизвестное значение");
}

QString MCStorageSizeToStr(int value) {
  return valueText(value, {u"менее чем 50%", u"от 50 до 80%", u"от 80 до 90%", u"более чем 90%"},
                   u"неизвестное значение");
}

// The list holds six entries, each text numbered with its status.
QStringList plannedItemStatuses() {
  return {QStringLiteral("1. Штучный товар, реализован"),      QStringLiteral("2. Мерный товар, в стадии реализации"),
          QStringLiteral("3. Штучный товар, возвращен"),       QStringLiteral("4. Часть товара, возвращена"),
          QStringLiteral("5. Штучный товар, в стадии реализации"), QStringLiteral("6. Мерный товар, реализован")};
}
