/*
 * Drives print commands through the fixture and checks the text that lands in the tape files of
 * the receipt and journal stations. Each test builds admin inputs with printing() and sends driver
 * methods. It then reads the result code or the tape text. configure() changes the model profile,
 * the paper or the cover between calls, and the change holds for the rest of that test. The line
 * widths used here agree with the font metrics test: 576 dots at 12 dots a character give the 48
 * characters of the default layout.
 */
#include "RegisterFixture.h"
#include "ResultCodes.h"

namespace {

using P = PropertyId;
using Station = PaperTape::Station;

// Builds inputs for one print on the receipt station only. Entries in more are appended after the
// defaults, and the journal test shows that an appended UseJournalRibbon true wins over the
// default false.
wire::Properties printing(const QString& text, wire::Properties more = {}) {
  wire::Properties inputs = asAdmin(
      {{P::UseReceiptRibbon, true}, {P::UseJournalRibbon, false}, {P::StringForPrinting, text}});
  inputs.insert(inputs.end(), more.begin(), more.end());
  return inputs;
}

TEST_F(RegisterTest, PrintedStringsAppearOnTheTapeOfTheirStation) {
  ASSERT_EQ(result("PrintString", printing(QStringLiteral("Строка для печати"))), 0);
  ASSERT_EQ(result("PrintString",
                   printing(QStringLiteral("На обе ленты"), {{P::UseJournalRibbon, true}})),
            0);
  // Each printed string ends with a newline. The receipt tape holds both strings in order, while
  // the journal tape holds only the one sent with the journal flag.
  EXPECT_EQ(tape(Station::Receipt), u"Строка для печати\nНа обе ленты\n");
  EXPECT_EQ(tape(Station::Journal), u"На обе ленты\n");
}

struct LayoutCase {
  const char* method;
  wire::Properties extra;
  QString text;
  QStringList printed;
};

TEST_F(RegisterTest, StringsAreLaidOutByFontWidth) {
  // One hundred identical characters is more than any line holds, so each case shows where the
  // text is cut.
  const QString long100(100, u'ж');
  // Without CarryStrings, a long string is cut at 48 characters; with it, 100 characters split as
  // 48, 48 and 4. Font 3 halves the width to 24. The wide string puts a space between letters. A
  // tab prints as a space, € is kept, and 日 prints as '?'.
  const LayoutCase cases[] = {
      {"PrintString", {}, long100, {long100.left(48)}},
      {"PrintString",
       {{P::CarryStrings, true}},
       long100,
       {long100.left(48), long100.left(48), long100.left(4)}},
      {"PrintStringWithWrap", {}, QStringLiteral("раз\nдва"), {"раз", "два"}},
      {"PrintStringWithFont", {{P::FontType, std::int32_t(3)}}, long100, {long100.left(24)}},
      {"PrintWideString", {}, QStringLiteral("ИТОГ"), {"И Т О Г"}},
      {"PrintString", {}, QStringLiteral("a\tb€日"), {"a b€?"}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.method);
    // Removing the receipt tape file before each case makes tape() hold only that case's output.
    QFile::remove(device->tapePath(Station::Receipt));
    // CarryStrings false comes first, so a case's own extra inputs, appended after it, can turn
    // carrying on.
    wire::Properties extra = {{P::CarryStrings, false}};
    extra.insert(extra.end(), c.extra.begin(), c.extra.end());
    ASSERT_EQ(result(c.method, printing(c.text, extra)), 0);
    // tapeLines drops blank lines, so only the printed text is compared.
    EXPECT_EQ(tapeLines(tape()), c.printed);
  }
}

TEST_F(RegisterTest, PrintCommandsRefuseWhatTheModelCannotDo) {
  // On the default model, fonts run up to 10, so font 11 is refused. A print with neither station
  // chosen and a feed of zero lines are refused the same way.
  EXPECT_EQ(result("PrintStringWithFont", printing("x", {{P::FontType, std::int32_t(11)}})),
            result::InvalidParameters);
  EXPECT_EQ(result("PrintString", printing("x", {{P::UseReceiptRibbon, false}})),
            result::InvalidParameters);
  EXPECT_EQ(result("FeedDocument", printing("", {{P::StringQuantity, std::int32_t(0)}})),
            result::InvalidParameters);
  // The compact profile has no cutter, seven fonts and no journal station.
  configure([](RegisterSettings& s) { s.profile = QStringLiteral("compact"); });
  EXPECT_EQ(result("CutCheck", asAdmin()), result::NotSupported) << "no cutter";
  EXPECT_EQ(result("PrintStringWithFont", printing("x", {{P::FontType, std::int32_t(8)}})),
            result::InvalidParameters)
      << "seven fonts";
  EXPECT_EQ(result("PrintString", printing("только журнал", {{P::UseReceiptRibbon, false},
                                                             {P::UseJournalRibbon, true}})),
            result::InvalidParameters)
      << "no journal station";
  // On the compact model, a print that asks for both stations is accepted, but nothing reaches the
  // journal tape.
  EXPECT_EQ(result("PrintString", printing("чек", {{P::UseJournalRibbon, true}})), 0);
  EXPECT_EQ(tape(Station::Journal), u"");
}

TEST_F(RegisterTest, CutsAndFeedsAreMarkedOnTheTape) {
  ASSERT_EQ(result("PrintString", printing("до отрезки")), 0);
  ASSERT_EQ(result("FeedDocument", printing("", {{P::StringQuantity, std::int32_t(2)}})), 0);
  ASSERT_EQ(result("CutCheck", asAdmin({{P::CutType, true}})), 0);
  ASSERT_EQ(result("CutCheck", asAdmin({{P::CutType, false}})), 0);
  // Splitting keeps the empty string after the last newline, which gives six parts: the text, two
  // fed blank lines, two cut marks and the trailing empty one.
  const QStringList lines = tape().split(u'\n');
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0], u"до отрезки");
  EXPECT_EQ(lines[1], u"");
  EXPECT_EQ(lines[2], u"");
  // CutType true writes the partial cut's mark, and CutType false writes the full cut's mark.
  EXPECT_EQ(lines[3], PaperTape::cutMark(true));
  EXPECT_EQ(lines[4], PaperTape::cutMark(false));
  EXPECT_TRUE(lines[3].contains(u"неполная отрезка"));
  EXPECT_TRUE(lines[4].contains(u"полная отрезка"));
}

TEST_F(RegisterTest, AnEmptyRollStopsPrintingUntilPaperIsBackAndPrintingContinues) {
  configure([](RegisterSettings& s) { s.printer.receiptPaper = false; });
  // With the receipt roll empty, a print is refused and the advanced mode reads 2. The refusal is
  // kept both in LastPrintResult and in what WaitForPrinting reports.
  EXPECT_EQ(result("PrintString", printing("потеряно")), result::NoReceiptPaper);
  call("GetShortECRStatus", asAdmin());
  EXPECT_EQ(caller.ECRAdvancedMode(), 2);
  EXPECT_EQ(caller.LastPrintResult(), result::NoReceiptPaper);
  EXPECT_EQ(result("WaitForPrinting", asAdmin()), result::NoReceiptPaper);

  // Putting the paper back moves the advanced mode to 3. A print is then refused until
  // ContinuePrint clears that state. Neither refused string reaches the tape, which holds only the
  // last one.
  configure([](RegisterSettings& s) { s.printer.receiptPaper = true; });
  call("GetShortECRStatus", asAdmin());
  EXPECT_EQ(caller.ECRAdvancedMode(), 3);
  EXPECT_EQ(caller.ECRAdvancedModeDescription(), u"После активного отсутствия бумаги");
  EXPECT_EQ(result("PrintString", printing("рано")), result::ContinuePrintExpected);
  EXPECT_EQ(result("ContinuePrint", asAdmin()), 0);
  EXPECT_EQ(result("ContinuePrint", asAdmin()), result::WrongMode) << "nothing to continue";
  EXPECT_EQ(result("PrintString", printing("снова")), 0);
  EXPECT_EQ(result("WaitForPrinting", asAdmin()), 0);
  EXPECT_EQ(tape(), u"снова\n");
}

TEST_F(RegisterTest, AnOpenCoverStopsThePrinter) {
  configure([](RegisterSettings& s) { s.printer.coverOpen = true; });
  // An open cover refuses both printing and cutting, and nothing reaches the tape.
  EXPECT_EQ(result("PrintString", printing("x")), result::CoverOpen);
  EXPECT_EQ(result("CutCheck", asAdmin()), result::CoverOpen);
  EXPECT_EQ(tape(), u"");
}

TEST_F(RegisterTest, FontMetricsFollowTheModelsPrintWidth) {
  // The wide default model answers for font 1. The compact profile is then checked with font 2,
  // and fonts 8 and 0 fall outside its seven.
  ASSERT_EQ(result("GetFontMetrics", asAdmin({{P::FontType, std::int32_t(1)}})), 0);
  EXPECT_EQ(caller.PrintWidth(), 576);
  EXPECT_EQ(caller.CharWidth(), 12);
  EXPECT_EQ(caller.FontCount(), 10) << "the wide model has fonts 8 to 10";
  configure([](RegisterSettings& s) { s.profile = QStringLiteral("compact"); });
  ASSERT_EQ(result("GetFontMetrics", asAdmin({{P::FontType, std::int32_t(2)}})), 0);
  EXPECT_EQ(caller.PrintWidth(), 384);
  EXPECT_EQ(caller.CharWidth(), 10);
  EXPECT_EQ(caller.FontCount(), 7);
  EXPECT_EQ(result("GetFontMetrics", asAdmin({{P::FontType, std::int32_t(8)}})),
            result::InvalidParameters);
  EXPECT_EQ(result("GetFontMetrics", asAdmin({{P::FontType, std::int32_t(0)}})),
            result::InvalidParameters);
}

}  // namespace
