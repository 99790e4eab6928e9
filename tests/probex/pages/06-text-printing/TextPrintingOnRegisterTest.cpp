/*
 * End-to-end tests that drive the text-printing pages against the embedded virtual register in a
 * profile of its own. Each test sets widgets, clicks buttons and judges the outcome by the receipt
 * tape file the register writes in the profile's state directory, by the pages' memo and line-edit
 * contents, and by the result text on the display. Buttons expected to succeed go through
 * clickExpecting; those meant to fail are clicked directly and their result code is read from the
 * display. Calling clearTape before an action limits the tape to that action's lines.
 */
#include "DriverControlFactory.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "PagesOnRegister.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"
#include "TDriver.h"
#include "TfmFont.h"
#include "TfmPresenter.h"
#include "TfmPrintAttribute.h"
#include "TfmPrintBuffer.h"
#include "TfmPrintHeader.h"
#include "TfmPrintOperations.h"
#include "TfmPrintText.h"
#include "TfmTestEncoding.h"
#include "TfmWares.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// The printing pages as an engineer uses them: the Ferox control on the embedded virtual
// register in a profile of its own, the result display subscribed to the pages' actions.
class TextPrintingOnRegisterTest : public PagesOnRegister {
 protected:
  // Reads the tape as UTF-8 and drops empty lines; a missing file, as after clearTape with nothing
  // printed, gives an empty list.
  QStringList tape(const char* file = "receipt-tape.txt") {
    QFile tape(QDir(profile.stateDir()).filePath(QString::fromLatin1(file)));
    if (!tape.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(tape.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // Deleting the file restarts the tape, so the next tape() shows only what was printed after this
  // call.
  void clearTape() {
    QFile::remove(QDir(profile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")));
  }

  // All nine pages are built with the fixture, so a document opened on one page can be continued
  // on another.
  RegisteredPage<TfmPrintText> text;
  RegisteredPage<TfmPrintHeader> header;
  RegisteredPage<TfmPrintBuffer> buffer;
  RegisteredPage<TfmPrintOperations> operations;
  RegisteredPage<TfmPrintAttribute> attributes;
  RegisteredPage<TfmTestEncoding> encoding;
  RegisteredPage<TfmWares> wares;
  RegisteredPage<TfmFont> fonts;
  RegisteredPage<TfmPresenter> presenter;
};

// A 100-character line printed in each font is cut to that font's characters per line, for example
// 48 for font 1 and 96 for font 8. With the journal ribbon off, each print leaves exactly one tape
// line.
TEST_F(TextPrintingOnRegisterTest, TextInEveryFontIsLaidOutByItsWidth) {
  struct Case {
    int font;
    int places;
  };
  const Case cases[] = {{1, 48}, {2, 57}, {3, 24}, {4, 48}, {5, 72},
                        {6, 36}, {7, 64}, {8, 96}, {9, 72}};
  const QString line(100, u'ж');
  field<QCheckBox>(text, "chbUseJournalRibbon").setChecked(false);
  field<QLineEdit>(text, "edtStringForPrinting").setText(line);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    clearTape();
    field<QSpinBox>(text, "seFontType").setValue(c.font);
    clickExpecting(text, "btnPrintStringWithFont");
    EXPECT_EQ(tape(), QStringList{line.left(c.places)});
  }

  clearTape();
  field<QSpinBox>(text, "seFontType").setValue(1);
  field<QPlainTextEdit>(text, "Memo")
      .setPlainText(QStringLiteral("Мой дядя\nсамых честных правил"));
  // Whole-text printing sends each memo line as its own tape line.
  clickExpecting(text, "btnPrint");
  EXPECT_EQ(tape(), (QStringList{"Мой дядя", "самых честных правил"}));
}

// One nonfiscal document: cliche, a title numbered 5, a text line, then close. Opening a second
// document while one is open fails. The tape starts with the cliche and title lines, the trailer
// follows the text, and the last line mentions a cut.
TEST_F(TextPrintingOnRegisterTest, NonfiscalDocumentWithTitleClicheAndTrailer) {
  clearTape();
  clickExpecting(text, "btnOpenNonfiscalDocument");
  clickExpecting(header, "btnPrintCliche");
  field<QSpinBox>(header, "seDocumentNumber").setValue(5);
  clickExpecting(header, "btnPrintDocumentTitle");
  const int number = field<QLineEdit>(header, "edtOpenDocumentNumber").text().toInt();
  EXPECT_GT(number, 0);
  field<QLineEdit>(text, "edtStringForPrinting").setText(QStringLiteral("Текст документа"));
  field<QCheckBox>(text, "chbUseJournalRibbon").setChecked(false);
  clickExpecting(text, "btnPrintString");
  field<QPushButton>(text, "btnOpenNonfiscalDocument").click();
  EXPECT_EQ(display.display.texts().result.left(5), "(115)") << "one document at a time";
  clickExpecting(text, "btnCloseNonFiscalDocument");
  QStringList lines = tape();
  // Trimmed so the comparison ignores leading and trailing spaces.
  for (QString& line : lines) line = line.trimmed();
  EXPECT_EQ(lines.mid(0, 4),
            (QStringList{"ВИРТУАЛЬНАЯ ККТ", "Заголовок документа", "№ 5", "Текст документа"}));
  EXPECT_EQ(lines.value(4), "СПАСИБО ЗА ПОКУПКУ!");
  EXPECT_TRUE(lines.last().contains("полная отрезка"));

  clearTape();
  clickExpecting(header, "btnPrintTrailer");
  clickExpecting(header, "btnFinishDocument");
  // The trailer text appears twice: once from the trailer button and once from finishing the
  // document.
  EXPECT_EQ(tape().mid(0, 2), (QStringList{"СПАСИБО ЗА ПОКУПКУ!", "СПАСИБО ЗА ПОКУПКУ!"}));
  clickExpecting(header, "btnPrintDocumentTitle");
  EXPECT_EQ(field<QLineEdit>(header, "edtOpenDocumentNumber").text().toInt(), number + 2)
      << "the closed document and this title";
}

TEST_F(TextPrintingOnRegisterTest, PrintBufferReadsBackWhatWasPrintedLineByLine) {
  clickExpecting(buffer, "btnClearPrintBuffer");
  field<QPlainTextEdit>(text, "Memo").setPlainText(QStringLiteral("раз\nдва\nтри"));
  field<QCheckBox>(text, "chbUseJournalRibbon").setChecked(false);
  clickExpecting(text, "btnPrint");
  clickExpecting(buffer, "btnReadLineCount");
  EXPECT_EQ(field<QPlainTextEdit>(buffer, "Memo").toPlainText(),
            "Количество строк в буфере печати : 3\nКоличество напечатаных строк : 3");
  // Format index 0 lists each line behind a three-digit number.
  field<QComboBox>(buffer, "cbPrintBufferFormat").setCurrentIndex(0);
  clickExpecting(buffer, "btnReadBuffer");
  EXPECT_EQ(field<QPlainTextEdit>(buffer, "Memo").toPlainText(), "000: раз\n001: два\n002: три");
  field<QSpinBox>(buffer, "seLineNumber").setValue(1);
  clickExpecting(buffer, "btnReadLine");
  EXPECT_EQ(field<QPlainTextEdit>(buffer, "Memo").toPlainText(), "два");
  clickExpecting(buffer, "btnClearPrintBuffer");
  clickExpecting(buffer, "btnReadBuffer");
  EXPECT_TRUE(field<QPlainTextEdit>(buffer, "Memo").toPlainText().isEmpty());
}

TEST_F(TextPrintingOnRegisterTest, EncodingTablesAreFoundOnTheTapeInTheRightCharacters) {
  clearTape();
  // Each table is printed as loaded into the encoding page memo. The 16-row code page table shows
  // which of its characters the device encoding lacks, the device table prints in 32 rows of
  // eight, and the Armenian text prints in 12 rows.
  field<QPushButton>(encoding, "btnCodePage").click();
  clickExpecting(encoding, "btnPrint");
  QStringList lines = tape();
  ASSERT_EQ(lines.size(), 16);
  // Printable ASCII rows come through unchanged.
  EXPECT_EQ(lines[4], "0x40 @ABCDEFGHIJKLMNO");
  EXPECT_EQ(lines[11], "0xb0 °±???µ¶·???»????") << "what windows-1251 has of Latin-1";
  EXPECT_EQ(lines[12], "0xc0 " + QString(16, u'?')) << "no marked Latin letter in windows-1251";
  EXPECT_EQ(lines[0], "0x00" + QString(17, u' ')) << "control characters print as spaces";

  clearTape();
  field<QPushButton>(encoding, "btnDeviceCodePage").click();
  clickExpecting(encoding, "btnPrint");
  lines = tape();
  ASSERT_EQ(lines.size(), 32);
  EXPECT_EQ(lines[24], "0xc0 АБВГДЕЖЗ");
  EXPECT_EQ(lines[31], "0xf8 шщъыьэюя");

  clearTape();
  field<QPushButton>(encoding, "btnArmenian").click();
  clickExpecting(encoding, "btnPrint");
  lines = tape();
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines[0], "0x0530: ????????") << "outside the device's code page";
}

TEST_F(TextPrintingOnRegisterTest, OperationsAndAttributesReachThePaper) {
  // Test run, feed, cut, one attribute and a journal operation in sequence. Attribute 7 prints
  // with the page's default value test1, and the journal operation leaves exactly one
  // journal-ribbon heading.
  clearTape();
  clickExpecting(operations, "btnTest");
  clickExpecting(operations, "btnInterruptTest");
  field<QSpinBox>(operations, "seStringQuantity").setValue(2);
  clickExpecting(operations, "btnFeedDocument");
  clickExpecting(operations, "btnCutCheck");
  field<QSpinBox>(attributes, "seAttributeNumber").setValue(7);
  clickExpecting(attributes, "btnPrintAttribute");
  clickExpecting(operations, "btnJournalOperation");
  const QStringList lines = tape();
  EXPECT_EQ(lines.first().trimmed(), "ТЕСТОВЫЙ ПРОГОН");
  EXPECT_TRUE(lines.contains(QStringLiteral("РЕКВИЗИТ 7: test1")));
  EXPECT_EQ(lines.filter(QStringLiteral("КОНТРОЛЬНАЯ ЛЕНТА")).size(), 1);
}

TEST_F(TextPrintingOnRegisterTest, WaresAreWrittenReadBackAndRemoved) {
  // A ware is written, then the form is emptied and its combos reset before the read. Every value
  // shown afterwards must therefore come from the register: 12,5 returns as 12,50, and tax group 6
  // survives the round trip.
  field<QLineEdit>(wares, "edtWareCode").setText("17");
  field<QLineEdit>(wares, "edtDepartment").setText("3");
  field<QLineEdit>(wares, "edtPrice").setText("12,5");
  field<QLineEdit>(wares, "edtStringForPrinting").setText(QStringLiteral("Хлеб"));
  field<QComboBox>(wares, "cbTax1").setCurrentIndex(6);
  field<QComboBox>(wares, "cbTax2").setCurrentIndex(3);
  clickExpecting(wares, "btnUpdateWare");
  for (const char* name : {"edtDepartment", "edtPrice", "edtStringForPrinting"})
    field<QLineEdit>(wares, name).clear();
  field<QComboBox>(wares, "cbTax1").setCurrentIndex(0);
  field<QComboBox>(wares, "cbTax2").setCurrentIndex(0);
  clickExpecting(wares, "btnReadWare");
  EXPECT_EQ(field<QLineEdit>(wares, "edtDepartment").text(), "3");
  EXPECT_EQ(field<QLineEdit>(wares, "edtPrice").text(), "12,50");
  EXPECT_EQ(field<QLineEdit>(wares, "edtStringForPrinting").text(), "Хлеб");
  EXPECT_EQ(field<QComboBox>(wares, "cbTax1").currentText(), "6 группа") << "the sixth group too";
  EXPECT_EQ(field<QComboBox>(wares, "cbTax2").currentText(), "3 группа");
  // A ware with no sales still lists all ten lines, with its sale register at 0,00.
  clickExpecting(wares, "btnGetWareBaseCashRegs");
  const QStringList lines = field<QPlainTextEdit>(wares, "memOut").toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[0], "Запрос денежных регистров по коду товара: 17");
  EXPECT_EQ(lines[2], "Регистр продаж по данному товару в чеке: 0,00");
  // After removal the same read fails, with its code shown on the display.
  clickExpecting(wares, "btnRemoveWare");
  field<QPushButton>(wares, "btnReadWare").click();
  EXPECT_EQ(display.display.texts().result.left(5), "(199)");
}

TEST_F(TextPrintingOnRegisterTest, FontIsLoadedAndItsHashReadBack) {
  // Loads the small font named by the FEROX_SMALL_FONT macro through the file dialog. The hash the
  // register reports must equal the uppercase hex SHA-256 of the file's bytes.
  QFile font(QStringLiteral(FEROX_SMALL_FONT));
  ASSERT_TRUE(font.open(QIODevice::ReadOnly)) << "the build draws it";
  const QByteArray bytes = font.readAll();
  FileChoices files;
  files.answer = font.fileName();
  field<QPushButton>(fonts, "btnLoadFont").click();
  EXPECT_EQ(display.display.texts().result, Ok);
  EXPECT_EQ(field<QPlainTextEdit>(fonts, "Memo").toPlainText(), "Шрифт загружен");
  clickExpecting(fonts, "btnReadFontHash");
  EXPECT_EQ(field<QPlainTextEdit>(fonts, "Memo").toPlainText(),
            QString::fromLatin1(
                QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper()));
  // Font 9 lays out 72 characters per line, the same width the layout test expects.
  field<QSpinBox>(fonts, "seFontType").setValue(9);
  clickExpecting(fonts, "btnGetFontMetrics");
  EXPECT_TRUE(
      field<QPlainTextEdit>(fonts, "Memo").toPlainText().contains(" Символов в строке       : 72"));
  // The test print's 0xc0 row comes out in Cyrillic, as the device code page maps it.
  clickExpecting(fonts, "btnTestPrint");
  const QStringList lines = tape();
  EXPECT_TRUE(lines.contains("0xc0 АБВГДЕЖЗИЙКЛМНОП")) << lines.join('\n').toStdString();
  clickExpecting(fonts, "btnListFonts");
  EXPECT_TRUE(
      field<QPlainTextEdit>(fonts, "Memo").toPlainText().contains(" Номер шрифта            : 10"));

  // A path inside the profile that was never created, so loading fails and the memo reports it.
  files.answer = QDir(profile.path(QStringLiteral("none.spf"))).path();
  field<QPushButton>(fonts, "btnLoadFont").click();
  EXPECT_EQ(field<QPlainTextEdit>(fonts, "Memo").toPlainText(), "Ошибка загрузки шрифта");
  EXPECT_EQ(display.display.texts().result.left(4), "(51)");
  // The reset itself succeeds; only the hash read after it fails.
  clickExpecting(fonts, "btnResetFont");
  field<QPushButton>(fonts, "btnReadFontHash").click();
  EXPECT_EQ(display.display.texts().result.left(5), "(115)") << "no font loaded";
}

TEST_F(TextPrintingOnRegisterTest, PresenterCycleOnItsModel) {
  // Writes register.ini with Profile=kiosk into the state directory before any action. It then
  // walks the paper through the presenter and reads both sensors after each step.
  QDir().mkpath(profile.stateDir());
  QFile ini(QDir(profile.stateDir()).filePath(QStringLiteral("register.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Device]\nProfile=kiosk\n");
  ini.close();
  // Clicks status and returns the memo: one line for the entry sensor and one for the exit sensor.
  const auto sensors = [this] {
    clickExpecting(presenter, "btnGetStatus");
    return field<QPlainTextEdit>(presenter, "Memo").toPlainText();
  };
  const QString atEntry = "Бумага на входе в накопитель [да]\nБумага на выходе из накопителя [нет]";
  const QString atExit = "Бумага на входе в накопитель [нет]\nБумага на выходе из накопителя [да]";
  const QString empty = "Бумага на входе в накопитель [нет]\nБумага на выходе из накопителя [нет]";
  // A cut leaves the receipt at the entry. Output-held moves it to the exit and hold pulls it
  // back. With the screen closed, output fails until the screen is opened; after that the receipt
  // leaves and both sensors read нет.
  clickExpecting(operations, "btnCutCheck");
  EXPECT_EQ(sensors(), atEntry);
  clickExpecting(presenter, "btnOutputHeldReceipt");
  EXPECT_EQ(sensors(), atExit);
  clickExpecting(presenter, "btnHoldReceipt");
  EXPECT_EQ(sensors(), atEntry);
  clickExpecting(presenter, "btnCloseScreen");
  field<QPushButton>(presenter, "btnOutputReceipt").click();
  EXPECT_EQ(display.display.texts().result.left(5), "(115)") << "the cover is closed";
  clickExpecting(presenter, "btnOpenScreen");
  clickExpecting(presenter, "btnOutputReceipt");
  EXPECT_EQ(sensors(), empty);
}

}  // namespace
