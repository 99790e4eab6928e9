/*
 * Checks the fixed text tables of the printer types: fiscal storage error texts, document type
 * names under two numberings and the key update result text. It also checks which of these texts
 * pass through the page translator.
 */
#include "PageTexts.h"
#include "PrinterTypes.h"

#include <gtest/gtest.h>

namespace {

struct CodeCase {
  int code;
  const char* text;
};

TEST(PrinterTypes, FiscalStorageErrorTexts) {
  const CodeCase cases[] = {
      {1, "Неизвестная команда, неверный формат посылки или неизвестные параметры"},
      {14, "Количество позиций в документе превысило допустимый предел"},
      {15, "Неизвестный код ошибки"},
      {33, "Нет связи с ФН. Фатальная ошибка !!!"},
      {172, "В реквизите 2007 содержится КМ, который ранее не проверялся в ФН"},
      {0, "Неизвестный код ошибки"},
      {-1, "Неизвестный код ошибки"},
      {255, "Неизвестный код ошибки"},
  };
  // Codes missing from the table fall back to the unknown-code text. These include the gap at 15,
  // 0, negatives and 255.
  for (const CodeCase& c : cases)
    EXPECT_EQ(GetFNErrorDescription(c.code), QString::fromUtf8(c.text)) << c.code;
}

TEST(PrinterTypes, DocumentTypesOfTheTwoNumberings) {
  // In the numbering of FNFindDocumentTypeToStr, 4 and 41 share one name and 8 is unknown.
  const CodeCase found[] = {
      {0, "Нет открытого документа"},   {4, "Бланк строгой отчетности"},
      {41, "Бланк строгой отчетности"}, {21, "Отчет о текущем состоянии расчетов"},
      {31, "Кассовый чек коррекции"},   {8, "Неизвестный тип документа"},
  };
  for (const CodeCase& c : found)
    EXPECT_EQ(FNFindDocumentTypeToStr(c.code), QString::fromUtf8(c.text)) << c.code;

  // FNStatusDocumentTypeToStr numbers differently: 4 is a receipt, 41 is unknown.
  const CodeCase status[] = {
      {4, "Кассовый чек"},
      {8, "Отчет о закрытии смены"},
      {18, "Отчет об изменении параметров регистрации в связи с заменой ФН"},
      {23, "Отчет о текущем состоянии расчетов"},
      {3, "Неизвестный тип документа"},
      {41, "Неизвестный тип документа"},
  };
  for (const CodeCase& c : status)
    EXPECT_EQ(FNStatusDocumentTypeToStr(c.code), QString::fromUtf8(c.text)) << c.code;
}

TEST(PrinterTypes, KeyUpdateText) {
  struct Case {
    int resultCode;
    int status;
    const char* text;
  };
  // For result 0, the count is status >> 2 and the low two bits pick the notice. 0x14 gives 5 and
  // no notice, 0x15 gives 5 and "not performed", and 0x16 adds the support line. 0x03 gives count
  // 0 and, like bit value 2, the support line.
  const Case cases[] = {
      {0, 0x14, "ОБНОВЛЕНО КЛЮЧЕЙ: 5, ОШИБОК НЕТ"},
      {0, 0x15, "ОБНОВЛЕНО КЛЮЧЕЙ: 5, ОШИБОК НЕТ\nОбновление ключей проверки не выполнено."},
      {0, 0x16,
       "ОБНОВЛЕНО КЛЮЧЕЙ: 5, ОШИБОК НЕТ\nОбновление ключей проверки не выполнено. Обратитесь в "
       "службу технической поддержки"},
      {0, 0x03,
       "ОБНОВЛЕНО КЛЮЧЕЙ: 0, ОШИБОК НЕТ\nОбновление ключей проверки не выполнено. Обратитесь в "
       "службу технической поддержки"},
      {254, 0, "Обновление не требуется"},
      {255, 0x01, "НЕТ СВЯЗИ\nОбновление ключей проверки не выполнено."},
      {35, 0, "Ошибка сервиса обновления ключей проверки кодов маркировки"},
      {15, 0, "Неизвестный код ошибки"},
  };
  // Result codes 254, 255 and 35 have texts of their own, while 15 falls back to the unknown-code
  // text.
  for (const Case& c : cases)
    EXPECT_EQ(GetUpdateKeysResult(c.resultCode, c.status), QString::fromUtf8(c.text))
        << c.resultCode << " " << c.status;
  // The count sits above the two flag bits, whatever the sign bit says.
  EXPECT_EQ(GetKeysCount(std::int32_t(0x80000000)), 0x20000000);
}

TEST(PrinterTypes, DocumentTypesAndKeyTextsFollowTheInterfaceLanguage) {
  // The translator is global state, so it is reset at the end to keep other tests untranslated.
  PageTexts::setTranslator([](const QString& text) { return "EN " + text; });
  EXPECT_EQ(FNFindDocumentTypeToStr(3), QStringLiteral("EN Кассовый чек"));
  EXPECT_EQ(FNStatusDocumentTypeToStr(99), QStringLiteral("EN Неизвестный тип документа"));
  EXPECT_EQ(GetUpdateKeysResult(254, 0), QStringLiteral("EN Обновление не требуется"));
  // The same text for code 3 stays fixed in GetFNErrorDescription but is translated when
  // GetUpdateKeysResult returns it.
  EXPECT_EQ(GetFNErrorDescription(3), QStringLiteral("Отказ ФН")) << "fixed texts";
  EXPECT_EQ(GetUpdateKeysResult(3, 0), QStringLiteral("EN Отказ ФН")) << "translated where shown";
  // An empty translator restores the Russian texts, as the next check shows.
  PageTexts::setTranslator({});
  EXPECT_EQ(FNFindDocumentTypeToStr(3), QStringLiteral("Кассовый чек"));
}

}  // namespace
