/*
 * Checks the building blocks of the status report texts. One part is how ReportWriter lays out
 * each kind of line against its widths. The other is the StatusTexts functions that turn flag
 * words, identifiers, codes and status bits into report texts. Two tests install a translator
 * through PageTexts::setTranslator and clear it with an empty one before comparing, so later tests
 * see untranslated texts. They show that labels and fixed texts are translated whole before
 * alignment and before values are inserted, while the values themselves stay as given.
 */
#include "PageTexts.h"
#include "ReportWriter.h"
#include "StatusTexts.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace StatusTexts;

TEST(ReportWriter, WritesEachLineFormAlignedToTheWidths) {
  // The widths here are label 10, yes/no label 14 and separator 6.
  ReportLines lines({10, 14, 6});
  ReportWriter& report = lines.writer();
  report.plain(QStringLiteral("текст"));
  report.labelled(QStringLiteral("Метка"), QStringLiteral("1"));
  // A label exactly as wide as the field gets no padding before the colon.
  report.labelled(QStringLiteral("Ровно10сим"), 2);
  report.labelled(QStringLiteral("Метка длиннее ширины"), QStringLiteral("3"));
  // The third argument replaces the label width for this line only: the label is padded to 6.
  report.labelled(QStringLiteral("Своя"), QStringLiteral("4"), 6);
  report.yesNo(QStringLiteral("Да"), true);
  report.yesNo(QStringLiteral("Нет"), false);
  report.separator();
  report.raw(QStringLiteral("  как есть"));
  report.heading(QStringLiteral("Заголовок:"));
  // Every form except raw gets a one-space indent; raw is written exactly as given.
  EXPECT_EQ(lines.lines(), QStringList({
                               " текст",
                               " Метка     : 1",
                               " Ровно10сим: 2",
                               " Метка длиннее ширины: 3",  // not cut
                               " Своя  : 4",
                               " Да            : [да]",
                               " Нет           : [нет]",
                               " ------",
                               "  как есть",
                               " Заголовок:",
                           }));
}

TEST(ReportWriter, AlignsLabelsInTheInterfaceLanguage) {
  PageTexts::setTranslator([](const QString& russian) {
    if (russian == "Версия ПО") return QStringLiteral("Firmware version");
    if (russian == "[да]") return QStringLiteral("[yes]");
    return russian;
  });
  ReportLines lines({20, 24, 4});
  lines.writer().labelled(QStringLiteral("Версия ПО"), QStringLiteral("Версия ПО"));
  lines.writer().yesNo(QStringLiteral("Денежный ящик открыт"), true);
  PageTexts::setTranslator({});
  // "Firmware version" is 16 characters and is padded to 20, so the translated label is the one
  // that gets aligned. The yes/no word is translated as well.
  EXPECT_EQ(lines.lines(), QStringList({" Firmware version    : Версия ПО",  // values stay
                                        " Денежный ящик открыт    : [yes]"}));
}

TEST(StatusTexts, FlagWordsShowHexadecimalDigitsAndTheDecimalValue) {
  struct Case {
    std::int32_t flags;
    int digits;
    const char* expected;
  };
  // Hex digits are lower case and zero-padded to the given count but never cut, so 0x1234f keeps
  // five digits. The value -1 shows its 32-bit pattern ffffffff in hex and -1 in decimal.
  const Case cases[] = {
      {10, 4, "000ah, 10"}, {0, 4, "0000h, 0"}, {0x1234f, 4, "1234fh, 74575"},
      {0xab, 2, "abh, 171"},  {5, 2, "05h, 5"},   {-1, 2, "ffffffffh, -1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(flagsText(c.flags, c.digits), QString::fromUtf8(c.expected)) << c.flags;
}

TEST(StatusTexts, EmptyIdentifiersAndCodesHaveTheirTexts) {
  EXPECT_EQ(serialNumberText(QString()), "не введен");
  EXPECT_EQ(serialNumberText("0012345678"), "0012345678");
  EXPECT_EQ(innText(QString()), "не задан");
  EXPECT_EQ(innText("7701234567"), "7701234567");

  // Port numbers 0 to 3 have names; any other number, negative included, gets the unknown-type
  // text.
  const std::pair<std::int32_t, const char*> interfaces[] = {
      {0, "RS-232"},
      {1, "USB vCOM"},
      {2, "TCP сокет (RNDIS, Ethernet, WI-FI, ppp)"},
      {3, "I2C (Основная плата)"},
      {4, "неизвестный тип"},
      {-1, "неизвестный тип"},
  };
  for (const auto& [port, text] : interfaces)
    EXPECT_EQ(connectionInterfaceText(port), QString::fromUtf8(text)) << port;

  EXPECT_EQ(lastFMRecordTypeText(0), "Фиск./активиз. ЭКЛЗ");
  EXPECT_EQ(lastFMRecordTypeText(1), "Сменный итог");
}

TEST(StatusTexts, KeyUpdateTextsFollowTheResultCodeAndTheStatusBits) {
  struct Case {
    std::int32_t resultCode;
    std::int32_t status;
    const char* result;
    const char* statusText;
  };
  // The low two status bits choose the status text: 1 means an update is needed, and 2 or 3 mean
  // it is urgent. For result 0, the bits above those two are the key count, so 5<<2 reports 5
  // keys.
  const Case cases[] = {
      {0, 5 << 2, "ОБНОВЛЕНО КЛЮЧЕЙ: 5, ОШИБОК НЕТ", ""},
      {254, 1, "Обновление не производилось, потому что не требуется", "Требуется обновление"},
      {255, 2, "Нет связи с сервером АС ОКП", "Требуется срочное обновление"},
      {255, 3, "Нет связи с сервером АС ОКП", "Требуется срочное обновление"},
      {3, 0, "Отказ ФН", ""},
      {15, 0, "Неизвестный код ошибки", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyUpdateResultText(c.resultCode, c.status), QString::fromUtf8(c.result))
        << c.resultCode;
    EXPECT_EQ(keyUpdateStatusText(c.status), QString::fromUtf8(c.statusText)) << c.status;
  }
  // 0x1f shifted right by two is 7.
  EXPECT_EQ(updatedKeyCount(0x1f), 7);
}

TEST(StatusTexts, TaxMonitoringStatusHasOneLinePerBit) {
  // This word has bits 0 and 11 set, which is 0x0801.
  const QStringList lines = sknoStatusLines(0b1000'0000'0001);
  // The first line holds the word in four hex digits, then one line follows per bit for bits 0 to
  // 11. So lines[1] is bit 0 and lines[12] is bit 11.
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[0], "Статус СКНО: 0801h");
  EXPECT_EQ(lines[1], "Занят: [да]");
  EXPECT_EQ(lines[2], "СКЗИ: [нет]");
  EXPECT_EQ(lines[12], "СКНО исправно: [да]");
}

// The texts go through the catalogue whole, before their values are put in; the values
// themselves (a serial number, a count) stay as they are.
TEST(StatusTexts, FollowTheInterfaceLanguage) {
  PageTexts::setTranslator([](const QString& russian) { return "EN " + russian; });
  // Not every text passes through the catalogue. The name for port 0 comes back unchanged while
  // the name for port 2 is translated, and the label and the yes word of a status line are
  // translated separately.
  const std::pair<QString, const char*> cases[] = {
      {serialNumberText({}), "EN не введен"},
      {serialNumberText(QStringLiteral("0012")), "0012"},
      {connectionInterfaceText(2), "EN TCP сокет (RNDIS, Ethernet, WI-FI, ppp)"},
      {connectionInterfaceText(0), "RS-232"},
      {lastFMRecordTypeText(1), "EN Сменный итог"},
      {keyUpdateResultText(0, 5 << 2), "EN ОБНОВЛЕНО КЛЮЧЕЙ: 5, ОШИБОК НЕТ"},
      {keyUpdateResultText(3, 0), "EN Отказ ФН"},
      {keyUpdateStatusText(2), "EN Требуется срочное обновление"},
      {sknoStatusLines(0x0801)[0], "EN Статус СКНО: 0801h"},
      {sknoStatusLines(0x0801)[1], "EN Занят: EN [да]"},
  };
  // The translator is cleared before comparing, because every text in the table was already built
  // while it was set.
  PageTexts::setTranslator({});
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, QString::fromUtf8(expected));
}

}  // namespace
