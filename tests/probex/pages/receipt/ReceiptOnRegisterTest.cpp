/*
 * Drives the receipt page end to end against the embedded virtual register. The fixture frees any
 * driver, swaps the control factory and installs the Ferox control, then shows the page. Each test
 * types into the page's fields and clicks its buttons. It then checks the result display, the
 * output fields, the tape the register prints into the isolated profile's state directory, and the
 * register's mode. The tests expect mode 2 once a receipt is closed or cancelled with the shift
 * still open, and mode 8 while a receipt is open. The destructor undoes the constructor's steps in
 * reverse.
 */
#include "DriverControlFactory.h"
#include "RegisteredPage.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "QtPrinters.h"
#include "ShellTestSupport.h"
#include "TDriver.h"
#include "TfmExPayments2.h"
#include "TfmReceipt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The page as an engineer uses it: the Ferox control on the embedded virtual register in
// a profile of its own, the result display subscribed to the page's actions.
class ReceiptOnRegisterTest : public ::testing::Test {
 protected:
  ReceiptOnRegisterTest() {
    // A Russian default locale means the page reads and shows decimal commas, so "12,5" is a valid
    // price and the subtotal comes back as "25,00".
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    FreeDriver();
    // The factory in place before the test is kept and handed back in the destructor, so later
    // tests see the factory they expect.
    FPreviousFactory = setDriverControlFactory({});
    installFeroxControl();
    page.show();
  }

  // Opens a shift; the status read before it tells the control how the device shows
  // amounts, as the status page does when an engineer starts.
  void openShift() {
    ASSERT_EQ(Driver().GetShortECRStatus(), 0) << Driver().ResultCodeDescription().toStdString();
    ASSERT_EQ(Driver().OpenSession(), 0) << Driver().ResultCodeDescription().toStdString();
  }
  // The driver is freed before the old factory returns, so no driver built for this test outlives
  // it; the locale saved in FPreviousLocale is restored last.
  ~ReceiptOnRegisterTest() override {
    FreeDriver();
    setDriverControlFactory(std::move(FPreviousFactory));
    QLocale::setDefault(FPreviousLocale);
  }

  QLineEdit& edit(const char* name) { return *page.findChild<QLineEdit*>(QLatin1String(name)); }
  void setText(const char* name, const char* text) { edit(name).setText(QString::fromUtf8(text)); }
  void click(const char* name) {
    QTest::mouseClick(page.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
  }
  // Clicks and expects the register's answer in the result display.
  void clickExpecting(const char* name, const QString& result) {
    // Names the button in any failure reported below, since several clicks in one test share these
    // checks.
    SCOPED_TRACE(name);
    click(name);
    EXPECT_EQ(display.display.texts().result, result);
    // Any message the page raised on the click fails the test, even when the display shows
    // success.
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  }
  QString receiptTape() {
    QFile tape(QDir(profile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")));
    // A missing tape yields an empty string, so the contains and indexOf checks below fail cleanly
    // instead of the test stopping.
    return tape.open(QIODevice::ReadOnly) ? QString::fromUtf8(tape.readAll()) : QString();
  }
  std::int32_t registerMode() {
    // ECRMode is taken right after a fresh short status request, so it reflects the register's
    // state at this moment.
    EXPECT_EQ(Driver().GetShortECRStatus(), 0);
    return Driver().ECRMode();
  }

  static inline const QString Ok = QStringLiteral("(0) Ошибок нет");

  // Default-constructed before the constructor body runs, so it holds the default locale from
  // before the Russian one was set.
  QLocale FPreviousLocale;
  IsolatedProfile profile;
  DriverControlFactory FPreviousFactory;
  DisplayedActions display;
  ErrorCapture errors;
  TfmExPayments2 payments;
  // Declared last, so it is destroyed first, while the display, error capture and sums dialog
  // still exist.
  RegisteredPage<TfmReceipt> page;
};

TEST_F(ReceiptOnRegisterTest, SellsClosesWithChangeAndReadsTheResultBack) {
  openShift();

  // 12,5 times 2 gives the subtotal of 25,00 checked below; paying 100 then leaves change of
  // 75,00.
  setText("edtPrice", "12,5");
  setText("edtQuantity", "2");
  setText("edtName", "Хлеб ржаной");
  clickExpecting("btnSale", Ok);
  EXPECT_FALSE(display.display.texts().sent.isEmpty());
  EXPECT_FALSE(display.display.texts().received.isEmpty());
  EXPECT_TRUE(display.display.texts().time.endsWith(QStringLiteral(" мс")));

  clickExpecting("btnCheckSubTotal", Ok);
  EXPECT_EQ(edit("edtCheckSubTotal").text(), "25,00");

  setText("edtSumm1", "100");
  setText("edtStringForPrint", "Спасибо за покупку");
  clickExpecting("btnCloseCheck", Ok);
  EXPECT_EQ(edit("edtChange").text(), "75,00");

  const QString tape = receiptTape();
  EXPECT_TRUE(tape.contains(QStringLiteral("Хлеб ржаной"))) << tape.toStdString();
  EXPECT_TRUE(tape.contains(QStringLiteral("Спасибо за покупку"))) << tape.toStdString();
  EXPECT_EQ(registerMode(), 2) << "the receipt is closed, the shift stays open";
}

// A user's first receipt on the register Probex comes with: no other page first, and the
// shift opens with its report on the tape ahead of the receipt.
TEST_F(ReceiptOnRegisterTest, TheFirstSaleOnAFreshRegisterGoesThroughOnTheFirstPress) {
  // No shift is opened here, so the sale itself has to open one. The item name is left at its
  // default, "Булка", which the tape check below looks for.
  setText("edtPrice", "100");
  setText("edtQuantity", "1");
  clickExpecting("btnSale", Ok);
  setText("edtSumm1", "150");
  clickExpecting("btnCloseCheck", Ok);
  EXPECT_EQ(edit("edtChange").text(), "50,00");

  const QString tape = receiptTape();
  // Either indexOf returns -1 when the text is missing; requiring the item after the opening
  // report checks the order on the tape.
  const qsizetype opening = tape.indexOf(QStringLiteral("ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ"));
  const qsizetype item = tape.indexOf(QStringLiteral("Булка"));
  EXPECT_GE(opening, 0) << tape.toStdString();
  EXPECT_GT(item, opening) << tape.toStdString();
  EXPECT_EQ(registerMode(), 2);
}

TEST_F(ReceiptOnRegisterTest, AShortPaymentIsRefusedAndTheExtendedCloseTakesTheDialogSums) {
  openShift();
  setText("edtPrice", "40");
  clickExpecting("btnSale", Ok);

  // 10 does not cover the 40 item, so the register refuses the close, the change field stays empty
  // and the receipt remains open.
  setText("edtSumm1", "10");
  click("btnCloseCheck");
  EXPECT_NE(display.display.texts().result, Ok);
  EXPECT_EQ(edit("edtChange").text(), "");
  EXPECT_EQ(registerMode(), 8) << "the receipt stays open";

  setText("edtSumm1", "20");
  // Accepting the dialog stores its sums for the extended close. 20 in cash plus 30 in Summ5 makes
  // 50 against the 40 item, giving 10,00 change.
  payments.findChild<QLineEdit*>(QStringLiteral("edtSumm5"))->setText(QStringLiteral("30"));
  payments.accept();
  clickExpecting("btnCloseCheckEx", Ok);
  EXPECT_EQ(edit("edtChange").text(), "10,00");
  EXPECT_EQ(registerMode(), 2);
}

TEST_F(ReceiptOnRegisterTest, CashGoesInAndOutAndACancelledReceiptLeavesNothingOpen) {
  openShift();
  setText("edtSumm1", "500");
  clickExpecting("btnCashInCome", Ok);
  setText("edtSumm1", "200,5");
  clickExpecting("btnCashOutCome", Ok);

  auto& type = *page.findChild<QComboBox*>(QStringLiteral("cbCheckType"));
  // Opening a return receipt explicitly puts the register in mode 8 before any item. Cancelling it
  // must bring the shift back to mode 2.
  type.setCurrentIndex(type.findText(QStringLiteral("Возврат продажи")));
  clickExpecting("btnOpenCheck", Ok);
  EXPECT_EQ(registerMode(), 8);
  setText("edtSumm1", "0");
  clickExpecting("btnReturnSale", Ok);
  clickExpecting("btnCancelCheck", Ok);
  EXPECT_EQ(registerMode(), 2);
}

}  // namespace
