/*
 * Exercises the register's printer commands: document titles, cliché and trailer, non-fiscal
 * documents, the print buffer, byte references, test runs, the journal, attributes, loaded fonts,
 * the presenter and the IBM status. Each test issues commands with administrator rights, checks
 * the result code, and reads either the printed tape or values from the caller's last answer. Some
 * tests restart the register between steps to show what it keeps, and some switch model with
 * configure to reach commands a model lacks.
 */
#include "Currency.h"
#include "PaperTape.h"
#include "RegisterFixture.h"
#include "ResultCodes.h"

#include <QCryptographicHash>

namespace {

using P = PropertyId;
using Station = PaperTape::Station;

// Takes its list by value and trims each line, so centred or padded lines can be compared with
// plain text.
QStringList trimmed(QStringList lines) {
  for (QString& line : lines) line = line.trimmed();
  return lines;
}

// Builds a PrintString request for the receipt ribbon alone, without carrying strings. Anything in
// more is appended after these properties, such as the font number for PrintStringWithFont.
wire::Properties receiptOnly(const QString& text, wire::Properties more = {}) {
  wire::Properties inputs = asAdmin({{P::UseReceiptRibbon, true},
                                     {P::UseJournalRibbon, false},
                                     {P::CarryStrings, false},
                                     {P::StringForPrinting, text}});
  inputs.insert(inputs.end(), more.begin(), more.end());
  return inputs;
}

TEST_F(RegisterTest, DocumentTitleCountsADocumentAndPrintsNameAndNumberCentred) {
  ASSERT_EQ(result("GetECRStatus", asAdmin()), 0);
  const std::int32_t before = caller.OpenDocumentNumber();
  const auto answer = call("PrintDocumentTitle", asAdmin({{P::DocumentName, QStringLiteral("Акт")},
                                                          {P::DocumentNumber, std::int32_t(7)}}));
  ASSERT_EQ(answer.result, 0);
  // The title counts as a document: the number returned is one more than the status reported
  // before.
  EXPECT_EQ(valueOf<std::int32_t>(answer, P::OpenDocumentNumber), before + 1);
  const QStringList lines = tapeLines(tape());
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(trimmed(lines), (QStringList{"Акт", "№ 7"}));
  // 'Акт' is 3 characters on 48 places, which leaves 45 spare, so the centred line begins with at
  // least 20 spaces.
  EXPECT_TRUE(lines[0].startsWith(QString(20, u' '))) << "centred on 48 places";
  EXPECT_EQ(result("PrintDocumentTitle", asAdmin({{P::DocumentName, QStringLiteral("日")}})),
            result::InvalidParameters);
}

TEST_F(RegisterTest, ClicheTrailerAndFinishPrintTheReceiptTextsTable) {
  ASSERT_EQ(result("PrintCliche", asAdmin()), 0);
  ASSERT_EQ(result("PrintTrailer", asAdmin()), 0);
  ASSERT_EQ(result("FinishDocument", asAdmin({{P::FinishDocumentMode, std::int32_t(1)}})), 0);
  ASSERT_EQ(result("FinishDocument", asAdmin({{P::FinishDocumentMode, std::int32_t(0)}})), 0);
  // FinishDocument in mode 1 prints the trailer before its cut, and mode 0 prints only the cut.
  // The tape therefore shows the trailer twice and two cut marks, and mode 2 is refused.
  EXPECT_EQ(tapeLines(tape()),
            (QStringList{"ВИРТУАЛЬНАЯ ККТ", "СПАСИБО ЗА ПОКУПКУ!", "СПАСИБО ЗА ПОКУПКУ!",
                         PaperTape::cutMark(false), PaperTape::cutMark(false)}));
  EXPECT_EQ(result("FinishDocument", asAdmin({{P::FinishDocumentMode, std::int32_t(2)}})),
            result::InvalidParameters);
}

TEST_F(RegisterTest, NonfiscalDocumentOpensOnceAndClosesWithTrailerAndCut) {
  ASSERT_EQ(result("GetECRStatus", asAdmin()), 0);
  const std::int32_t before = caller.OpenDocumentNumber();
  EXPECT_EQ(result("CloseNonFiscalDocument", asAdmin()), result::WrongMode) << "none open";
  ASSERT_EQ(result("OpenNonfiscalDocument", asAdmin()), 0);
  EXPECT_EQ(result("OpenNonfiscalDocument", asAdmin()), result::WrongMode) << "one at a time";
  ASSERT_EQ(result("PrintString", receiptOnly(QStringLiteral("Текст документа"))), 0);
  // The open document survives the restart, so closing it afterwards succeeds and prints the text,
  // the trailer and the cut.
  restart();
  ASSERT_EQ(result("CloseNonFiscalDocument", asAdmin()), 0) << "kept over a restart";
  EXPECT_EQ(tapeLines(tape()),
            (QStringList{"Текст документа", "СПАСИБО ЗА ПОКУПКУ!", PaperTape::cutMark(false)}));
  ASSERT_EQ(result("GetECRStatus", asAdmin()), 0);
  EXPECT_EQ(caller.OpenDocumentNumber(), before + 1);
  EXPECT_EQ(result("CloseNonFiscalDocument", asAdmin()), result::WrongMode);
}

// While a non-fiscal document is open the register is in the open-document mode with
// the non-fiscal status: text goes into it, but no receipt, report or cash operation
// starts until it is closed.
TEST_F(RegisterTest, NothingFiscalStartsInsideANonfiscalDocument) {
  ASSERT_EQ(result("OpenNonfiscalDocument", asAdmin()), 0);
  const auto status = call("GetShortECRStatus", asAdmin());
  EXPECT_EQ(valueOf<std::int32_t>(status, P::ECRMode), 8);
  EXPECT_EQ(valueOf<std::int32_t>(status, P::ECRModeStatus), 4);
  const wire::Properties item = asAdmin({{P::Price, Currency::fromString(QStringLiteral("10"))},
                                         {P::Quantity, 1.0},
                                         {P::Department, std::int32_t(1)},
                                         {P::StringForPrinting, QStringLiteral("Товар")}});
  const char* refused[] = {"Sale", "OpenCheck", "OpenSession", "CashIncome",
                           "PrintReportWithoutCleaning"};
  // Sale later succeeds with these same properties, so these refusals come from the open document
  // and not from the inputs.
  for (const char* method : refused) EXPECT_EQ(result(method, item), result::WrongMode) << method;
  EXPECT_EQ(result("PrintString", receiptOnly(QStringLiteral("Строка документа"))), 0);
  ASSERT_EQ(result("CloseNonFiscalDocument", asAdmin()), 0);
  EXPECT_EQ(result("Sale", item), 0) << "a receipt starts once the document is closed";
}

TEST_F(RegisterTest, PrintBufferKeepsPrintedLinesInEachFormatUntilCleared) {
  ASSERT_EQ(result("PrintString", receiptOnly(QStringLiteral("  первая  "))), 0);
  ASSERT_EQ(result("PrintString", receiptOnly(QStringLiteral("вторая"))), 0);
  const auto count = call("ReadPrintBufferLineNumber", asAdmin());
  ASSERT_EQ(count.result, 0);
  EXPECT_EQ(valueOf<std::int32_t>(count, P::PrintBufferLineNumber), 2);
  // PrintBufferLineNumber counts the lines held and LineNumber counts the lines printed. The two
  // differ once the buffer has dropped lines, as the next test shows.
  EXPECT_EQ(valueOf<std::int32_t>(count, P::LineNumber), 2);
  struct Case {
    int line;
    int format;
    std::int32_t code;
    QString text;
  };
  const Case cases[] = {
      {0, 0, 0, QStringLiteral("  первая  ")},
      {0, 1, 0, QStringLiteral("первая")},
      {1, 2, 0, QStringLiteral("вторая") + QString(42, u' ')},
      {2, 0, result::InvalidParameters, {}},
      {-1, 0, result::InvalidParameters, {}},
      {0, 3, result::InvalidParameters, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line * 10 + c.format);
    const auto answer =
        call("ReadPrintBufferLine", asAdmin({{P::LineNumber, std::int32_t(c.line)},
                                             {P::PrintBufferFormat, std::int32_t(c.format)}}));
    ASSERT_EQ(answer.result, c.code);
    if (c.code == 0) {
      EXPECT_EQ(valueOf<QString>(answer, P::StringForPrinting), c.text);
    }
  }
  ASSERT_EQ(result("ClearPrintBuffer", asAdmin()), 0);
  ASSERT_EQ(result("ReadPrintBufferLineNumber", asAdmin()), 0);
  EXPECT_EQ(caller.PrintBufferLineNumber(), 0);
  EXPECT_EQ(caller.LineNumber(), 0);
}

TEST_F(RegisterTest, PrintBufferKeepsTheLastThousandLines) {
  // Eleven feeds of 100 lines print 1100 lines in all, of which the buffer keeps only the last
  // 1000.
  for (int i = 0; i < 11; ++i)
    ASSERT_EQ(result("FeedDocument", asAdmin({{P::UseReceiptRibbon, true},
                                              {P::UseJournalRibbon, false},
                                              {P::StringQuantity, std::int32_t(100)}})),
              0);
  ASSERT_EQ(result("ReadPrintBufferLineNumber", asAdmin()), 0);
  EXPECT_EQ(caller.PrintBufferLineNumber(), 1000);
  EXPECT_EQ(caller.LineNumber(), 1100);
}

TEST_F(RegisterTest, ByteReferencesPrintAsTheCodePageCharacters) {
  ASSERT_EQ(
      result("PrintString", receiptOnly(QStringLiteral("&#192;&#255;&#10;&#65;&#256;&#x41;"))), 0);
  EXPECT_EQ(tapeLines(tape()), QStringList{"Ая A&#256;&#x41;"});
}

TEST_F(RegisterTest, TestRunLastsItsPeriodUntilInterrupted) {
  EXPECT_EQ(result("InterruptTest", asAdmin()), result::WrongMode) << "none running";
  EXPECT_EQ(result("Test", asAdmin({{P::RunningPeriod, std::int32_t(100)}})),
            result::InvalidParameters);
  ASSERT_EQ(result("Test", asAdmin({{P::RunningPeriod, std::int32_t(5)}})), 0);
  EXPECT_EQ(result("Test", asAdmin({{P::RunningPeriod, std::int32_t(5)}})), result::WrongMode)
      << "one run at a time";
  ASSERT_EQ(result("InterruptTest", asAdmin()), 0);
  EXPECT_EQ(result("InterruptTest", asAdmin()), result::WrongMode);
  // The tape starts with the run's title and ends with the interruption line.
  const QStringList lines = trimmed(tapeLines(tape()));
  EXPECT_EQ(lines.first(), "ТЕСТОВЫЙ ПРОГОН");
  EXPECT_EQ(lines.last(), "ТЕСТОВЫЙ ПРОГОН ПРЕРВАН");
}

TEST_F(RegisterTest, JournalPrintsSinceItWasClearedAndOnlyWhereThereIsOne) {
  const auto both = [](const QString& text) {
    return asAdmin({{P::UseReceiptRibbon, true},
                    {P::UseJournalRibbon, true},
                    {P::CarryStrings, false},
                    {P::StringForPrinting, text}});
  };
  ASSERT_EQ(result("PrintString", both(QStringLiteral("старое"))), 0);
  ASSERT_EQ(result("JournalOperation", asAdmin({{P::OperationType, std::int32_t(1)}})), 0);
  ASSERT_EQ(result("PrintString", both(QStringLiteral("новое"))), 0);
  // Removing the receipt tape file leaves only what JournalOperation prints next. Type 1 cleared
  // the journal, so type 0 prints its title followed only by the line written after clearing.
  QFile::remove(device->tapePath(Station::Receipt));
  ASSERT_EQ(result("JournalOperation", asAdmin({{P::OperationType, std::int32_t(0)}})), 0);
  EXPECT_EQ(trimmed(tapeLines(tape())), (QStringList{"КОНТРОЛЬНАЯ ЛЕНТА", "новое"}));
  EXPECT_EQ(result("JournalOperation", asAdmin({{P::OperationType, std::int32_t(2)}})),
            result::InvalidParameters);
  // On the compact model the journal commands answer NotSupported.
  configure([](RegisterSettings& s) { s.profile = QStringLiteral("compact"); });
  EXPECT_EQ(result("JournalOperation", asAdmin({{P::OperationType, std::int32_t(0)}})),
            result::NotSupported);
}

TEST_F(RegisterTest, AttributesPrintWithTheirNumber) {
  ASSERT_EQ(result("PrintAttribute", asAdmin({{P::AttributeNumber, std::int32_t(255)},
                                              {P::AttributeValue, QStringLiteral("test1")}})),
            0);
  EXPECT_EQ(tapeLines(tape()), QStringList{"РЕКВИЗИТ 255: test1"});
  EXPECT_EQ(result("PrintAttribute", asAdmin({{P::AttributeNumber, std::int32_t(256)}})),
            result::InvalidParameters);
}

// Builds a font file: a four-byte tag, the width and height as one byte each, two zero bytes, then
// 256 glyphs, each (width + 7) / 8 bytes per row times height rows, with glyph n filled with byte
// n. For 16 by 20 each glyph takes 2 * 20 = 40 bytes.
QByteArray fontFile(int width, int height) {
  QByteArray file("FXF1", 4);
  file += char(width);
  file += char(height);
  file += QByteArray(2, '\0');
  for (int glyph = 0; glyph < 256; ++glyph)
    file += QByteArray((width + 7) / 8 * height, char(glyph));
  return file;
}

TEST_F(RegisterTest, LoadedFontTakesSlotNineUntilReset) {
  const QByteArray font = fontFile(16, 20);
  EXPECT_EQ(result("ReadFontHash", asAdmin()), result::WrongMode) << "nothing loaded yet";
  ASSERT_EQ(result("GetFontMetrics", asAdmin({{P::FontType, std::int32_t(9)}})), 0);
  EXPECT_EQ(caller.CharWidth(), 8) << "the built-in font of the slot";
  ASSERT_EQ(result("LoadFont", asAdmin({{P::DataBlock, font}})), 0);
  // The font is loaded before a restart, so the hash and metrics read afterwards show the font is
  // kept.
  restart();
  const auto hash = call("ReadFontHash", asAdmin());
  ASSERT_EQ(hash.result, 0);
  // The hash is SHA-256 of the whole file, in upper-case hex.
  EXPECT_EQ(valueOf<QString>(hash, P::FontHashHex),
            QString::fromLatin1(
                QCryptographicHash::hash(font, QCryptographicHash::Sha256).toHex().toUpper()));
  ASSERT_EQ(result("GetFontMetrics", asAdmin({{P::FontType, std::int32_t(9)}})), 0);
  EXPECT_EQ(caller.CharWidth(), 16);
  EXPECT_EQ(caller.CharHeight(), 20);
  ASSERT_EQ(result("PrintStringWithFont",
                   receiptOnly(QString(50, u'ж'), {{P::FontType, std::int32_t(9)}})),
            0);
  EXPECT_EQ(tapeLines(tape()), QStringList{QString(36, u'ж')}) << "576 dots of 16";

  // Each malformed file is refused: one byte short, one byte over, the tag alone, a different tag,
  // and a width of 33.
  const QByteArray malformed[] = {font.left(font.size() - 1), font + 'x', QByteArray("FXF1"),
                                  QByteArray(font).replace(0, 4, "FXF2"), fontFile(33, 20)};
  for (const QByteArray& bad : malformed)
    EXPECT_EQ(result("LoadFont", asAdmin({{P::DataBlock, bad}})), result::InvalidParameters);
  ASSERT_EQ(result("ReadFontHash", asAdmin()), 0) << "a refused file leaves the loaded one";

  ASSERT_EQ(result("ResetFont", asAdmin()), 0);
  EXPECT_EQ(result("ReadFontHash", asAdmin()), result::WrongMode);
  ASSERT_EQ(result("GetFontMetrics", asAdmin({{P::FontType, std::int32_t(9)}})), 0);
  EXPECT_EQ(caller.CharWidth(), 8);
  configure([](RegisterSettings& s) { s.profile = QStringLiteral("compact"); });
  EXPECT_EQ(result("LoadFont", asAdmin({{P::DataBlock, font}})), result::NotSupported)
      << "a model of seven fonts has no slot 9";
}

TEST_F(RegisterTest, PresenterHoldsTheCutReceiptUntilItIsHandedOut) {
  EXPECT_EQ(result("OutputReceipt", asAdmin({{P::ReceiptOutputType, std::int32_t(0)}})),
            result::NotSupported)
      << "no presenter on the standard model";
  configure([](RegisterSettings& s) { s.profile = QStringLiteral("kiosk"); });
  ASSERT_EQ(result("ReadModelParamValue", asAdmin({{P::ModelParamNumber, std::int32_t(17)}})), 0);
  EXPECT_EQ(caller.ModelParamValue(), DriverValue(true));
  // sensors reads PresenterIn and PresenterOut from a fresh status, and output asks OutputReceipt
  // for the given type.
  const auto sensors = [this] {
    EXPECT_EQ(result("GetECRStatus", asAdmin()), 0);
    return std::pair(caller.PresenterIn(), caller.PresenterOut());
  };
  const auto output = [this](int type) {
    return result("OutputReceipt", asAdmin({{P::ReceiptOutputType, std::int32_t(type)}}));
  };
  EXPECT_EQ(output(0), result::WrongMode) << "nothing to hand out";
  // Cutting puts the receipt into the presenter. Type 2 then holds it at the exit, type 1 takes it
  // back, and type 0 hands it out, which leaves both sensors off.
  ASSERT_EQ(result("CutCheck", asAdmin({{P::CutType, false}})), 0);
  EXPECT_EQ(sensors(), std::pair(true, false));
  EXPECT_EQ(output(3), result::InvalidParameters);
  ASSERT_EQ(output(2), 0);
  EXPECT_EQ(sensors(), std::pair(false, true)) << "held at the exit";
  ASSERT_EQ(output(1), 0);
  EXPECT_EQ(sensors(), std::pair(true, false)) << "taken back in";
  // With the cover closed, type 0 is refused, and opening the cover lets the same call go through.
  ASSERT_EQ(result("CloseScreen", asAdmin()), 0);
  EXPECT_EQ(output(0), result::WrongMode) << "the cover is closed";
  ASSERT_EQ(result("OpenScreen", asAdmin()), 0);
  ASSERT_EQ(output(0), 0);
  EXPECT_EQ(sensors(), std::pair(false, false));
}

TEST_F(RegisterTest, IbmStatusDescribesThePrinterAndTheShift) {
  ASSERT_EQ(result("OpenDrawer", asAdmin({{P::DrawerNumber, std::int32_t(0)}})), 0);
  ASSERT_EQ(result("PrintString", receiptOnly(QStringLiteral("строка"))), 0);
  const auto shortStatus = call("GetShortIBMStatus", asAdmin());
  ASSERT_EQ(shortStatus.result, 0);
  EXPECT_EQ(valueOf<std::int32_t>(shortStatus, P::IBMFlags), 1);
  EXPECT_EQ(valueOf<std::int32_t>(shortStatus, P::IBMStatusByte1), 0x01);
  EXPECT_EQ(valueOf<std::int32_t>(shortStatus, P::IBMStatusByte2), 0x48);
  EXPECT_EQ(valueOf<std::int32_t>(shortStatus, P::IBMStatusByte6), 1) << "one line printed";
  EXPECT_EQ(valueOf<std::int32_t>(shortStatus, P::IBMStatusByte7), 0x28) << "the drawer is open";

  ASSERT_EQ(result("OpenSession", asAdmin()), 0);
  const auto longStatus = call("GetIBMStatus", asAdmin());
  ASSERT_EQ(longStatus.result, 0);
  EXPECT_EQ(valueOf<std::int32_t>(longStatus, P::IBMFlags) & 0b11001, 0b01001)
      << "serial number, shift open, within 24 hours";
  EXPECT_LT(valueOf<std::int32_t>(longStatus, P::IBMSessionYear), 100) << "two digits";
  EXPECT_EQ(caller.IBMLastSaleReceiptNumber(), 0);
  // Opening the printer cover through the settings changes status byte 1 from 0x01 to 0x21.
  configure([](RegisterSettings& s) { s.printer.coverOpen = true; });
  ASSERT_EQ(result("GetShortIBMStatus", asAdmin()), 0);
  EXPECT_EQ(caller.IBMStatusByte1(), 0x21);
}

}  // namespace
