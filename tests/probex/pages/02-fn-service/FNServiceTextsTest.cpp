/*
 * Checks the storage service pages' text helpers value by value: code-to-text decoders, the OFD
 * error text, bit lists written through a ReportWriter, the exchange status block, and the
 * time-zone names and hints. Decoders are driven from a table of function, input and expected
 * text, which includes values outside the known codes. Report helpers run through written(), which
 * collects the lines a helper writes at the storage report widths. Whole lines are therefore
 * compared, padding and yes/no markers included.
 */
#include "FNServiceTexts.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One decoder check: the function, the code passed to it and the exact text expected.
struct TextCase {
  std::function<QString(int)> decode;
  int value;
  const char* expected;
};

TEST(FNServiceTexts, CodesReadAsTheirTexts) {
  // Each decoder gets its known codes plus at least one outside them, such as -1 or the code just
  // past the last known one, and these must give the unknown text. ReasonCodeToStr gives an empty
  // string for 0. The key-update answers also check the noun agreement for 0, 1 and 2 keys.
  const TextCase cases[] = {
      {FNDocumentDataToStr, 0, "Нет данных документа"},
      {FNDocumentDataToStr, 1, "Получены данные документа"},
      {FNDocumentDataToStr, 2, "Неизвестное значение"},
      {FNDocumentDataToStr, -1, "Неизвестное значение"},
      {FNSessionStateToStr, 0, "Смена закрыта"},
      {FNSessionStateToStr, 1, "Смена открыта"},
      {FNSessionStateToStr, 7, "Неизвестное значение"},
      {FNVersionTypeToStr, 0, "Отладочная версия"},
      {FNVersionTypeToStr, 1, "Серийная версия"},
      {FNVersionTypeToStr, 2, "Неизвестное значение"},
      {OSUSupportStatusToStr, 0, "0, ФН поддерживает ОСУ, функция не активна"},
      {OSUSupportStatusToStr, 1, "1, ФН поддерживает ОСУ, функция активна"},
      {OSUSupportStatusToStr, 255, "255, ФН не поддерживает ОСУ"},
      {OSUSupportStatusToStr, 2, "2, Неизвестный код ответа"},
      {ReasonCodeToStr, 0, ""},
      {ReasonCodeToStr, 1, "Замена ФН"},
      {ReasonCodeToStr, 2, "Замена ОФД"},
      {ReasonCodeToStr, 3, "Изменение реквизитов"},
      {ReasonCodeToStr, 4, "Изменение настроек ККТ"},
      {ReasonCodeToStr, 5, "Неизвестный код"},
      {MessageStateToStr, 0, "нет активного обмена"},
      {MessageStateToStr, 1, "начато чтение уведомления"},
      {MessageStateToStr, 2, "ожидание квитанции на уведомление"},
      {MessageStateToStr, 3, "неизвестное значение"},
      {UpdateKeysAnswerToStr, 0, "Успешно. 0 ключей обновлено"},
      {UpdateKeysAnswerToStr, 1, "Успешно. 1 ключ обновлен"},
      {UpdateKeysAnswerToStr, 2, "Успешно. 2 ключа обновлено"},
      {UpdateKeysAnswerToStr, 3, "Неизвестный ответ"},
      {UpdateKeysAnswerToStr, 254,
       "Ошибка. См. напечатанное.\r\n Либо не поддерживается данной прошивкой,\r\n либо ключи "
       "уже обновлены"},
      {UpdateKeysAnswerToStr, 255, "Нет связи с сервером ОКП"},
  };
  for (const TextCase& c : cases) {
    // Names a failing case by its expected text, since one loop covers every decoder.
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.decode(c.value), QString::fromUtf8(c.expected));
  }
}

TEST(FNServiceTexts, OfdErrorsNeedTheFlagAndAKnownCode) {
  // Flag 0 means no error whatever the code. Any other flag, here 1 or 2, decodes the code, and
  // codes 0 and 7 are outside the known ones.
  const struct {
    int flag;
    int code;
    const char* expected;
  } cases[] = {
      {0, 5, "0, Нет ошибок"},
      {1, 0, "0, Неизвестный код ошибки"},
      {1, 1, "1, Неверный фискальный признак"},
      {1, 2, "2, Неверный формат квитанции"},
      {1, 3, "3, Неверный номер ФД"},
      {1, 4, "4, Неверный номер ФН"},
      {1, 5, "5, Неверный CRC"},
      {2, 6, "6, Неверный ИНН ОФД"},
      {1, 7, "7, Неизвестный код ошибки"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OFDErrorToStr(c.flag, c.code), QString::fromUtf8(c.expected));
}

// Runs a writer callback into lines laid out at the storage report widths and returns what it
// wrote.
QStringList written(const std::function<void(ReportWriter&)>& write) {
  ReportLines lines(FNReportWidths);
  write(lines.writer());
  return lines.lines();
}

TEST(FNServiceTexts, BitListsShowAHeadingAndALinePerBit) {
  // Life state 3 has bits 0 and 1 set, so the first two of the four bit lines read yes; rules
  // frame the heading and the block.
  EXPECT_EQ(
      written([](ReportWriter& r) { AddFNLifeState(r, 3); }),
      (QStringList{" ----------------------------------------", " Состояние фазы жизни    : 03h, 3",
                   " ----------------------------------------", "   Проведена настройка ФН: [да]",
                   "   Открыт фискальный режим: [да]", "   Закрыт фискальный режим: [нет]",
                   "   Закончена передача фискальных данных в ОФД: [нет]",
                   " ----------------------------------------"}));
  // 0b100001 is 33, bits 0 and 5, so the first and sixth systems read yes; each bit takes one line
  // after the heading.
  EXPECT_EQ(written([](ReportWriter& r) { AddTaxSystem(r, 0b100001); }),
            (QStringList{" Код сист. налогообложения: 33",
                         "   ОСН                                   : [да]",
                         "   УСН доход                             : [нет]",
                         "   УСН доход минус расход                : [нет]",
                         "   ЕНВД                                  : [нет]",
                         "   ЕСХН                                  : [нет]",
                         "   ПСН                                   : [да]"}));
  // 0xC1 is 193, bits 0, 6 and 7. The status scope lists six modes after the heading and the
  // fiscalization scope eight, whose last line is bit 7, set here.
  const QStringList statusModes =
      written([](ReportWriter& r) { AddWorkMode(r, 0xC1, BitListScope::Status); });
  ASSERT_EQ(statusModes.size(), 7) << "the status page knows six modes";
  EXPECT_EQ(statusModes[0], QStringLiteral(" Режим работы            : 193"));
  EXPECT_EQ(statusModes[1], QStringLiteral("   Шифрование                            : [да]"));
  const QStringList allModes =
      written([](ReportWriter& r) { AddWorkMode(r, 0xC1, BitListScope::Fiscalization); });
  ASSERT_EQ(allModes.size(), 9);
  EXPECT_EQ(allModes[8], QStringLiteral("   Оптовая торговля с организациями и ИП : [да]"));
  // 0x90 sets bits 4 and 7. The status scope gives a heading and four lines, the fiscalization
  // scope a heading and eight, where index 5 is bit 4.
  EXPECT_EQ(written([](ReportWriter& r) { AddWorkModeEx(r, 0x90, BitListScope::Status); }).size(),
            5);
  const QStringList extended =
      written([](ReportWriter& r) { AddWorkModeEx(r, 0x90, BitListScope::Fiscalization); });
  ASSERT_EQ(extended.size(), 9);
  EXPECT_EQ(extended[5], QStringLiteral("   Признак торговли маркиров. товарами (1.2): [да]"));
}

TEST(FNServiceTexts, ChangeReasonsListOnlyTheSetBitsThatCarryAReason) {
  // Bits 0, 25 and 31 make 2147483648 + 33554432 + 1 = 2181038081, which the heading shows
  // unsigned.
  const QStringList lines = written(
      [](ReportWriter& r) { AddRegistrationReasonCodeEx(r, (1U << 0) | (1U << 25) | (1U << 31)); });
  ASSERT_EQ(lines.size(), 3) << "bit 25 carries no reason";
  EXPECT_EQ(lines[0], QStringLiteral(" Код причины изменения сведений о ККТ: 2181038081"));
  // Only bits 0 and 31 get lines, in bit order.
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("   Замена фискального накопителя")));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral(": [да]")));
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral(": [да]")));
}

TEST(FNServiceTexts, TheExchangeStatusShowsItsBitsAndTheFirstDocumentWaiting) {
  // Status 0x1B has bits 0, 1, 3 and 4 set, matching the yes/no lines below. It is shown in
  // lowercase hex with a trailing h, and the largest 32-bit document number is shown whole.
  const QStringList lines = written([](ReportWriter& r) {
    AddInfoExchangeStatus(r, {0x1B, 1, 4, 4294967295U, QStringLiteral("09.03.2026 08:05:03")});
  });
  EXPECT_EQ(lines, (QStringList{
                       " ----------------------------------------",
                       " Статус инф. обмена      : 1bh",
                       " ----------------------------------------",
                       " Транспортное соединение установлено     : [да]",
                       " Есть сообщение для передачи в ОФД       : [да]",
                       " Ожидание ответного сообщения от ОФД     : [нет]",
                       " Есть команда от ОФД                     : [да]",
                       " Изменились настройки соединения с ОФД   : [да]",
                       " Ожидание ответа на команду от ОФД       : [нет]",
                       " ----------------------------------------",
                       " Состояние чтения сообщения              : [да]",
                       " Количество сообщений для ОФД: 4",
                       " Номер документа для ОФД первого в очереди: 4294967295",
                       " Дата и время документа для ОФД первого в очереди: 09.03.2026 08:05:03",
                   }));
}

TEST(FNServiceTexts, ElevenTimeZonesWithTheirRegions) {
  // Eleven zones, index 0 to 10; TimeZoneHint takes the same index.
  const QStringList names = TimeZoneNames();
  ASSERT_EQ(names.size(), 11);
  EXPECT_EQ(names.first(), QStringLiteral("1-я часовая зона (МСК-1, UTC+2)"));
  EXPECT_EQ(names.last(), QStringLiteral("11-я часовая зона (МСК+9, UTC+12)"));
  EXPECT_EQ(TimeZoneHint(0), QStringLiteral("1-я часовая зона (МСК-1, московское время минус 1 "
                                            "час, UTC+2):\nКалининградская область"));
  EXPECT_TRUE(TimeZoneHint(4).startsWith(
      QStringLiteral("5-я часовая зона (МСК+3, московское время плюс 3 часа, UTC+6):\nОмская")));
  // Indexes just outside the range, -1 and 11, give the prompt to choose a zone.
  for (const int none : {-1, 11})
    EXPECT_EQ(TimeZoneHint(none), QStringLiteral("Выберите часовой пояс, если необходимо"));
}

}  // namespace
