/*
 * Unit tests for the ware, font, presenter and IBM-status pages, each built alone over the
 * recording driver in the Russian locale. A click returns the journal of property writes and
 * method calls it caused, so each test pins both the order in which the page fills properties and
 * how it shows what the driver hands back. Canned answers come from recorder.on(...), where sets
 * fills result properties and returns hands out results call by call. A nonzero result makes the
 * page's action fail, and the display pages then leave their memo empty. The last test calls the
 * status-text builder directly.
 */
#include "IbmStatusTexts.h"
#include "TextPagesFixture.h"
#include "TfmFont.h"
#include "TfmIBMPrinter.h"
#include "TfmPresenter.h"
#include "TfmWares.h"

#include <QSpinBox>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using TfmWaresTest = TextPageTest<TfmWares>;

// In the Russian locale the space-grouped "1 234,5" parses to 1234.5 and goes out with four
// decimals. Each tax combo sends its index, so untouched combos send 0 and index 6 is the highest
// of the seven entries.
TEST_F(TfmWaresTest, UpdateSendsEveryFieldInOrderAndAllSixTaxGroups) {
  field<QLineEdit>("edtWareCode").setText("5");
  field<QLineEdit>("edtDepartment").setText("2");
  field<QLineEdit>("edtPrice").setText("1 234,5");
  field<QLineEdit>("edtStringForPrinting").setText(QStringLiteral("Молоко"));
  field<QComboBox>("cbTax1").setCurrentIndex(5);
  field<QComboBox>("cbTax4").setCurrentIndex(6);
  EXPECT_EQ(field<QComboBox>("cbTax1").count(), 7);
  EXPECT_EQ(click("btnUpdateWare"), (QStringList{"WareCode=5", "Department=2", "Price=1234.5000",
                                                 "StringForPrinting=Молоко", "Tax1=5", "Tax2=0",
                                                 "Tax3=0", "Tax4=6", "UpdateWare()"}));
}

// Each round restores three valid fields and then spoils one: non-numeric text in the price or the
// code, or a fraction in the integer department field. The error list is cleared per round, so
// exactly one message is expected from each, and an empty journal shows the driver was never
// written to.
TEST_F(TfmWaresTest, BadFieldsStopTheUpdateBeforeTheDriver) {
  struct Case {
    const char* field;
    const char* text;
  };
  const Case cases[] = {{"edtPrice", "дорого"}, {"edtWareCode", "пять"}, {"edtDepartment", "1.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    field<QLineEdit>("edtWareCode").setText("5");
    field<QLineEdit>("edtDepartment").setText("2");
    field<QLineEdit>("edtPrice").setText("1");
    field<QLineEdit>(c.field).setText(QString::fromUtf8(c.text));
    errors.messages.clear();
    EXPECT_EQ(click("btnUpdateWare"), QStringList{});
    EXPECT_EQ(errors.messages.size(), 1);
  }
}

TEST_F(TfmWaresTest, ReadShowsTheWareWithItsAmountAndGroups) {
  field<QLineEdit>("edtWareCode").setText("9");
  recorder.on("ReadWare")
      .sets("Department", std::int32_t(4))
      .sets("Price", Currency::fromString(u"7.5"))
      .sets("StringForPrinting", QStringLiteral("Сыр"))
      .sets("Tax1", std::int32_t(6))
      .sets("Tax2", std::int32_t(3))
      .sets("Tax3", std::int32_t(0))
      .sets("Tax4", std::int32_t(5));
  recorder.preset("PointPosition", true);
  // Only the first two entries are pinned: WareCode is written before ReadWare, and the reads that
  // fill the form afterwards are left free.
  EXPECT_EQ(click("btnReadWare").mid(0, 2), (QStringList{"WareCode=9", "ReadWare()"}));
  EXPECT_EQ(field<QLineEdit>("edtDepartment").text(), "4");
  // Price 7.5 comes back with a decimal comma and two places.
  EXPECT_EQ(field<QLineEdit>("edtPrice").text(), "7,50");
  EXPECT_EQ(field<QLineEdit>("edtStringForPrinting").text(), "Сыр");
  // A tax value selects the combo entry of the same index, so 6 shows the sixth group.
  EXPECT_EQ(field<QComboBox>("cbTax1").currentText(), "6 группа");
  EXPECT_EQ(field<QComboBox>("cbTax2").currentText(), "3 группа");
  EXPECT_EQ(field<QComboBox>("cbTax4").currentText(), "5 группа");
  EXPECT_EQ(click("btnRemoveWare"), (QStringList{"WareCode=9", "RemoveWare()"}));
}

TEST_F(TfmWaresTest, RegistersAreListedWithTheirAmounts) {
  field<QLineEdit>("edtWareCode").setText("3");
  recorder.preset("PointPosition", true);
  recorder.on("GetWareBaseCashRegs")
      .sets("WareCode", std::int32_t(3))
      .sets("RegSaleRec", Currency::fromString(u"1.25"))
      .sets("RegBuyReturnSession", Currency::fromString(u"1000"));
  EXPECT_EQ(click("btnGetWareBaseCashRegs").mid(0, 2),
            (QStringList{"WareCode=3", "GetWareBaseCashRegs()"}));
  // A header, a blank line, then one line per register, ten lines in all; 1000 prints as 1000,00
  // with no group separator.
  const QStringList lines = field<QPlainTextEdit>("memOut").toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[0], "Запрос денежных регистров по коду товара: 3");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Регистр продаж по данному товару в чеке: 1,25");
  EXPECT_EQ(lines[9], "Регистр возврата покупок по данному товару за смену: 1000,00");

  // A nonzero result for the register read leaves the memo empty instead of listing old values.
  recorder.on("GetWareBaseCashRegs").returns({199});
  click("btnGetWareBaseCashRegs");
  EXPECT_TRUE(field<QPlainTextEdit>("memOut").toPlainText().isEmpty())
      << "a failed read lists nothing";
}

using TfmFontTest = TextPageTest<TfmFont>;

TEST_F(TfmFontTest, MetricsOfOneFontAndOfEveryFont) {
  recorder.on("GetFontMetrics")
      .sets("PrintWidth", std::int32_t(576))
      .sets("CharWidth", std::int32_t(12))
      .sets("CharHeight", std::int32_t(24))
      .sets("FontCount", std::int32_t(2));
  field<QSpinBox>("seFontType").setValue(2);
  // Characters per line are derived as print width over character width: 576 / 12 = 48.
  EXPECT_EQ(click("btnGetFontMetrics"), (QStringList{"FontType=2", "GetFontMetrics()"}));
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText().split('\n'),
            (QStringList{"", " Ширина печати в точках  : 576", " Ширина символа в точках : 12",
                         " Высота символа в точках : 24", " Количество шрифтов      : 2",
                         " Символов в строке       : 48"}));
  // Listing first asks font 1 to learn FontCount, then asks fonts 1 to FontCount in turn, here 1
  // and 2.
  EXPECT_EQ(click("btnListFonts"),
            (QStringList{"FontType=1", "GetFontMetrics()", "FontType=1", "GetFontMetrics()",
                         "FontType=2", "GetFontMetrics()"}));
  const QStringList lines = field<QPlainTextEdit>("Memo").toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 2 + 2 * 6);
  EXPECT_EQ(lines[1], " Количество шрифтов      : 2");
  EXPECT_EQ(lines[2], " " + QString(33, '-'));
  EXPECT_EQ(lines[3], " Номер шрифта            : 1");
  EXPECT_EQ(lines[9], " Номер шрифта            : 2");
}

TEST_F(TfmFontTest, ListingEndsAtAFailedFont) {
  // Results go out call by call: the count query and font 1 succeed and font 2 fails, so the memo
  // keeps the header and one font block (2 + 6 lines) although FontCount says 5.
  recorder.on("GetFontMetrics")
      .returns({0, 0, 51})
      .sets("CharWidth", std::int32_t(12))
      .sets("FontCount", std::int32_t(5));
  click("btnListFonts");
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText().split('\n').size(), 2 + 6);
  EXPECT_EQ(recorder.callCount("GetFontMetrics"), 3);
}

TEST_F(TfmFontTest, TestPrintSendsTheCodePageRowsAndFeeds) {
  field<QSpinBox>("seFontType").setValue(3);
  recorder.preset("FontType", std::int32_t(3));
  const QStringList journal = click("btnTestPrint");
  // FontType once, the title string and its print, sixteen rows of string plus print, then the
  // feed pair: 1 + 2 + 32 + 2 = 37 entries.
  ASSERT_EQ(journal.size(), 1 + 2 + 16 * 2 + 2);
  EXPECT_EQ(journal.mid(0, 3),
            (QStringList{"FontType=3", "StringForPrinting=Шрифт 3", "PrintStringWithFont()"}));
  EXPECT_EQ(journal[3].left(23), "StringForPrinting=0x00 ");
  // Row 15 sits at 3 + 15 * 2 = 33.
  EXPECT_EQ(journal[33], "StringForPrinting=0xf0 рстуфхцчшщъыьэюя")
      << "the device's code page, not Latin-1";
  EXPECT_EQ(journal.last(2), (QStringList{"StringQuantity=15", "FeedDocument()"}));
  // Now the title prints but the first row fails, so the test print stops there: two prints and no
  // feed.
  recorder.on("PrintStringWithFont").returns({0, 107});
  click("btnTestPrint");
  EXPECT_EQ(recorder.callCount("PrintStringWithFont"), 2);
  EXPECT_EQ(recorder.callCount("FeedDocument"), 0);
}

TEST_F(TfmFontTest, LoadingSaysWhatHappenedAndStopsAtAFailure) {
  FileChoices files;
  // With no answer set the file dialog counts as cancelled.
  field<QPushButton>("btnLoadFont").click();
  EXPECT_EQ(recorder.callCount("LoadFont"), 0) << "no file chosen";
  files.answer = QStringLiteral("/fonts/mine.spf");
  EXPECT_EQ(click("btnLoadFont"), (QStringList{"FileName=/fonts/mine.spf", "LoadFont()"}));
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText(), "Шрифт загружен");
  recorder.on("LoadFont").returns({51});
  click("btnLoadFont");
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText(), "Ошибка загрузки шрифта");

  recorder.on("ReadFontHash").sets("FontHashHex", QStringLiteral("AB12"));
  EXPECT_EQ(click("btnReadFontHash"), QStringList{"ReadFontHash()"});
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText(), "AB12");
  EXPECT_EQ(click("btnResetFont"), QStringList{"ResetFont()"});
  // The small-font button needs no dialog; its first write names font_9.spf under a ../Fonts path.
  EXPECT_TRUE(click("btnLoadSmallFont").first().endsWith("/../Fonts/font_9.spf"));
}

using TfmPresenterTest = TextPageTest<TfmPresenter>;

TEST_F(TfmPresenterTest, ButtonsSendTheirOutputTypeAndSensorsAreShown) {
  struct Case {
    const char* button;
    QStringList journal;
  };
  // Output, hold and output-held all call OutputReceipt and differ only in ReceiptOutputType 0, 1
  // and 2; the screen buttons write nothing before their call.
  const Case cases[] = {
      {"btnOutputReceipt", {"ReceiptOutputType=0", "OutputReceipt()"}},
      {"btnHoldReceipt", {"ReceiptOutputType=1", "OutputReceipt()"}},
      {"btnOutputHeldReceipt", {"ReceiptOutputType=2", "OutputReceipt()"}},
      {"btnOpenScreen", {"OpenScreen()"}},
      {"btnCloseScreen", {"CloseScreen()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(click(c.button), c.journal);
  }
  // Each sensor flag becomes [да] or [нет] on its own line.
  recorder.on("GetECRStatus").sets("PresenterIn", true).sets("PresenterOut", false);
  EXPECT_EQ(click("btnGetStatus"), QStringList{"GetECRStatus()"});
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText(),
            "Бумага на входе в накопитель [да]\nБумага на выходе из накопителя [нет]");
  recorder.on("GetECRStatus").returns({1});
  click("btnGetStatus");
  EXPECT_TRUE(field<QPlainTextEdit>("Memo").toPlainText().isEmpty());
}

using TfmIBMPrinterTest = TextPageTest<TfmIBMPrinter>;

TEST_F(TfmIBMPrinterTest, LongStatusListsTheFiguresFlagsAndEveryBit) {
  // Status byte 1 is 129 = 0x81, so bits 0 and 7 are set; flags 0b01001 = 9 set bits 0 and 3,
  // which checks the first and fourth flag lines.
  recorder.on("GetIBMStatus")
      .sets("IBMStatusByte1", std::int32_t(129))
      .sets("IBMStatusByte6", std::int32_t(7))
      .sets("IBMSessionDay", std::int32_t(3))
      .sets("IBMSessionMonth", std::int32_t(2))
      .sets("IBMSessionYear", std::int32_t(5))
      .sets("IBMSessionHour", std::int32_t(9))
      .sets("IBMSessionMin", std::int32_t(8))
      .sets("IBMSessionSec", std::int32_t(7))
      .sets("IBMLastSaleReceiptNumber", std::int32_t(12))
      .sets("IBMFlags", std::int32_t(0b01001));
  recorder.preset("PointPosition", true);
  EXPECT_EQ(click("btnLongStatus"), QStringList{"GetIBMStatus()"});
  const QStringList lines = field<QPlainTextEdit>("Memo").toPlainText().split('\n');
  EXPECT_EQ(lines[5], "12         Количество чеков продаж");
  // Day, month and year 3, 2, 5 are zero-padded to 03.02.05, and the time likewise to 09:08:07.
  EXPECT_EQ(lines[9], "03.02.05   Дата начала открытой смены");
  EXPECT_EQ(lines[10], "09:08:07   Время начала открытой смены");
  // Nothing sets the cash amount here, so it shows 0,00.
  EXPECT_EQ(lines[11], "0,00       Наличные в кассе");
  EXPECT_EQ(lines[12], QString(37, '-'));
  // Each status byte prints in decimal and again in hex with both a 0x prefix and an h suffix.
  EXPECT_EQ(lines[13], "Байт состояния 1: 129 = 0x81h");
  EXPECT_EQ(lines[22], "Флаги: 9");
  EXPECT_EQ(lines.mid(23, 5),
            (QStringList{"[x] Сериализована", "[ ] Фискализирована", "[ ] Активизирована",
                         "[x] Смена открыта", "[ ] 24 часа кончились"}));
  EXPECT_TRUE(lines.contains("1.0 [x] Command complete"));
  EXPECT_TRUE(lines.contains("1.7 [x] Command reject"));
  EXPECT_TRUE(lines.contains("1.1 [ ] Cash receipt right home position"));
  // Byte 6 carries a text line in place of a bit list.
  EXPECT_TRUE(lines.contains("    Contains the current line count"));
  EXPECT_EQ(lines.last(), QString(37, '-'));

  recorder.on("GetIBMStatus").returns({1});
  click("btnLongStatus");
  EXPECT_TRUE(field<QPlainTextEdit>("Memo").toPlainText().isEmpty())
      << "a failed read lists nothing";
}

TEST_F(TfmIBMPrinterTest, ShortStatusAndClear) {
  // The short status gives flag bit 0 a meaning of its own, an empty print buffer. Byte 2 is 0x48
  // = 72, bits 3 and 6, so 2.6 is checked.
  recorder.on("GetShortIBMStatus")
      .sets("IBMFlags", std::int32_t(1))
      .sets("IBMStatusByte2", std::int32_t(0x48));
  EXPECT_EQ(click("btnShortStatus"), QStringList{"GetShortIBMStatus()"});
  const QStringList lines = field<QPlainTextEdit>("Memo").toPlainText().split('\n');
  // No operator number is canned, so it shows 0.
  EXPECT_EQ(lines[0], "Номер оператора: 0");
  EXPECT_EQ(lines[3], "Байт состояния 2: 72 = 0x48h");
  EXPECT_EQ(lines[11], "Флаги: 1");
  EXPECT_EQ(lines[12], "[x] Буфер печати пуст");
  EXPECT_TRUE(lines.contains("2.6 [x] Buffer empty"));
  field<QPushButton>("btnClear").click();
  EXPECT_TRUE(field<QPlainTextEdit>("Memo").toPlainText().isEmpty());
}

TEST(IbmStatusTexts, ExplanationHasEveryByteInItsPlace) {
  const QStringList lines = ibmStatusExplanation({1, 2, 3, 4, 5, 6, 7, 8});
  // bytes 1-3, 5, 7, 8: separator, status line and eight bits; 4: two lines; 6: three; the end.
  EXPECT_EQ(lines.size(), 6 * 10 + 2 + 3 + 1);
  EXPECT_EQ(lines[30], QString(37, '-'));
  EXPECT_EQ(lines[31], "Байт состояния 4: 4 = 0x4h");
  EXPECT_EQ(lines[43], "Байт состояния 6: 6 = 0x6h");
  EXPECT_EQ(lines[44], "    Contains the current line count");
  // Byte 8 holds 8, with bit 0 clear, so its first bit line at 55 + 2 shows [ ].
  EXPECT_EQ(lines[57], "8.0 [ ] Fiscal offline mode");
}

}  // namespace
