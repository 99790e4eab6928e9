/*
 * Turns the fiscal storage's numeric codes into texts by looking them up in fixed code-to-text
 * tables, and builds the key update message. textOf searches any table linearly and returns a
 * fallback for an absent code. GetUpdateKeysResult takes the outcome line from updateOutcome and
 * appends a note chosen from the status word's two low bits.
 */
#include "PrinterTypes.h"

#include "PageTexts.h"

#include <algorithm>
#include <iterator>

namespace {

// One table row: a code and its Russian text, stored as UTF-8.
struct CodeText {
  int code;
  const char* text;
};

// The codes have gaps, so the table is searched rather than indexed; a code not listed gets the
// unknown error text.
constexpr CodeText fnErrors[] = {
    {1, "Неизвестная команда, неверный формат посылки или неизвестные параметры"},
    {2, "Другое состояние ФН"},
    {3, "Отказ ФН"},
    {4, "Отказ КС"},
    {5, "Параметры команды не соответствуют сроку жизни ФН"},
    {6, "Архив ФН переполнен"},
    {7, "Неверные дата и/или время"},
    {8, "Нет запрошенных данных"},
    {9, "Некорректное значение параметров команды"},
    {10, "Некорректная команда"},
    {11, "Неразрешенные реквизиты"},
    {12, "Дублирование данных"},
    {13, "Отсутствуют данные, необходимые для корректного учета в ФН"},
    {14, "Количество позиций в документе превысило допустимый предел"},
    {16, "Превышение размеров TLV данных"},
    {17, "Нет транспортного соединения"},
    {18, "Исчерпан ресурс ФН"},
    {20, "Ограничение ресурса ФН"},
    {21, "Исчерпан ресурс Ожидания передачи сообщения"},
    {22, "Продолжительность смены более 24 часов"},
    {23, "Некорректные данные о промежутке времени между фискальными документами"},
    {24, "Некорректный реквизит, переданный ККТ в ФН"},
    {25, "Реквизит не соответствует установкам при регистрации"},
    {32, "Ошибка при обработке ответа в ФН"},
    {33, "Нет связи с ФН. Фатальная ошибка !!!"},
    {35, "Ошибка сервиса обновления ключей проверки кодов маркировки"},
    {36, "Неизвестный ответ сервиса обновления ключей проверки"},
    {48, "ФН не отвечает"},
    {121, "Ошибка часов"},
    {160, "Запрещена работа с маркированным товарами"},
    {161, "Неверная последовательность команд группы Bxh"},
    {162, "Работа с маркированными товарами временно заблокирована"},
    {163, "Переполнена таблица хранения КМ"},
    {170, "В блоке TLV отсутствуют необходимые реквизиты"},
    {172, "В реквизите 2007 содержится КМ, который ранее не проверялся в ФН"},
};

// Document types as a storage search reports them; 4 and 41 share one text. The numbers differ
// from statusDocumentTypes (4 names a different document there), so each caller must use the table
// that matches the command it read.
constexpr CodeText foundDocumentTypes[] = {
    {0, "Нет открытого документа"},
    {1, "Отчет о регистрации"},
    {2, "Отчет об открытии смены"},
    {3, "Кассовый чек"},
    {4, "Бланк строгой отчетности"},
    {41, "Бланк строгой отчетности"},
    {5, "Отчет о закрытии смены"},
    {6, "Отчет о закрытии фискального накопителя"},
    {7, "Подтверждение оператора"},
    {11, "Отчет об изменении параметров регистрации"},
    {21, "Отчет о текущем состоянии расчетов"},
    {31, "Кассовый чек коррекции"},
};

// Document types as the storage's status reports the open document, in their own numbering.
constexpr CodeText statusDocumentTypes[] = {
    {0, "Нет открытого документа"},
    {1, "Отчет о регистрации"},
    {2, "Отчет об открытии смены"},
    {4, "Кассовый чек"},
    {8, "Отчет о закрытии смены"},
    {16, "Отчет о закрытии фискального накопителя"},
    {17, "Бланк строгой отчетности"},
    {18, "Отчет об изменении параметров регистрации в связи с заменой ФН"},
    {19, "Отчет об изменении параметров регистрации"},
    {20, "Кассовый чек коррекции"},
    {21, "Бланк строгой отчетности коррекции"},
    {23, "Отчет о текущем состоянии расчетов"},
};

// The fallback shared by both document type lookups.
constexpr char UnknownDocumentType[] = "Неизвестный тип документа";

template <std::size_t N>
const char* textOf(const CodeText (&table)[N], int code, const char* otherwise) {
  const auto* found = std::find_if(std::begin(table), std::end(table),
                                   [code](const CodeText& entry) { return entry.code == code; });
  return found == std::end(table) ? otherwise : found->text;
}

// Bits 0 and 1 of the key update status: the update was not done; bit 1 asks for support.
constexpr std::int32_t UpdateNotDone = 0x01;
constexpr std::int32_t UpdateNeedsSupport = 0x02;

// The first line of the key update text: 0 gives the count of updated keys, 254 and 255 give fixed
// texts, and any other result gives the storage error text for that code.
QString updateOutcome(std::int32_t resultCode, std::int32_t status) {
  switch (resultCode) {
    case 0:
      // The translated format goes to asprintf, so a translation must keep exactly one %d for the
      // key count.
      return QString::asprintf(
          qUtf8Printable(PageTexts::translate(QStringLiteral("ОБНОВЛЕНО КЛЮЧЕЙ: %d, ОШИБОК НЕТ"))),
          GetKeysCount(status));
    case 254:
      return PageTexts::translate(QStringLiteral("Обновление не требуется"));
    case 255:
      return PageTexts::translate(QStringLiteral("НЕТ СВЯЗИ"));
    default:
      // Translated here, whereas GetFNErrorDescription on its own returns the table text
      // untranslated.
      return PageTexts::translate(GetFNErrorDescription(resultCode));
  }
}

}  // namespace

int GetKeysCount(std::int32_t updateKeysStatus) {
  // The cast to unsigned makes the shift fill with zeros: a status of 0x15 gives 5 keys with bit 0
  // set, and a negative status gives a large positive count instead of a negative one.
  return int(std::uint32_t(updateKeysStatus) >> 2);
}

QString GetUpdateKeysResult(std::int32_t updateKeysResultCode, std::int32_t updateKeysStatus) {
  QString text = updateOutcome(updateKeysResultCode, updateKeysStatus);
  // The support note takes precedence when both bits are set, so at most one second line is added:
  // a status of 3 gives only the support note.
  if (updateKeysStatus & UpdateNeedsSupport)
    text += '\n' + PageTexts::translate(QStringLiteral(
                       "Обновление ключей проверки не выполнено. Обратитесь в службу "
                       "технической поддержки"));
  else if (updateKeysStatus & UpdateNotDone)
    text += '\n' + PageTexts::translate(QStringLiteral("Обновление ключей проверки не выполнено."));
  return text;
}

QString GetFNErrorDescription(int code) {
  return QString::fromUtf8(textOf(fnErrors, code, "Неизвестный код ошибки"));
}

QString FNFindDocumentTypeToStr(int code) {
  return PageTexts::translate(
      QString::fromUtf8(textOf(foundDocumentTypes, code, UnknownDocumentType)));
}

QString FNStatusDocumentTypeToStr(int code) {
  return PageTexts::translate(
      QString::fromUtf8(textOf(statusDocumentTypes, code, UnknownDocumentType)));
}
