/*
 * Pins the Russian texts the marking pages show. It covers value-to-text functions with their
 * fallbacks, bit-set functions giving one quoted phrase per line, and the type list on the item
 * code page. It also covers the report lines built from a check's results and the conversions
 * between the typed code field and the bytes the driver takes. Every test compares exact strings,
 * so spacing, padding and punctuation are part of what is checked.
 */
#include "FeroxError.h"
#include "MarkingCodeInput.h"
#include "MarkingCodeReports.h"
#include "MarkingCodeTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TextCase {
  const char* function;
  std::function<QString(int)> toText;
  int value;
  QString text;
};

TEST(MarkingCodeTextsTest, EachValueHasItsTextAndOthersTheirFallback) {
  // Wraps the two-argument MarkingTypeToStr as a one-argument function with its second argument
  // fixed, so it fits TextCase. With 3 the GS1 text gains the КМ-44 suffix; with 7 the suffix is
  // empty.
  const auto typeWithEx = [](int ex) { return [ex](int type) { return MarkingTypeToStr(type, ex); }; };
  // Fallbacks differ by function. Most give "неизвестное значение", MarkingTypeToStr gives
  // "Неизвестный тип", and MarkingTypeexToStr and KMServerErrorCodeToStr give an empty string.
  // Known values need not be contiguous: ReasonErrorToStr knows 5 and 7 but not 6.
  const TextCase cases[] = {
      {"MarkingTypeToStr", typeWithEx(0), 0, "Нераспознанный код"},
      {"MarkingTypeToStr", typeWithEx(0), 17677, "Код EAN-13, UPC-A"},
      {"MarkingTypeToStr", typeWithEx(3), 17485, "Код GS1 Data Matrix: КМ-44"},
      {"MarkingTypeToStr", typeWithEx(7), 17485, "Код GS1 Data Matrix: "},
      {"MarkingTypeToStr", typeWithEx(0), 20238, "ОСУ GTIN ITF14"},
      {"MarkingTypeToStr", typeWithEx(0), 1, "Неизвестный тип"},
      {"MarkingTypeexToStr", MarkingTypeexToStr, 255, "GS-1 без маркировки"},
      {"MarkingTypeexToStr", MarkingTypeexToStr, 4, ""},
      {"CheckItemLocalErrorToStr", CheckItemLocalErrorToStr, 3,
       "Проверка невозможна, так как отсутствуют теги 91 и / или 92 или их формат неверный"},
      {"CheckItemLocalErrorToStr", CheckItemLocalErrorToStr, 5, "неизвестное значение"},
      {"CheckItemLocalErrorToStr", CheckItemLocalErrorToStr, -1, "неизвестное значение"},
      {"MarkingTypeToStr2", MarkingTypeToStr2, 5,
       "КМ со значением кода проверки длиной 4 символа, не подлежащим проверке в ФН"},
      {"MarkingTypeToStr2", MarkingTypeToStr2, 255, "КМ не подлежит проверке"},
      {"MarkingTypeToStr2", MarkingTypeToStr2, 6, "неизвестное значение"},
      {"KMServerErrorCodeToStr", KMServerErrorCodeToStr, 0, "Ошибок нет"},
      {"KMServerErrorCodeToStr", KMServerErrorCodeToStr, 255,
       "Сервер не ответил в течение таймаута или онлайн-проверка не выполнялась"},
      {"KMServerErrorCodeToStr", KMServerErrorCodeToStr, 32, ""},
      {"ReasonErrorToStr", ReasonErrorToStr, 1, "Неверный фискальный признак"},
      {"ReasonErrorToStr", ReasonErrorToStr, 5, "Неверный CRC блока данных"},
      {"ReasonErrorToStr", ReasonErrorToStr, 6, "неизвестное значение"},
      {"ReasonErrorToStr", ReasonErrorToStr, 7, "Неверная длина ответа"},
      {"ReasonErrorToStr", ReasonErrorToStr, 0, "неизвестное значение"},
      {"MCCheckStatusToStr", MCCheckStatusToStr, 4, "получен ответ на запрос о статусе КМ в команде B6h"},
      {"MCCheckStatusToStr", MCCheckStatusToStr, 5, "неизвестное значение"},
      {"MCNotificationStatusToStr", MCNotificationStatusToStr, 1, "начато формирование уведомления о реализации"},
      {"MCNotificationStatusToStr", MCNotificationStatusToStr, 2, "неизвестное значение"},
      {"MCStorageSizeToStr", MCStorageSizeToStr, 3, "более чем 90%"},
      {"MCStorageSizeToStr", MCStorageSizeToStr, 4, "неизвестное значение"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " " + std::to_string(c.value));
    EXPECT_EQ(c.toText(c.value), c.text);
  }
}

// Each line is indented two spaces, quoted, and joined by CR LF.
TEST(MarkingCodeTextsTest, BitSetsGiveOneQuotedPhrasePerLine) {
  const QString checked = "  \"код маркировки проверен фискальным накопителем с использованием ключа проверки КП\"";
  const QString unchecked =
      "  \"код маркировки не может быть проверен фискальным накопителем с использованием ключа проверки КП\"";
  const QString positive =
      "  \"результат проверки КП КМ фискальным накопителем с использованием ключа проверки КП положительный\"";
  const QString negative =
      "  \"результат проверки КП КМ фискальным накопителем с использованием ключа проверки КП отрицательный\"";
  // The two low bits are read separately: bit 0 picks checked or unchecked, bit 1 positive or
  // negative. 0 yields only the first phrase, so 2 gives unchecked followed by positive.
  EXPECT_EQ(CheckItemLocalResultToStr(0), unchecked);
  EXPECT_EQ(CheckItemLocalResultToStr(1), checked + "\r\n" + negative);
  EXPECT_EQ(CheckItemLocalResultToStr(3), checked + "\r\n" + positive);
  EXPECT_EQ(CheckItemLocalResultToStr(2), unchecked + "\r\n" + positive);

  // 0b10101 sets bits 0, 2 and 4, but each of the five bits gets a line whether set or not, so
  // all[1] holds the text for a clear bit 1.
  const QStringList all = KMServerCheckingStatusToStr(0b10101).split("\r\n");
  ASSERT_EQ(all.size(), 5);
  EXPECT_EQ(all[0], "  \"код маркировки проверен\"");
  EXPECT_EQ(all[1], "  \"результат проверки КП КМ отрицательный или код маркировки не был проверен\"");
  EXPECT_EQ(all[2], "  \"проверка статуса ОИСМ выполнена\"");
  EXPECT_EQ(all[4], "  \"результат проверки КП КМ сформирован ККТ, работающей в автономном режиме\"");
}

TEST(MarkingCodeTextsTest, TheItemCodePageListsItsEightTypesWithTheirCodes) {
  QStringList entries;
  // markingTypes also holds entries the page does not list. Only listed ones appear, each as its
  // text with its code in parentheses.
  for (const MarkingTypeInfo& type : markingTypes())
    if (type.listed) entries << markingTypeEntry(type);
  EXPECT_EQ(entries, (QStringList{"Нераспознанный код (0)", "Код EAN-8, UPC-E (17672)", "Код EAN-13, UPC-A (17677)",
                                  "Код ITF-14 (18702)", "Код GS1 Data Matrix (17485)", "Код мехового изделия (21062)",
                                  "Код EGAIS 2.0 PDF14 (50452)", "Код EGAIS 3.0 Data Matrix (50462)"}));
}

TEST(MarkingCodeTextsTest, CheckLinesFollowWhatTheChecksLeft) {
  // A check the server refused. Error code 32 has no text, so its line ends after the comma, and
  // serverCheckingStatus 4 is then reported as the error's reason.
  MarkingCheckValues refused{.localResult = 1, .localError = 0, .markingType2 = 2, .serverErrorCode = 32,
                             .serverCheckingStatus = 4, .serverTlvHex = {}};
  const QStringList sendLines = markingCheckLines(refused, CheckAction::SendBarcode);
  ASSERT_EQ(sendLines.size(), 7);
  EXPECT_EQ(sendLines[0], "Статус локальной проверки    : 1");
  EXPECT_EQ(sendLines[3], "Результат локальной проверки : 0, КМ проверен в ФН");
  EXPECT_EQ(sendLines[5], "Код ответа ФН на команду онлайн-проверки: 32, ");
  EXPECT_EQ(sendLines[6], "Причина ошибки               : 4, Неверный номер ФН");
  // The action only changes label padding: the reason label is two spaces narrower for
  // CheckBarcode.
  EXPECT_EQ(markingCheckLines(refused, CheckAction::CheckBarcode)[6], "Причина ошибки             : 4, Неверный номер ФН");

  MarkingCheckValues answered = refused;
  // A zero error code makes the status read as a check result and grows the report to thirteen
  // lines, ending with the server's TLV hex as given.
  answered.serverErrorCode = 0;
  answered.serverCheckingStatus = 15;
  answered.serverTlvHex = "0C 08 01 00 0F";
  const QStringList lines = markingCheckLines(answered, CheckAction::CheckBarcode);
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[6], "Результат проверки КМ        : 15");
  EXPECT_EQ(lines[12], "Реквизиты ответа сервера     : 0C 08 01 00 0F");

  MarkingCheckValues offline = refused;
  // serverErrorCode -1 drops every server line and leaves five local ones; localResult -1 then
  // leaves nothing at all.
  offline.serverErrorCode = -1;
  EXPECT_EQ(markingCheckLines(offline, CheckAction::CheckBarcode).size(), 5);
  offline.localResult = -1;
  EXPECT_TRUE(markingCheckLines(offline, CheckAction::CheckBarcode).isEmpty());
}

TEST(MarkingCodeTextsTest, TheCodeFieldTextBecomesWhatTheDriverTakes) {
  // CR and LF are dropped wherever they fall, so lines typed into the field join into one code.
  EXPECT_EQ(codeFieldText("0104\r\n6012\n34"), "0104601234");
  // The <0x1D> marker is matched in either letter case and written back in upper case.
  EXPECT_EQ(withGroupSeparators("21AB<0x1D>91<0X1d>92"), QString("21AB\x1D" "91\x1D" "92"));
  EXPECT_EQ(separatorsAsText(QString("21AB\x1D" "91")), "21AB<0x1D>91");

  const struct {
    QString text;
    QByteArray bytes;
  } hex[] = {
      {"01 02 0a", QByteArray("\x01\x02\x0A", 3)},
      {"0102FF", QByteArray("\x01\x02\xFF", 3)},
      {"1 2 f", QByteArray("\x01\x02\x0F", 3)},
      {"", {}},
  };
  // Hex may be spaced pairs, single digits, or a run without spaces read two digits at a time;
  // empty text gives no bytes.
  for (const auto& c : hex) EXPECT_EQ(codeHexBytes(c.text), c.bytes) << c.text.toStdString();
  // A bad digit, an odd-length run or any other separator throws FeroxError rather than returning
  // the bytes read before it.
  for (const QString bad : {"01 0G", "01 02 zz", "012 3x", "01-02"})
    EXPECT_THROW(codeHexBytes(bad), FeroxError) << "no partial code from " << bad.toStdString();
}

}  // namespace
