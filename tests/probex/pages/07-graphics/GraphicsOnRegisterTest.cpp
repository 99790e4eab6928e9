/*
 * Integration tests running the graphics pages against the virtual register through the
 * PagesOnRegister fixture. Each test clicks page buttons, then reads what was printed from
 * receipt-tape.txt in the profile's state folder and from the picture files the tape names.
 * Pictures are compared dot for dot, and barcodes are decoded back and compared with the data
 * sent. Failures are checked through the result text on display or the messages gathered in
 * errors. Tests set files.answer to a path before clicking an open button. folder is a temporary
 * directory that QTemporaryDir removes with the fixture.
 */
#include "BlackAndWhite.h"
#include "EightBitCodePage.h"
#include "GraphicsTestSupport.h"
#include "ImageRows.h"
#include "PagesOnRegister.h"
#include "PicturePreview.h"
#include "RegisteredPage.h"
#include "TDriver.h"
#include "TapePictures.h"
#include "Tfm2DBarcode.h"
#include "TfmPDF417.h"
#include "TfmPrintBarcode.h"
#include "TfmPrintBarcodePrinter.h"
#include "TfmPrintImage.h"
#include "TfmPrintImage2.h"
#include "TfmPrintLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

namespace {

// The pages on the Ferox control and the embedded virtual register, in a profile of their
// own; what they print is read back from the tape's pictures.
class GraphicsOnRegisterTest : public PagesOnRegister {
 protected:
  QString tape() const {
    QFile file(QDir(profile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")));
    // A missing or unreadable tape reads as an empty string, so pictureFiles finds nothing and the
    // count is 0.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  QImage lastPicture() const { return tape_pictures::lastPicture(profile.stateDir(), tape()); }
  int pictureCount() const { return int(tape_pictures::pictureFiles(tape()).size()); }
  QString write(const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QLatin1String(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }

  FileChoices files;
  QTemporaryDir folder;
};

// A grey-scale picture: a dark disc on a light gradient, with a black frame.
QImage samplePicture() {
  QImage picture(120, 90, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y, qRgb(150 + x / 2, 170, 200 + y / 2));
  QPainter painter(&picture);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(20, 20, 30));
  painter.drawEllipse(30, 15, 60, 60);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
  return picture;
}

TEST_F(GraphicsOnRegisterTest, APictureLoadedAndPrintedLandsOnTheTapeDotForDot) {
  const QString path = folder.filePath(QStringLiteral("sample.png"));
  ASSERT_TRUE(samplePicture().save(path));
  RegisteredPage<TfmPrintImage> page;
  files.answer = path;
  clickExpecting(page, "btnOpen");
  field<QPushButton>(page, "btnMonochrome1").click();
  // The expectation is the threshold conversion of the same picture, so every load path must print
  // exactly the dots chosen by btnMonochrome1.
  const RgbPicture expected = black_and_white::threshold(picture_preview::toRgb(samplePicture()));

  struct Load {
    const char* button;
    const char* print;
    int bufferType;
  };
  // Only the 512 load uses buffer type 1; the other three use type 0.
  const Load loads[] = {{"btnLoadImage", "btnDraw", 0},
                        {"btnLoadExtended", "btnDrawEx", 0},
                        {"btnWideLoad", "btnDrawScale", 0},
                        {"btnLoad512", "btnPrintGraphics512", 1}};
  for (const Load& load : loads) {
    SCOPED_TRACE(load.button);
    field<QComboBox>(page, "cbGraphBufferType").setCurrentIndex(load.bufferType);
    field<QSpinBox>(page, "seFirstLineNumber").setValue(1);
    clickExpecting(page, load.button);
    EXPECT_EQ(field<QSpinBox>(page, "seLastLineNumber").value(), 90);
    clickExpecting(page, load.print);
    const QImage printed = lastPicture();
    ASSERT_EQ(printed.height(), expected.height);
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < printed.width(); ++x) {
        // The printed row may be wider than the 120-dot sample, and every dot past the sample must
        // be white.
        const bool black = x < expected.width && expected.dot(x, y) == BlackDot;
        ASSERT_EQ(tape_pictures::black(printed, x, y), black) << x << "," << y;
      }
  }
}

TEST_F(GraphicsOnRegisterTest, TheDriverLoadsAPictureFileAndRefusesWhatIsNotOne) {
  const QString path = folder.filePath(QStringLiteral("sample.bmp"));
  ASSERT_TRUE(samplePicture().save(path));
  RegisteredPage<TfmPrintImage2> page;
  field<QLineEdit>(page, "edtFileName").setText(path);
  field<QSpinBox>(page, "seFirstLineNumber").setValue(0);
  clickExpecting(page, "btnLoadImage");
  // Loading raises a first line of 0 to 1.
  EXPECT_EQ(field<QSpinBox>(page, "seFirstLineNumber").value(), 1);
  EXPECT_EQ(field<QSpinBox>(page, "seLastLineNumber").value(), 90);
  clickExpecting(page, "btnDrawEx");
  const QImage printed = lastPicture();
  ASSERT_EQ(printed.height(), 90);
  // The 120-dot picture is centred in 320 dots, (320 - 120) / 2 = 100, so the frame's left column
  // is at 100 and dot 99 stays white.
  EXPECT_TRUE(tape_pictures::black(printed, 100, 0)) << "the frame, centred in 320 dots";
  EXPECT_FALSE(tape_pictures::black(printed, 99, 0));

  const int printedBefore = pictureCount();
  struct Bad {
    const char* name;
    QByteArray bytes;
  };
  QByteArray png;
  {
    ASSERT_TRUE(samplePicture().save(folder.filePath("good.png")));
    QFile good(folder.filePath("good.png"));
    good.open(QIODevice::ReadOnly);
    png = good.readAll();
  }
  QByteArray huge = png.left(33);
  // A PNG's 8-byte signature is followed by the IHDR length and type, so bytes 16-19 are the
  // big-endian width. Keeping only 33 bytes leaves the header alone.
  huge[16] = '\x00', huge[17] = '\x01', huge[18] = '\x00', huge[19] = '\x00';  // 65536 dots wide
  // Plain text, a PNG cut at 60 bytes and an oversized header must each give the same -20 result,
  // without printing.
  const Bad bad[] = {{"text.png", "not a picture"}, {"cut.png", png.left(60)}, {"huge.png", huge}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    field<QLineEdit>(page, "edtFileName").setText(write(b.name, b.bytes));
    field<QPushButton>(page, "btnLoadImage").click();
    EXPECT_EQ(display.display.texts().result,
              "(-20) Файл не является изображением BMP, PNG или GIF допустимого размера");
  }
  // Through btnOpen, the same kind of file is reported in errors rather than on display. The
  // unchanged picture count shows that none of these attempts printed.
  files.answer = write("opened.png", "not a picture");
  field<QPushButton>(page, "btnOpen").click();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_EQ(errors.messages[0], "Файл не является изображением BMP, PNG или GIF");
  EXPECT_EQ(pictureCount(), printedBefore);
}

struct Drawn {
  int type;
  const char* data;
  const char* button;
};

TEST_F(GraphicsOnRegisterTest, EveryBarcodeTypeDecodesBackFromTheTape) {
  RegisteredPage<TfmPrintBarcode> page;
  field<QCheckBox>(page, "chbCutPaper").setChecked(false);
  const Drawn drawn[] = {
      {0, "ABC-123", "btnPrintBarcodeLine"},        {1, "Abc-123", "btnPrintBarcodeLine"},
      {2, "12345678", "btnPrintBarcodeLine"},       {3, "Проверка QR", "btnPrintBarcodeGraph"},
      {4, "Code 128", "btnPrintBarcodeGraph"},      {4, "Code 128", "btnPrintBarcodeLine"},
      {5, "CODE39", "btnPrintBarcodeGraph"},        {6, "CODE93", "btnPrintBarcodeLine"},
      {7, "1234567890123", "btnPrintBarcodeGraph"}, {8, "12345678901", "btnPrintBarcodeLine"},
      {9, "0123456", "btnPrintBarcodeGraph"},       {10, "PDF417 data", "btnPrintBarcodeGraph"},
      {11, "Aztec data", "btnPrintBarcodeGraph"},   {12, "123456", "btnPrintBarcodeLine"},
  };
  // Some readings differ from the typed data because the barcode type adds or changes digits: type
  // 9's "0123456" reads back as "01234565".
  const char* decoded[] = {"ABC-123",        "Abc-123",      "12345678", "Проверка QR",
                           "Code 128",       "Code 128",     "CODE39",   "CODE93",
                           "12345678901231", "123456789012", "01234565", "PDF417 data",
                           "Aztec data",     "123456"};
  for (std::size_t i = 0; i < std::size(drawn); ++i) {
    const Drawn& d = drawn[i];
    SCOPED_TRACE(testing::Message() << d.type << " " << d.button);
    field<QLineEdit>(page, "edtBarcode").setText(QString::fromUtf8(d.data));
    field<QComboBox>(page, "cbBarcodeType").setCurrentIndex(d.type);
    clickExpecting(page, d.button);
    const auto data = tape_pictures::decodeBarcode(lastPicture());
    ASSERT_TRUE(data);
    // The driver sends text to the printer in its 8-bit code page.
    EXPECT_EQ(*data, EightBitCodePage::windows1251().encode(QString::fromUtf8(decoded[i])));
  }
  // QR cannot be one printed line, so it gets result 55. Type 2 with "123" cannot be encoded and
  // gets -22.
  field<QComboBox>(page, "cbBarcodeType").setCurrentIndex(3);
  field<QPushButton>(page, "btnPrintBarcodeLine").click();
  EXPECT_EQ(display.display.texts().result,
            "(55) Команда не поддерживается в данной реализации ККТ")
      << "a QR code cannot be one printed line";
  field<QComboBox>(page, "cbBarcodeType").setCurrentIndex(2);
  field<QLineEdit>(page, "edtBarcode").setText("123");
  field<QPushButton>(page, "btnPrintBarcodeLine").click();
  EXPECT_EQ(display.display.texts().result,
            "(-22) Данные нельзя закодировать выбранным типом штрихкода");
}

struct OnPaper {
  int alignment;           // the entry of "Выравнивание:": centre, left, right
  int (*left)(int width);  // where the barcode's left edge belongs on the 576-dot paper
};

// The alignment is across the paper's whole line, for a two-dimensional symbol and for a
// linear barcode alike.
TEST_F(GraphicsOnRegisterTest, ABarcodePrintedAsAGraphicSitsWhereItsAlignmentPutsIt) {
  constexpr int Paper = 576;
  // Centre, left and right placements on 576 dots. For a symbol 201 dots wide, centre expects (576
  // - 201) / 2 = 187. The tolerance of 1 allows for the dropped half dot.
  const OnPaper placements[] = {
      {0, [](int width) { return (Paper - width) / 2; }},
      {1, [](int) { return 0; }},
      {2, [](int width) { return Paper - width; }},
  };
  RegisteredPage<TfmPrintBarcode> page;
  field<QCheckBox>(page, "chbCutPaper").setChecked(false);
  for (const int type : {3, 4, 10}) {  // QR Code, Code128, PDF417
    for (const OnPaper& placement : placements) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", alignment " << placement.alignment);
      field<QComboBox>(page, "cbBarcodeType").setCurrentIndex(type);
      field<QComboBox>(page, "cbBarcodeAlignment").setCurrentIndex(placement.alignment);
      clickExpecting(page, "btnPrintBarcodeGraph");
      const QImage printed = lastPicture();
      ASSERT_EQ(printed.width(), Paper);
      const QRect barcode = tape_pictures::blackArea(printed);
      EXPECT_NEAR(barcode.left(), placement.left(barcode.width()), 1);
      // The barcode text is not set here, so the decoded data is the edit's own text on a fresh
      // page.
      EXPECT_EQ(tape_pictures::decodeBarcode(printed), "12345678901234567890");
    }
  }
}

TEST_F(GraphicsOnRegisterTest, PrinterBarcodesAndTheLinePagePrintOnTheTape) {
  RegisteredPage<TfmPrintBarcodePrinter> printerPage;
  clickExpecting(printerPage, "btnPrintAll");
  const QStringList lines = tape().split('\n');
  EXPECT_TRUE(lines.contains("GS1 DataBar Expanded Stacked: "));
  // btnPrintAll is expected to add 17 sample pictures and one strip to a fresh profile's tape.
  EXPECT_EQ(pictureCount(), 17 + 1) << "every sample and the full-width strip";

  RegisteredPage<TfmPrintLine> linePage;
  clickExpecting(linePage, "btnPrintLine");
  QImage line = lastPicture();
  EXPECT_EQ(line.height(), 10);
  // The default line is 10 rows high, with black ending at dot 95 and white from 96.
  EXPECT_TRUE(tape_pictures::black(line, 95, 9));
  EXPECT_FALSE(tape_pictures::black(line, 96, 9));
  field<QSpinBox>(linePage, "seByteCount").setValue(72);
  // 72 bytes of eight dots each make 576 dots, so the 20-row black line reaches dot 575.
  clickExpecting(linePage, "btnPrintBlackLine");
  line = lastPicture();
  EXPECT_EQ(line.height(), 20);
  EXPECT_TRUE(tape_pictures::black(line, 575, 19));
  field<QLineEdit>(linePage, "edtLineData").setText("FF G0");
  // "G0" is not hex, so the print is refused with a message in errors.
  field<QPushButton>(linePage, "btnPrintLine").click();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith("Неверные шестнадцатеричные данные"));
}

TEST_F(GraphicsOnRegisterTest, TwoDimensionalBarcodesFromFilesAndStringsDecodeBack) {
  QByteArray data;
  // 130 bytes are more than two 64-byte blocks, so loading them spans three blocks.
  for (int i = 0; i < 130; ++i) data.append(char('0' + i % 43));
  RegisteredPage<Tfm2DBarcode> page;
  files.answer = write("data.bin", data);
  field<QPushButton>(page, "btnOpenFile").click();
  for (int type = 0; type < 5; ++type) {
    SCOPED_TRACE(type);
    // A string printed before went into the same blocks, from block 0.
    clickExpecting(page, "btnLoadData");
    field<QComboBox>(page, "cbBarcodeType").setCurrentIndex(type);
    // The third parameter is set to 3 for every type before printing from the file.
    field<QSpinBox>(page, "seBarcodeParameter3").setValue(3);
    clickExpecting(page, "btnPrintFromFile");
    EXPECT_EQ(tape_pictures::decodeBarcode(lastPicture()), data);
    field<QLineEdit>(page, "edtBarcode").setText(QStringLiteral("String %1").arg(type));
    clickExpecting(page, "btnPrintString");
    EXPECT_EQ(tape_pictures::decodeBarcode(lastPicture()),
              QStringLiteral("String %1").arg(type).toLatin1());
  }

  RegisteredPage<TfmPDF417> pdf;
  // The PDF417 page gets the first 50 bytes. Its picture is read from the last file the tape
  // lists, because the tape ends with the incomplete-cut line.
  files.answer = write("pdf.bin", data.left(50));
  field<QPushButton>(pdf, "btnOpenFile").click();
  clickExpecting(pdf, "btnPrint");
  EXPECT_TRUE(tape().endsWith(QStringLiteral("неполная отрезка - - - - - - - - -✂\n")));
  const QStringList pictures = tape_pictures::pictureFiles(tape());
  EXPECT_EQ(
      tape_pictures::decodeBarcode(QImage(QDir(profile.stateDir()).filePath(pictures.last()))),
      data.left(50));
}

}  // namespace
