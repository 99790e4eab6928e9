/*
 * Tests for the graphics pages, each driving one page against a recording driver and checking the
 * property writes and calls it journals, in order. Two helpers write input files into the
 * fixture's temporary folder, and the fixture's file-dialog stub answers with that path. Model
 * parameters are answered per number through answerModelParams, and question boxes are answered
 * through Answers. Several tests replay one action under different driver results to show when the
 * page stops, retries or refuses before any call is made.
 */
#include "GraphicsTestSupport.h"
#include "RegisteredPage.h"
#include "Tfm2DBarcode.h"
#include "TfmPDF417.h"
#include "TfmPrintBarcode.h"
#include "TfmPrintBarcodePrinter.h"
#include "TfmPrintImage.h"
#include "TfmPrintImage2.h"
#include "TfmPrintLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

using Pages = GraphicsPageTest;

// Writes the bytes under the given name in the folder and returns the full path, so a test can
// hand it to the file-dialog stub.
QString writeFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
  const QString path = folder.filePath(QLatin1String(name));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return path;
}

// Saves an all-black PNG of the given size, so every pixel is a printed dot and only the size
// decides how many rows and blocks a load sends.
QString writePicture(const QTemporaryDir& folder, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::black);
  const QString path = folder.filePath(QStringLiteral("picture.png"));
  picture.save(path);
  return path;
}

// The hex field's default is twelve 0xFF bytes on row 10, written with spaces between bytes and a
// trailing space.
TEST_F(Pages, LinePageSendsTheHexLineAndChecksTheBlackLinesLength) {
  RegisteredPage<TfmPrintLine> page;
  click(page, "btnPrintLine");
  EXPECT_EQ(recorder.writesAndCalls(),
            QStringList({"UseReceiptRibbon=true", "UseJournalRibbon=true", "UseSlipDocument=true",
                         "DelayedPrint=false", "UseSlipCheck=false",
                         "LineDataHex=FF FF FF FF FF FF FF FF FF FF FF FF ", "LineNumber=10",
                         "LineSwapBytes=false", "PrintLine()"}));

  // One black-line attempt: the model parameter 55 answer, the preset PrintWidth, the byte count
  // typed, and the journal and error expected.
  struct Case {
    int maxLineWidth;
    int printWidth;
    int bytes;
    QStringList journal;
    QString error;
  };
  // Parameter 55 = 48 refuses 49 bytes right after the read and sends nothing; 0 bytes passes as
  // an empty LineData. When parameter 55 reads 0, the page asks GetFontMetrics, and 72 bytes (576
  // dots at eight per byte) pass as 72 characters of 0xFF.
  const Case cases[] = {
      {48,
       0,
       49,
       {"FontType=1", "ModelParamNumber=55", "ReadModelParamValue()"},
       "Неверная длина линии"},
      {48,
       0,
       0,
       {"FontType=1", "ModelParamNumber=55", "ReadModelParamValue()", "LineData=", "LineNumber=20",
        "PrintLine()"},
       {}},
      {0,
       576,
       72,
       {"FontType=1", "ModelParamNumber=55", "ReadModelParamValue()", "GetFontMetrics()",
        "LineData=" + QString(72, QChar(0xFF)), "LineNumber=20", "PrintLine()"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The journal and the collected errors are cleared on each pass, so every case is checked on
    // its own.
    recorder.clearJournal();
    errors.messages.clear();
    answerModelParams({{55, c.maxLineWidth}});
    recorder.preset("PrintWidth", c.printWidth);
    field<QSpinBox>(page, "seByteCount").setValue(c.bytes);
    click(page, "btnPrintBlackLine");
    EXPECT_EQ(recorder.writesAndCalls(), c.journal);
    EXPECT_EQ(errors.messages, c.error.isEmpty() ? QStringList() : QStringList{c.error});
  }
}

TEST_F(Pages, PrinterBarcodePageSendsItsTypeCodeAndPrintsEverySample) {
  RegisteredPage<TfmPrintBarcodePrinter> page;
  // Combo index 17 is sent as BarcodeType=20, so the list position is not the protocol code.
  field<QComboBox>(page, "cbBarcodeType").setCurrentIndex(17);
  field<QCheckBox>(page, "chbPrintMaxWidth").setChecked(false);
  click(page, "btnPrintBarcode");
  EXPECT_EQ(
      recorder.writesAndCalls(),
      QStringList({"LineNumber=100", "BarWidth=2", "HRIPosition=0", "FontType=0", "BarcodeType=20",
                   "BarCode=12345678901234567890", "PrintBarcodeUsingPrinter()",
                   "UseJournalRibbon=false", "UseReceiptRibbon=true", "UseSlipDocument=false",
                   "StringQuantity=10", "FeedDocument()", "CutType=true", "CutCheck()"}));

  // Print-all runs 17 samples. Each one is framed by 35-dash lines and a caption string, and it is
  // followed by its own PrintBarcodeUsingPrinter; the slice skips the first four journal entries.
  recorder.clearJournal();
  click(page, "btnPrintAll");
  EXPECT_EQ(recorder.callCount("PrintBarcodeUsingPrinter"), 17);
  EXPECT_EQ(recorder.writesAndCalls().mid(4, 8),
            QStringList({"StringForPrinting=" + QString(35, u'-'), "PrintString()",
                         "StringForPrinting=UPC-A: ", "PrintString()", "BarcodeType=0",
                         "BarCode=123456789012", "PrintBarcodeUsingPrinter()",
                         "StringForPrinting=" + QString(35, u'-')}));

  recorder.clearJournal();
  // The second sample returns 51, so the run stops after two calls and the final cut never comes.
  recorder.on("PrintBarcodeUsingPrinter").returns({0, 51});
  click(page, "btnPrintAll");
  EXPECT_EQ(recorder.callCount("PrintBarcodeUsingPrinter"), 2)
      << "a failing sample ends the action";
  EXPECT_EQ(recorder.callCount("CutCheck"), 0);
}

TEST_F(Pages, BarcodePageDrawsThenStripsAndCuts) {
  RegisteredPage<TfmPrintBarcode> page;
  // With the maximum-width box checked, the graphic barcode is followed by a strip of ten
  // LoadLineData rows. Each row is 40 bytes of 0xFF, which is 320 dots at eight per byte.
  field<QCheckBox>(page, "chbPrintMaxWidth").setChecked(true);
  click(page, "btnPrintBarcodeGraph");
  const QStringList expected = {"UseReceiptRibbon=true", "LineNumber=100",
                                "FirstLineNumber=1",     "BarCode=12345678901234567890",
                                "BarcodeType=0",         "BarWidth=2",
                                "BarcodeAlignment=0",    "PrintBarcodeText=0",
                                "PrintBarcodeGraph()",   "LineData=" + QString(40, QChar(0xFF))};
  EXPECT_EQ(recorder.writesAndCalls().mid(0, expected.size()), expected)
      << "the strip's rows are as wide as the 320-dot memory";
  EXPECT_EQ(recorder.callCount("LoadLineData"), 10);
  EXPECT_EQ(recorder.calls().mid(recorder.calls().size() - 3),
            QStringList({"Draw()", "FeedDocument()", "CutCheck()"}));
}

TEST_F(Pages, TwoDimensionalPageLoadsAFileInBlocksAndRefusesOneTooLarge) {
  RegisteredPage<Tfm2DBarcode> page;
  // 130 bytes load as blocks of 64, 64 and 2. This is why there are three block numbers and the
  // last hex is just "AB AB ".
  files.answer = writeFile(folder, "data.bin", QByteArray(130, '\xAB'));
  click(page, "btnOpenFile");
  EXPECT_EQ(field<QLineEdit>(page, "edtStatus").text(), "Файл открыт, длина 130 байт");
  click(page, "btnLoadData");
  EXPECT_EQ(recorder.writes().filter("BlockNumber="),
            QStringList({"BlockNumber=0", "BlockNumber=1", "BlockNumber=2"}));
  EXPECT_EQ(recorder.writes().filter("BlockDataHex=").last(), "BlockDataHex=AB AB ");
  EXPECT_EQ(recorder.callCount("LoadBlockData"), 3);
  EXPECT_EQ(field<QSpinBox>(page, "seBarcodeDataLength").value(), 130);
  EXPECT_EQ(field<QSpinBox>(page, "seStartBlockNumber").value(), 0);

  // 256 blocks of 64 bytes is the limit, so 16385 bytes is refused with the size named in the
  // error, and the earlier file's status stays.
  files.answer = writeFile(folder, "large.bin", QByteArray(256 * 64 + 1, 'x'));
  click(page, "btnOpenFile");
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].contains("16385")) << errors.messages[0].toStdString();
  EXPECT_EQ(field<QLineEdit>(page, "edtStatus").text(), "Файл открыт, длина 130 байт");

  // Index 4 maps to type 131, relabels parameter 3 for that type, and its default of 6 goes out
  // with the other parameters.
  field<QComboBox>(page, "cbBarcodeType").setCurrentIndex(4);
  EXPECT_EQ(field<QLabel>(page, "lblBarcodeParameter3").text(), "Размер точки, 3-8:");
  recorder.clearJournal();
  field<QLineEdit>(page, "edtBarcode").setText("text");
  click(page, "btnPrintString");
  EXPECT_EQ(recorder.writesAndCalls(),
            QStringList({"BarCode=text", "BarcodeType=131", "BarcodeStartBlockNumber=0",
                         "BarcodeParameter1=0", "BarcodeParameter2=0", "BarcodeParameter3=6",
                         "BarcodeParameter4=0", "BarcodeParameter5=2", "BarcodeAlignment=0",
                         "DelayedPrint=false", "LoadAndPrint2DBarcode()"}));
}

TEST_F(Pages, Pdf417PageSendsTheWholeFileAsSpacedHex) {
  RegisteredPage<TfmPDF417> page;
  // The bytes 01 AB are sent whole as "01 AB ", uppercase, space-separated, with a trailing space;
  // no block numbers are written.
  files.answer = writeFile(folder, "data.bin", QByteArray::fromHex("01AB"));
  click(page, "btnOpenFile");
  field<QCheckBox>(page, "chbCutPaper").setChecked(false);
  click(page, "btnPrint");
  EXPECT_EQ(recorder.writesAndCalls(),
            QStringList({"BarcodeType=0", "BlockDataHex=01 AB ", "BarcodeParameter1=0",
                         "BarcodeParameter2=0", "BarcodeParameter3=3", "BarcodeParameter4=3",
                         "BarcodeParameter5=0", "BarcodeAlignment=0", "LoadAndPrint2DBarcode()"}));
}

// The row load fills device rows 1 to 200 at most, whatever the print range says, and
// leaves the range as the user set it.
TEST_F(Pages, ImageRowLoadFillsTheDeviceFromItsFirstRowAndKeepsTheRange) {
  // Model parameter 27 answers 1, which enables the row-load path this test uses.
  RegisteredPage<TfmPrintImage> page;
  answerModelParams({{27, 1}});
  files.answer = writePicture(folder, 16, 300);
  click(page, "btnOpen");
  EXPECT_EQ(field<QLabel>(page, "lblImageSize").text(), "16x300");
  EXPECT_EQ(field<QSpinBox>(page, "seLastLineNumber").value(), 300);

  // Moving the first print row to 11 must not shift where loading starts.
  field<QSpinBox>(page, "seFirstLineNumber").setValue(11);
  recorder.clearJournal();
  click(page, "btnLoadImage");
  const QStringList lines = recorder.writes().filter("LineNumber=");
  ASSERT_EQ(lines.size(), 200) << "rows 1 to 200: the memory's end";
  EXPECT_EQ(lines.first(), "LineNumber=1");
  EXPECT_EQ(lines.last(), "LineNumber=200");
  EXPECT_EQ(field<QSpinBox>(page, "seFirstLineNumber").value(), 11);
  EXPECT_EQ(field<QSpinBox>(page, "seLastLineNumber").value(), 300);

  recorder.clearJournal();
  // Results go in turn: row 1 ok, row 2 fails with 51 and Yes reloads it, row 2 ok, then row 3
  // fails and No ends the load. That makes two questions and four LineNumber writes.
  recorder.on("LoadLineData").returns({0, 51, 0, 51});
  Answers answers({true, false});
  click(page, "btnLoadImage");
  EXPECT_EQ(answers.asked.size(), 2);
  EXPECT_EQ(answers.asked[0], "Error 51: Ошибка 51\nContinue?");
  EXPECT_EQ(recorder.writes().filter("LineNumber="),
            QStringList({"LineNumber=1", "LineNumber=2", "LineNumber=2", "LineNumber=3"}))
      << "Yes loads the same row again, No ends";
  EXPECT_EQ(field<QSpinBox>(page, "seLastLineNumber").value(), 300);
}

TEST_F(Pages, ImageBlockLoadsRefuseACommandTooShortForOneRow) {
  RegisteredPage<TfmPrintImage> page;
  // Parameter 53 = 20 is too short for one 100-pixel row, so both block loads are refused before
  // any LoadGraphics512 or LoadLineDataEx call.
  answerModelParams({{27, 1}, {51, true}, {53, 20}});
  files.answer = writePicture(folder, 100, 10);
  click(page, "btnOpen");
  errors.messages.clear();
  click(page, "btnLoad512");
  click(page, "btnLoadExtended");
  EXPECT_EQ(errors.messages.size(), 2);
  EXPECT_EQ(recorder.callCount("LoadGraphics512") + recorder.callCount("LoadLineDataEx"), 0);

  // With 53 = 90, a block carries two rows, so ten rows go in blocks starting 1, 3, 5, 7 and 9.
  // The first block fails with 51, and the single Yes answer resends it.
  answerModelParams({{27, 1}, {51, true}, {53, 90}});
  recorder.on("LoadLineDataEx").returns({51, 0});
  recorder.clearJournal();
  Answers answers({true});
  click(page, "btnLoadExtended");
  EXPECT_EQ(recorder.writes().filter(QRegularExpression("^LineNumber=")),
            QStringList({"LineNumber=1", "LineNumber=1", "LineNumber=3", "LineNumber=5",
                         "LineNumber=7", "LineNumber=9"}))
      << "two rows a block; the failed block is sent again, not skipped";
}

TEST_F(Pages, ImageFilePageTakesTheRowsTheDriverGivesEvenAfterAFailure) {
  RegisteredPage<TfmPrintImage2> page;
  field<QLineEdit>(page, "edtFileName").setText("picture.bmp");
  // LoadImage fails with -20 but still sets the row range, and the page copies 3 and 7 into its
  // spin boxes anyway.
  recorder.on("LoadImage").returns({-20}).sets("FirstLineNumber", 3).sets("LastLineNumber", 7);
  click(page, "btnLoadImage");
  EXPECT_EQ(recorder.writesAndCalls(),
            QStringList({"LineNumber=1", "ShowProgress=false", "CenterImage=true",
                         "FileName=picture.bmp", "LoadImage()"}));
  EXPECT_EQ(field<QSpinBox>(page, "seFirstLineNumber").value(), 3);
  EXPECT_EQ(field<QSpinBox>(page, "seLastLineNumber").value(), 7);
}

TEST_F(Pages, ScaledPrintsSendTheScalesAndRefuseOnesOutOfRange) {
  RegisteredPage<TfmPrintImage> page;
  field<QLineEdit>(page, "edtVertScale").setText("2");
  field<QLineEdit>(page, "edtHorizScale").setText("3");
  click(page, "btnPrintGraphics512");
  // The first five writes are the ribbon and print setup shared with other actions, so only the
  // tail from the print range onward is compared.
  EXPECT_EQ(recorder.writesAndCalls().mid(5),
            QStringList({"FirstLineNumber=1", "LastLineNumber=200", "VertScale=2", "HorizScale=3",
                         "GraphBufferType=0", "PrintGraphics512()"}));
  // 0, 256 and a non-number are each refused with one error before DrawScale; the accepted 2 and 3
  // lie inside that range.
  for (const char* bad : {"0", "256", "x"}) {
    SCOPED_TRACE(bad);
    recorder.clearJournal();
    errors.messages.clear();
    field<QLineEdit>(page, "edtHorizScale").setText(bad);
    click(page, "btnDrawScale");
    EXPECT_EQ(recorder.callCount("DrawScale"), 0);
    EXPECT_EQ(errors.messages.size(), 1);
  }
}

}  // namespace
