/*
 * Runs the multi-receipt and print-test pages against the embedded virtual register in an isolated
 * profile, through the PagesOnRegister fixture. Measured times and rates are printed to standard
 * output, not asserted. Outcomes are checked against the register's own state: its fiscal document
 * number before and after a run, and the receipt tape file it writes into the profile's state
 * directory.
 */
#include "DriverControlFactory.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "PagesOnRegister.h"
#include "QtPrinters.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"
#include "TDriver.h"
#include "TfmPrintTest.h"
#include "TfmTestMultiReceipt.h"
#include "TfmTestReceipt.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// The load pages on the embedded virtual register in a profile of their own. The figures
// they measure are printed for the record, not held to a target.
class LoadTestsOnRegisterTest : public PagesOnRegister {
 protected:
  QString receiptTape() {
    QFile tape(QDir(profile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")));
    // Reads the tape as UTF-8. A missing or unreadable file gives an empty string, so the contains
    // checks then fail instead of throwing.
    return tape.open(QIODevice::ReadOnly) ? QString::fromUtf8(tape.readAll()) : QString();
  }
};

TEST_F(LoadTestsOnRegisterTest, AHundredReceiptsWithTheirDocumentsAndATestReceipt) {
  RegisteredPage<TfmTestMultiReceipt> receipts;
  receipts.show();
  field<QSpinBox>(receipts, "seReceiptCount").setValue(100);
  field<QCheckBox>(receipts, "chbRandomPrice").setChecked(true);
  field<QCheckBox>(receipts, "chbRequestDocument").setChecked(true);
  // FNGetStatus must succeed before DocumentNumber is read, both here and after the run.
  ASSERT_EQ(Driver().FNGetStatus(), 0);
  const std::int32_t before = Driver().DocumentNumber();
  QElapsedTimer timer;
  timer.start();
  clickExpecting(receipts, "btnStart");
  const qint64 elapsed = timer.elapsed();
  EXPECT_EQ(field<QLineEdit>(receipts, "edtRecCount").text(), QStringLiteral("100"));
  ASSERT_EQ(Driver().FNGetStatus(), 0);
  EXPECT_GE(Driver().DocumentNumber() - before, 100) << "every receipt is a fiscal document";
  // The rate is 100 receipts × 1000 ms divided by the elapsed milliseconds. An elapsed time of 0
  // prints 0 instead of dividing by zero.
  std::cout << "[ figures  ] 100 receipts with their documents found: " << elapsed << " ms, "
            << (elapsed > 0 ? 100000.0 / double(elapsed) : 0) << " receipts/s" << std::endl;

  RegisteredPage<TfmTestReceipt> receipt;
  field<QSpinBox>(receipt, "seSaleCount").setValue(2);
  field<QSpinBox>(receipt, "seLineCount").setValue(1);
  clickExpecting(receipt, "btnPrintReceipt");
  EXPECT_TRUE(receiptTape().contains(QStringLiteral("Продажа № 2, строка 1")));
}

TEST_F(LoadTestsOnRegisterTest, PrintSpeedFontsAndRoundsUnderThePortLock) {
  RegisteredPage<TfmPrintTest> page;
  page.show();
  field<QSpinBox>(page, "sePrintCount").setValue(200);
  clickExpecting(page, "btnPrintSpeed");
  const QString speed = field<QLabel>(page, "lblSpeedPrinting").text();
  EXPECT_FALSE(speed.isEmpty());
  std::cout << "[ figures  ] print speed: " << speed.toStdString() << " lines/s" << std::endl;
  EXPECT_TRUE(receiptTape().contains(QStringLiteral("Строка  200")));

  clickExpecting(page, "btnFontTest");
  EXPECT_TRUE(receiptTape().contains(QStringLiteral("Шрифт 1")));

  // The stop click is queued 2.5 s ahead on the page before Start is clicked. It has to fire while
  // Start's run is still processing events, since the counts are read only after Start returns.
  QTimer::singleShot(2500, &page, [&page] { field<QPushButton>(page, "btnStop").click(); });
  field<QPushButton>(page, "btnStart").click();
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  // The round count is read back from the page's label text; at least one round must have finished
  // before the stop, with no errors counted.
  const int rounds = field<QLabel>(page, "lblRepCount").text().toInt();
  EXPECT_GE(rounds, 1);
  EXPECT_EQ(field<QLabel>(page, "lblErrCount").text(), QStringLiteral("0"));
  EXPECT_TRUE(receiptTape().contains(QStringLiteral("10: Строка для печати(ID:")));
  std::cout << "[ figures  ] port-lock rounds: " << rounds << " in about 2.5 s, "
            << field<QLabel>(page, "lblCommandTime").text().toStdString() << " ms a round"
            << std::endl;
}

}  // namespace
