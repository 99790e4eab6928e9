/*
 * Unit tests for the text, header, buffer, operations, attribute and encoding pages over the
 * recording driver, plus direct tests of the code-page text builders. Each click returns the
 * journal of property writes and calls, so most tests pin the exact order in which a page fills
 * the driver before calling it. Loops that print or read many lines are checked for where they
 * stop: on a failed call, on the stop button and on empty input. The text builders are checked row
 * by row against known Unicode code points.
 */
#include "CodePageTexts.h"
#include "TextPagesFixture.h"
#include "TfmPrintAttribute.h"
#include "TfmPrintBuffer.h"
#include "TfmPrintHeader.h"
#include "TfmPrintOperations.h"
#include "TfmPrintText.h"
#include "TfmTestEncoding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <utility>

namespace {

// Every line button on the text page, and whole-text printing, starts with these five ribbon
// writes in this order.
const QStringList ribbonFlags = {"UseReceiptRibbon=true", "UseJournalRibbon=true",
                                 "UseSlipDocument=true", "CarryStrings=false",
                                 "DelayedPrint=false"};

using TfmPrintTextTest = TextPageTest<TfmPrintText>;

// The wide-string button skips UseSlipCheck, and the font button writes FontType after the string.
// Opening and closing a nonfiscal document write nothing before their call.
TEST_F(TfmPrintTextTest, EachLineButtonSetsItsPropertiesInOrder) {
  struct Case {
    const char* button;
    QStringList after;
  };
  const Case cases[] = {
      {"btnPrintString",
       {"UseSlipCheck=false", "StringForPrinting=Строка для печати", "PrintString()"}},
      {"btnPrintStringWithWrap",
       {"UseSlipCheck=false", "StringForPrinting=Строка для печати", "PrintStringWithWrap()"}},
      {"btnPrintWideString", {"StringForPrinting=Строка для печати", "PrintWideString()"}},
      {"btnPrintStringWithFont",
       {"StringForPrinting=Строка для печати", "FontType=1", "PrintStringWithFont()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(click(c.button), ribbonFlags + c.after);
  }
  EXPECT_EQ(click("btnOpenNonfiscalDocument"), QStringList{"OpenNonfiscalDocument()"});
  EXPECT_EQ(click("btnCloseNonFiscalDocument"), QStringList{"CloseNonFiscalDocument()"});
  EXPECT_EQ(page.windowTitle(), "Текст");
}

TEST_F(TfmPrintTextTest, WholeTextPrintsLineByLineAndCountsItsLines) {
  // The page recounts memo lines on change; a trailing newline does not start a counted line, so
  // "раз\nдва\n" counts 2.
  EXPECT_EQ(field<QLabel>("lblStrCount").text(), "14") << "the sample verse";
  field<QPlainTextEdit>("Memo").setPlainText(QStringLiteral("раз\nдва\n"));
  EXPECT_EQ(field<QLabel>("lblStrCount").text(), "2");
  field<QSpinBox>("seFontType").setValue(3);
  // FontType is written once before the loop; each line is then a string write and a print.
  EXPECT_EQ(
      click("btnPrint"),
      ribbonFlags + QStringList({"FontType=3", "StringForPrinting=раз", "PrintStringWithFont()",
                                 "StringForPrinting=два", "PrintStringWithFont()"}));
  field<QPlainTextEdit>("Memo").clear();
  EXPECT_EQ(click("btnPrint"), ribbonFlags + QStringList({"FontType=3"})) << "nothing to print";
}

TEST_F(TfmPrintTextTest, WholeTextStopsAtAFailedLineAndAtTheStopButton) {
  field<QPlainTextEdit>("Memo").setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
  // Results go out call by call: the third line fails and the last two are never sent.
  recorder.on("PrintStringWithFont").returns({0, 0, 107});
  EXPECT_EQ(recorder.callCount("PrintStringWithFont"), 0);
  click("btnPrint");
  EXPECT_EQ(recorder.callCount("PrintStringWithFont"), 3) << "a failed line ends the text";

  int printed = 0;
  // The handler presses stop during the third print, and the fourth line never goes.
  recorder.on("PrintStringWithFont").returns({0}).does([&](RecordingDriver&) {
    if (++printed == 3) field<QPushButton>("btnStop").click();
  });
  // Stop is enabled only while text is printing, and the page restores both buttons when the loop
  // ends.
  EXPECT_FALSE(field<QPushButton>("btnStop").isEnabled());
  click("btnPrint");
  EXPECT_EQ(recorder.callCount("PrintStringWithFont"), 3) << "stopped before the fourth line";
  EXPECT_FALSE(field<QPushButton>("btnStop").isEnabled());
  EXPECT_TRUE(field<QPushButton>("btnPrint").isEnabled());
}

// The memo truncates a longer text to 4096 characters, and the single-line field has the same
// maximum.
TEST_F(TfmPrintTextTest, TextsKeepTheirLimitOf4096Characters) {
  auto& memo = field<QPlainTextEdit>("Memo");
  memo.setPlainText(QString(5000, u'ж'));
  EXPECT_EQ(memo.toPlainText().size(), 4096);
  EXPECT_EQ(field<QLineEdit>("edtStringForPrinting").maxLength(), 4096);
}

// During the first print the handler presses a button on another page and print again. Both are
// refused while the loop runs: no cliche prints, the second press starts nothing, and one error
// naming the busy page's title is shown.
TEST_F(TfmPrintTextTest, WhileTheTextPrintsOtherPagesWaitAndASecondPressIsIgnored) {
  RegisteredPage<TfmPrintHeader> header;
  field<QPlainTextEdit>("Memo").setPlainText(QStringLiteral("1\n2"));
  bool once = false;
  recorder.on("PrintStringWithFont").does([&](RecordingDriver&) {
    // std::exchange lets the handler act only on the first print, so the second line prints
    // normally.
    if (std::exchange(once, true)) return;
    header.findChild<QPushButton*>("btnPrintCliche")->click();
    field<QPushButton>("btnPrint").click();
  });
  click("btnPrint");
  EXPECT_EQ(recorder.callCount("PrintCliche"), 0);
  EXPECT_EQ(recorder.callCount("PrintStringWithFont"), 2) << "the second press started nothing";
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].contains("Текст")) << errors.messages[0].toStdString();
}

TEST_F(TfmPrintTextTest, TextGoesToAndComesFromAFile) {
  // Save then open round-trips the memo, and the reloaded text gains a final newline. A 5000-byte
  // file exceeds the 4096 limit and is refused with an error, leaving the memo unchanged.
  // Resetting the answer cancels the dialog with no new error.
  QTemporaryDir folder;
  FileChoices files;
  files.answer = folder.filePath(QStringLiteral("text.txt"));
  field<QPlainTextEdit>("Memo").setPlainText(QStringLiteral("первая\nвторая"));
  field<QPushButton>("btnSaveFile").click();
  field<QPlainTextEdit>("Memo").clear();
  field<QPushButton>("btnOpenFile").click();
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText(), "первая\nвторая\n");
  ASSERT_EQ(files.asked.size(), 2);
  EXPECT_EQ(files.asked[0].mode, MessageBoxes::FileMode::Save);

  QFile big(folder.filePath(QStringLiteral("big.txt")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write(QByteArray(5000, 'x'));
  big.close();
  files.answer = big.fileName();
  field<QPushButton>("btnOpenFile").click();
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText(), "первая\nвторая\n") << "left as it was";
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].contains("4096"));
  files.answer.reset();
  field<QPushButton>("btnOpenFile").click();
  EXPECT_EQ(errors.messages.size(), 1) << "a cancelled dialog does nothing";
}

using TfmPrintHeaderTest = TextPageTest<TfmPrintHeader>;

TEST_F(TfmPrintHeaderTest, TitleShowsTheDocumentNumberOnlyWhenItPrinted) {
  // The title sends the spin box number and the default document name. The page shows
  // OpenDocumentNumber on success and empties the field when the call fails.
  field<QSpinBox>("seDocumentNumber").setValue(12);
  recorder.on("PrintDocumentTitle").sets("OpenDocumentNumber", std::int32_t(345));
  EXPECT_EQ(click("btnPrintDocumentTitle"),
            (QStringList{"DocumentNumber=12", "DocumentName=Заголовок документа",
                         "PrintDocumentTitle()"}));
  EXPECT_EQ(field<QLineEdit>("edtOpenDocumentNumber").text(), "345");
  recorder.on("PrintDocumentTitle").returns({115});
  click("btnPrintDocumentTitle");
  EXPECT_TRUE(field<QLineEdit>("edtOpenDocumentNumber").text().isEmpty());
}

TEST_F(TfmPrintHeaderTest, ClicheTrailerAndEndOfDocument) {
  EXPECT_EQ(click("btnPrintCliche"), QStringList{"PrintCliche()"});
  EXPECT_EQ(click("btnPrintTrailer"), QStringList{"PrintTrailer()"});
  // FinishDocumentMode mirrors the checkbox, which starts checked.
  EXPECT_EQ(click("btnFinishDocument"), (QStringList{"FinishDocumentMode=1", "FinishDocument()"}));
  field<QCheckBox>("chkFinishDocumentMode").setChecked(false);
  EXPECT_EQ(click("btnFinishDocument"), (QStringList{"FinishDocumentMode=0", "FinishDocument()"}));
  // The second title button is hidden but still clickable. It runs fixed titles numbered 123 and
  // named Doc in rounds. WaitForPrinting fails on its third call, so the rounds end after three
  // titles.
  EXPECT_FALSE(field<QPushButton>("btnPrintDocumentTitle2").isVisibleTo(&page));
  recorder.on("WaitForPrinting").returns({0, 0, 88});
  const QStringList rounds = click("btnPrintDocumentTitle2");
  EXPECT_EQ(rounds.mid(0, 2), (QStringList{"DocumentNumber=123", "DocumentName=Doc"}));
  EXPECT_EQ(recorder.callCount("PrintDocumentTitle"), 3) << "stops at the first failure";
}

using TfmPrintBufferTest = TextPageTest<TfmPrintBuffer>;

TEST_F(TfmPrintBufferTest, CountsAndLinesAreListed) {
  // The buffer count and the printed-line count come from two separate result properties.
  recorder.on("ReadPrintBufferLineNumber")
      .sets("PrintBufferLineNumber", std::int32_t(3))
      .sets("LineNumber", std::int32_t(40));
  EXPECT_EQ(click("btnReadLineCount"), QStringList{"ReadPrintBufferLineNumber()"});
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText(),
            "Количество строк в буфере печати : 3\nКоличество напечатаных строк : 40");

  field<QSpinBox>("seLineNumber").setValue(2);
  field<QComboBox>("cbPrintBufferFormat").setCurrentIndex(1);
  recorder.on("ReadPrintBufferLine").sets("StringForPrinting", QStringLiteral("строка"));
  // Reading one line writes the spin box number and the format's combo index.
  EXPECT_EQ(click("btnReadLine"),
            (QStringList{"LineNumber=2", "PrintBufferFormat=1", "ReadPrintBufferLine()"}));
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText(), "строка");
  EXPECT_EQ(click("btnClearPrintBuffer"), QStringList{"ClearPrintBuffer()"});
  field<QPushButton>("btnClear").click();
  EXPECT_TRUE(field<QPlainTextEdit>("Memo").toPlainText().isEmpty());
}

TEST_F(TfmPrintBufferTest, WholeBufferListsEveryLineUntilStopped) {
  // The default format is index 2. The whole-buffer read writes the format once and reads the
  // count. It then does one LineNumber write and one read per line, from 0 to count - 1, listing
  // each line behind a zero-padded three-digit number.
  EXPECT_EQ(field<QComboBox>("cbPrintBufferFormat").currentText(), "Все символы");
  recorder.on("ReadPrintBufferLineNumber").sets("PrintBufferLineNumber", std::int32_t(3));
  recorder.on("ReadPrintBufferLine")
      .setsInTurn("StringForPrinting",
                  {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  EXPECT_EQ(click("btnReadBuffer"),
            (QStringList{"PrintBufferFormat=2", "ReadPrintBufferLineNumber()", "LineNumber=0",
                         "ReadPrintBufferLine()", "LineNumber=1", "ReadPrintBufferLine()",
                         "LineNumber=2", "ReadPrintBufferLine()"}));
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText(), "000: a\n001: b\n002: c");

  recorder.on("ReadPrintBufferLineNumber").sets("PrintBufferLineNumber", std::int32_t(0));
  EXPECT_EQ(click("btnReadBuffer"),
            (QStringList{"PrintBufferFormat=2", "ReadPrintBufferLineNumber()"}))
      << "an empty buffer lists nothing";

  // With 100 lines, pressing stop during the first read ends the loop after that read and disables
  // stop again.
  recorder.on("ReadPrintBufferLineNumber").sets("PrintBufferLineNumber", std::int32_t(100));
  recorder.on("ReadPrintBufferLine").does([&](RecordingDriver&) {
    field<QPushButton>("btnStop").click();
  });
  click("btnReadBuffer");
  EXPECT_EQ(recorder.callCount("ReadPrintBufferLine"), 1);
  EXPECT_FALSE(field<QPushButton>("btnStop").isEnabled());
}

using TfmPrintOperationsTest = TextPageTest<TfmPrintOperations>;

TEST_F(TfmPrintOperationsTest, EachOperationSetsItsPropertiesInOrder) {
  struct Case {
    const char* button;
    QStringList journal;
  };
  // Defaults: both ribbons on, slip off and 15 lines for the feed, period 1 for the test run, cut
  // index 0 sent as false, and journal operation index 0.
  const Case cases[] = {
      {"btnFeedDocument",
       {"UseReceiptRibbon=true", "UseJournalRibbon=true", "UseSlipDocument=false",
        "StringQuantity=15", "FeedDocument()"}},
      {"btnTest", {"RunningPeriod=1", "Test()"}},
      {"btnInterruptTest", {"InterruptTest()"}},
      {"btnCutCheck", {"CutType=false", "CutCheck()"}},
      {"btnContinuePrint", {"ContinuePrint()"}},
      {"btnJournalOperation", {"OperationType=0", "JournalOperation()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(click(c.button), c.journal);
  }
  // The combo index becomes the boolean CutType, so index 1 sends true.
  field<QComboBox>("cbCutType").setCurrentIndex(1);
  EXPECT_EQ(click("btnCutCheck"), (QStringList{"CutType=true", "CutCheck()"})) << "неполная";
  field<QComboBox>("cbJrnOperationType").setCurrentIndex(1);
  EXPECT_EQ(click("btnJournalOperation"), (QStringList{"OperationType=1", "JournalOperation()"}));
}

using TfmPrintAttributeTest = TextPageTest<TfmPrintAttribute>;

TEST_F(TfmPrintAttributeTest, OneAttributeOrAllOfThemWhateverTheyAnswer) {
  // A single attribute uses the page defaults, number 1 and value test1. The sweep writes every
  // number from 0 to 255 with a single-space value and keeps going although each call returns an
  // error.
  EXPECT_EQ(click("btnPrintAttribute"),
            (QStringList{"AttributeNumber=1", "AttributeValue=test1", "PrintAttribute()"}));
  recorder.on("PrintAttribute").returns({51});
  const QStringList all = click("btnPrintAttributes");
  EXPECT_EQ(recorder.callCount("PrintAttribute"), 256) << "every number, whatever it answers";
  EXPECT_EQ(all.mid(0, 3),
            (QStringList{"AttributeNumber=0", "AttributeValue= ", "PrintAttribute()"}));
  EXPECT_EQ(all.last(3),
            (QStringList{"AttributeNumber=255", "AttributeValue= ", "PrintAttribute()"}));
}

TEST_F(TfmPrintAttributeTest, ALostLinkEndsTheSweep) {
  // A -1 result, unlike the error code above, ends the sweep after three calls, and the button is
  // enabled again.
  recorder.on("PrintAttribute").returns({0, 0, -1});
  click("btnPrintAttributes");
  EXPECT_EQ(recorder.callCount("PrintAttribute"), 3);
  EXPECT_TRUE(field<QPushButton>("btnPrintAttributes").isEnabled());
}

using TfmTestEncodingTest = TextPageTest<TfmTestEncoding>;

TEST_F(TfmTestEncodingTest, FillsTheTextsAndPrintsThemWithTheChosenFont) {
  auto& memo = field<QPlainTextEdit>("Memo");
  // Each fill button loads its text and the line counter follows: 12 Armenian rows, 32 device
  // rows, 16 code page rows. Code page row 12 holds code points 0xC0 to 0xCF as Unicode
  // characters.
  field<QPushButton>("btnArmenian").click();
  EXPECT_EQ(field<QLabel>("lblStrCount").text(), "12");
  EXPECT_TRUE(memo.toPlainText().startsWith("0x0530: "));
  field<QPushButton>("btnDeviceCodePage").click();
  EXPECT_EQ(field<QLabel>("lblStrCount").text(), "32");
  field<QPushButton>("btnCodePage").click();
  EXPECT_EQ(field<QLabel>("lblStrCount").text(), "16");
  EXPECT_EQ(memo.toPlainText().split('\n')[12], "0xc0 ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ") << "the code points";

  memo.setPlainText(QStringLiteral("одна\nдве"));
  field<QSpinBox>("seFontType").setValue(10);
  // This page writes FontType before the ribbon flags and adds UseSlipCheck, an order unlike the
  // text page's.
  EXPECT_EQ(
      click("btnPrint"),
      (QStringList{"FontType=10", "UseReceiptRibbon=true", "UseJournalRibbon=true",
                   "UseSlipDocument=true", "UseSlipCheck=false", "StringForPrinting=одна",
                   "PrintStringWithFont()", "StringForPrinting=две", "PrintStringWithFont()"}));
  memo.clear();
  EXPECT_EQ(recorder.callCount("PrintStringWithFont"), 2);
  click("btnPrint");
  // The count reads 0 because the click first clears the journal and its call counts; an empty
  // memo prints no line.
  EXPECT_EQ(recorder.callCount("PrintStringWithFont"), 0) << "an empty text prints nothing";
}

// One row expectation: which builder, its lines, the row index and the expected text.
struct TextCase {
  const char* name;
  QStringList lines;
  int index;
  QString expected;
};

// The code page table holds the Unicode code points 0 to 255, control characters too,
// but for the two line breaks a memo line cannot hold.
TEST(CodePageTexts, RowsAreBuiltAsEachTextSays) {
  // Row n of the code page table starts with the hex of n * 16, so row 7 runs from 0x70 to 0x7F.
  // The reference table lists eight numeric entities per row, so row 31 covers 248 to 255.
  // Armenian rows hold eight code points each from 0x530, so row 11 starts at 0x530 + 88 = 0x588
  // and the 12 rows end at 0x58F.
  const TextCase cases[] = {
      {"code page", code_page_texts::codePageTable(), 0,
       "0x00 " + QString::fromLatin1(QByteArray("\0\1\2\3\4\5\6\7\10\11", 10)) + "&#10;" +
           QChar(11) + QChar(12) + "&#13;" + QChar(14) + QChar(15)},
      {"code page", code_page_texts::codePageTable(), 7,
       "0x70 pqrstuvwxyz{|}~" + QString(QChar(0x7F))},
      {"code page", code_page_texts::codePageTable(), 12, "0xc0 ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ"},
      {"code page", code_page_texts::codePageTable(), 15, "0xf0 ðñòóôõö÷øùúûüýþÿ"},
      {"references", code_page_texts::codePageReferences(), 31,
       "0xf8 &#248;&#249;&#250;&#251;&#252;&#253;&#254;&#255;"},
      {"armenian", code_page_texts::armenianText(), 0,
       "0x0530: " + QString(QChar(0x530)) + QChar(0x531) + QChar(0x532) + QChar(0x533) +
           QChar(0x534) + QChar(0x535) + QChar(0x536) + QChar(0x537)},
      {"armenian", code_page_texts::armenianText(), 11,
       "0x0588: " + QString(QChar(0x588)) + QChar(0x589) + QChar(0x58A) + QChar(0x58B) +
           QChar(0x58C) + QChar(0x58D) + QChar(0x58E) + QChar(0x58F)},
      {"memo", code_page_texts::memoLines(QStringLiteral("а\n\nб\n")), 1, ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.lines.value(c.index), c.expected);
  }
  EXPECT_EQ(code_page_texts::armenianText().size(), 12);
  // An empty string gives no lines at all.
  EXPECT_EQ(code_page_texts::memoLines(QString()).size(), 0);
  EXPECT_EQ(code_page_texts::memoLines(QStringLiteral("а\n\nб\n")).size(), 3);
}

TEST(CodePageTexts, FontTestRowsCarryTheCodePageCharactersNotLatin1) {
  // Font test rows carry sixteen characters after the prefix. Row 0 keeps the raw control
  // characters 0 to 15, line breaks included, and rows 12 and 15 decode to Cyrillic.
  EXPECT_EQ(code_page_texts::fontTestRow(0).left(5), "0x00 ");
  EXPECT_EQ(code_page_texts::fontTestRow(0).mid(5),
            QString::fromLatin1(QByteArray("\0\1\2\3\4\5\6\7\10\11\12\13\14\15\16\17", 16)));
  EXPECT_EQ(code_page_texts::fontTestRow(15), "0xf0 рстуфхцчшщъыьэюя");
  EXPECT_EQ(code_page_texts::fontTestRow(12), "0xc0 АБВГДЕЖЗИЙКЛМНОП");
}

}  // namespace
