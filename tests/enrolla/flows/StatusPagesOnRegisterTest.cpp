/*
 * Drives the registration, status-check, settlement-report and closing pages through
 * PagesOnRegister against the demonstration register, and checks what each page shows, prints on
 * the tape, saves to files and stores in the register. Each test opens a fresh flow with a list of
 * page factories, which are real pages plus a ScriptedPage for the page that follows. It then
 * moves with clickNext and presses buttons by object name. Boxes swaps the information-box and
 * file-dialog hooks for its lifetime, so pages run without a user and their messages and proposed
 * file names can be asserted. flow.errors gathers error texts, which failing asserts print.
 */
#include "StatusPagesFlow.h"

#include "DeviceTables.h"
#include "TFmCheckStatusBeforeCloseFN.h"
#include "TFmCheckStatusBeforeRegistration.h"
#include "TfmBeforeCloseFN.h"
#include "TfmCalculationStateReport.h"
#include "TfmCloseFN.h"
#include "TfmFinalMessage.h"
#include "TfmFiscalizationBefore.h"
#include "TfmFiscalizationInfo.h"
#include "WizardDriver.h"
#include "X5File.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace Enrolla;

namespace {

using P = PageClass;

// Takes what the information boxes and the save dialogs would show or ask.
class Boxes {
 public:
  // Both hooks capture this, so the previous hooks are kept and put back by the destructor;
  // otherwise a later box would reach a destroyed Boxes.
  Boxes() {
    previousInformation_ = MessageBoxes::setInformationHook(
        [this](QWidget*, const QString&, const QString& text) { informed << text; });
    previousFile_ = MessageBoxes::setFileHook(
        [this](QWidget*, const MessageBoxes::FileChoice& choice) -> std::optional<QString> {
          proposed << choice.fileName;
          // Answers every save dialog with file as it stands, so until a test sets it the hook
          // returns std::nullopt.
          return file;
        });
  }
  ~Boxes() {
    MessageBoxes::setInformationHook(previousInformation_);
    MessageBoxes::setFileHook(previousFile_);
  }

  // Texts of the information boxes, in the order the pages showed them.
  QStringList informed;
  // File names the pages offered in their save dialogs, before the hook's answer.
  QStringList proposed;
  std::optional<QString> file;

 private:
  MessageBoxes::InformationHook previousInformation_;
  MessageBoxes::FileHook previousFile_;
};

// One message per line, so a failing assert prints every collected error.
QString errorsOf(const PagesOnRegister& flow) { return flow.errors.messages.join(u'\n'); }

QString memoOf(PagesOnRegister& flow) { return flow.child<QPlainTextEdit>("Memo").toPlainText(); }

TEST(StatusPagesOnRegister, ARegistrationIsPreviewedDoneShownPrintedAndSaved) {
  PagesOnRegister flow;
  Boxes boxes;
  QTemporaryDir folder;
  flow.resetStorage();
  // Fresh storage first, so the registration below is the storage's first document, which is
  // checked as DocNumber 1 later.
  const TRegParams entered = flow.registration();
  flow.open({realPage<TfmFiscalizationBefore>(), realPage<TfmFiscalizationInfo>(),
             realPage<TfmFinalMessage>(),
             [] { return std::make_unique<ScriptedPage>(P::TfmConnectDevice); }});
  Controller().RegParams = entered;
  // The first clickNext moves onto the first listed page, and each ASSERT on current() stops the
  // test before it acts on the wrong page.
  flow.clickNext();
  ASSERT_EQ(flow.current(), P::TfmFiscalizationBefore) << errorsOf(flow).toStdString();
  EXPECT_EQ(flow.child<QLabel>("lblInfo").text(),
            "Будет произведена регистрация ККТ со следующими параметрами:");
  EXPECT_TRUE(memoOf(flow).contains(entered.RNM));

  // Leaving the preview performs the registration; Controller().RegParams then holds what was read
  // back, not what was entered.
  flow.clickNext();
  ASSERT_EQ(flow.current(), P::TfmFiscalizationInfo) << errorsOf(flow).toStdString();
  const TRegParams& read = Controller().RegParams;
  EXPECT_EQ(read.RNM, entered.RNM) << "read back from the storage";
  EXPECT_EQ(read.INN, entered.INN);
  EXPECT_EQ(read.DocNumber, 1);
  EXPECT_FALSE(read.FiscalSign.isEmpty());
  EXPECT_EQ(flow.child<QLabel>("lbl1").text(),
            "Произведена фискализация ККТ со следующими параметрами:");
  const QString report = memoOf(flow);
  EXPECT_TRUE(report.contains(read.FiscalSign));

  flow.click("btnPrint");
  EXPECT_TRUE(flow.errors.messages.isEmpty()) << errorsOf(flow).toStdString();
  EXPECT_TRUE(flow.tape().contains(read.RNM)) << "the report on the paper tape";

  // The answer must be set before the click, because the hook reads it when the dialog would open.
  boxes.file = folder.filePath("Fiscalization.txt");
  flow.click("btnSave");
  QFile saved(*boxes.file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The saved file is the memo's text in UTF-8 with one trailing newline.
  EXPECT_EQ(QString::fromUtf8(saved.readAll()), report + u'\n');

  flow.clickNext();
  EXPECT_EQ(flow.current(), P::TfmFinalMessage);
  flow.clickNext();
  EXPECT_EQ(flow.current(), P::TfmConnectDevice);
  EXPECT_TRUE(flow.errors.messages.isEmpty()) << errorsOf(flow).toStdString();
}

TEST(StatusPagesOnRegister, TheStatusCheckClosesTheShiftBeforeItLetsThePassOn) {
  PagesOnRegister flow;
  // A sale opens the demonstration register's shift by itself.
  TFerox& driver = Driver();
  // A sale followed by a cancel leaves the shift open with no receipt in progress; Disconnect ends
  // the test's own session before the page uses the register.
  driver.setPassword(30);
  driver.setPrice(Currency::fromUnits(10));
  driver.setQuantity(1);
  ASSERT_EQ(driver.Sale(), 0) << driver.ResultCodeDescription().toStdString();
  ASSERT_EQ(driver.CancelCheck(), 0) << driver.ResultCodeDescription().toStdString();
  driver.Disconnect();
  flow.open({realPage<TFmCheckStatusBeforeRegistration>(),
             [] { return std::make_unique<ScriptedPage>(P::TfmEnterSerial); }});
  flow.clickNext();
  ASSERT_EQ(flow.current(), P::TFmCheckStatusBeforeRegistration);
  EXPECT_EQ(flow.child<QLabel>("lblOFDStatus").text(),
            "Внимание! Смена не закрыта.\r\nПродолжение невозможно");
  // While the shift is open, Next stays disabled and the flow cannot pass the check.
  EXPECT_FALSE(flow.window().findChild<QPushButton*>("btnNext")->isEnabled());

  flow.click("btnCloseSession");
  EXPECT_TRUE(flow.errors.messages.isEmpty()) << errorsOf(flow).toStdString();
  // Once the shift is closed the button is disabled, so it cannot be pressed twice.
  EXPECT_FALSE(flow.child<QPushButton>("btnCloseSession").isEnabled()) << "the shift is closed";
  EXPECT_TRUE(flow.tape().contains("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"));
  EXPECT_NE(flow.child<QLabel>("lblOFDStatus").text(),
            "Внимание! Смена не закрыта.\r\nПродолжение невозможно");
}

TEST(StatusPagesOnRegister, TheSettlementReportIsPrintedAndLeadsBackToTheWorkTypes) {
  PagesOnRegister flow;
  Boxes boxes;
  flow.open({realPage<TfmCalculationStateReport>()});
  flow.clickNext();
  ASSERT_EQ(flow.current(), P::TfmCalculationStateReport);
  flow.clickNext();
  EXPECT_TRUE(flow.errors.messages.isEmpty()) << errorsOf(flow).toStdString();
  // Exactly one information box is expected, so a second or differently worded box fails the test.
  EXPECT_EQ(boxes.informed, QStringList{"Отчет успешно распечатан"});
  EXPECT_EQ(flow.current(), P::TfmSelectWorkType);
  // The storage's last document is the report (type 21).
  TFerox& driver = Driver();
  // Each driver call must return 0 before the document type read after it is trusted.
  ASSERT_EQ(driver.FNGetStatus(), 0);
  ASSERT_EQ(driver.FNFindDocument(), 0);
  EXPECT_EQ(driver.DocumentType(), 21);
  driver.Disconnect();
}

TEST(StatusPagesOnRegister, TheFiscalStorageIsClosedWithTheCashierAndTheX5File) {
  PagesOnRegister flow;
  Boxes boxes;
  QTemporaryDir folder;
  flow.open({realPage<TFmCheckStatusBeforeCloseFN>(), realPage<TfmBeforeCloseFN>(),
             realPage<TfmCloseFN>()},
            true);
  flow.clickNext();
  ASSERT_EQ(flow.current(), P::TFmCheckStatusBeforeCloseFN);
  // The demonstration registration waits for the OFD until the check lets the exchange run.
  ASSERT_TRUE(flow.waitForTheCheck()) << flow.child<QLabel>("lblOFDStatus").text().toStdString();
  flow.clickNext();
  ASSERT_EQ(flow.current(), P::TfmBeforeCloseFN) << errorsOf(flow).toStdString();
  // Twenty-five characters, one more than the 24 the page allows: the page stays put and reports
  // the limit.
  flow.child<QLineEdit>("edtCashier").setText(QString(25, u'Я'));
  flow.clickNext();
  // This rejection is the only error expected in the test, which the final size check relies on.
  EXPECT_EQ(flow.current(), P::TfmBeforeCloseFN) << "longer than the register's field";
  EXPECT_TRUE(flow.errors.messages.value(0).contains("не более 24 символов"))
      << errorsOf(flow).toStdString();
  flow.child<QLineEdit>("edtCashier").setText("Старший кассир Петров");
  flow.clickNext();
  ASSERT_EQ(flow.current(), P::TfmCloseFN) << errorsOf(flow).toStdString();
  EXPECT_EQ(flow.child<QLabel>("lblStatus").text(), "Архив ФН успешно закрыт ");

  flow.child<QLineEdit>("edtX5FactoryCode").setText("3301");
  boxes.file = folder.filePath("close.txt");
  flow.click("btnSaveX5");
  ASSERT_EQ(boxes.proposed.size(), 1);
  // The proposed name ends with _03_, the typed code, and the trimmed text of ReadTableStr(18, 1,
  // 1), then .txt.
  EXPECT_TRUE(boxes.proposed[0].endsWith(QStringLiteral("_03_3301_") +
                                         ReadTableStr(18, 1, 1).trimmed() + ".txt"))
      << boxes.proposed[0].toStdString();
  QFile saved(*boxes.file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The X5 file is read as windows-1251, not UTF-8.
  const QString text = QStringDecoder("windows-1251").decode(saved.readAll());
  EXPECT_TRUE(text.contains(ReadTableStr(18, 1, 3).trimmed())) << text.toStdString();
  EXPECT_EQ(ReadTableStr(2, 30, 2).trimmed(), "Старший кассир Петров");
  // The cashier typed closes the storage: on its closing document and on the tape.
  const QString tape = flow.tape();
  // lastIndexOf picks the latest closing report, so text printed by earlier tests on the tape is
  // ignored.
  const qsizetype closing = tape.lastIndexOf("ОТЧЕТ О ЗАКРЫТИИ ФИСКАЛЬНОГО НАКОПИТЕЛЯ");
  ASSERT_GE(closing, 0) << tape.toStdString();
  // The label on the left, the name flush right, as a register prints a value.
  EXPECT_TRUE(tape.indexOf(QRegularExpression(QStringLiteral("Кассир: +Старший кассир Петров\n")),
                           closing) > closing)
      << tape.toStdString();
  ASSERT_EQ(Driver().FNGetStatus(), 0);
  // Asks for the document whose number DocumentNumber() gives after FNGetStatus, printed with tag
  // numbers, so tag 1021 and the name can be found together.
  Driver().setRequestDocumentType(0);
  Driver().setDocumentNumber(Driver().DocumentNumber());
  Driver().setShowTagNumber(true);
  ASSERT_EQ(Driver().FNGetDocumentAsString(), 0) << Driver().ResultCodeDescription().toStdString();
  EXPECT_TRUE(Driver().StringForPrinting().contains("1021") &&
              Driver().StringForPrinting().contains("Старший кассир Петров"))
      << Driver().StringForPrinting().toStdString();

  ASSERT_EQ(Driver().FNGetStatus(), 0);
  // All three low bits of FNLifeState must be set.
  EXPECT_EQ(Driver().FNLifeState() & 7, 7) << "the fiscal mode is closed";
  Driver().Disconnect();
  EXPECT_EQ(flow.errors.messages.size(), 1) << errorsOf(flow).toStdString();
}

}  // namespace
