/*
 * Runs the reports, totalizer, register listing, drawer and error text pages against the embedded
 * virtual register, from a button click to the device state read back. One test opens a shift,
 * makes two sales and reads the registers singly and as full listings. It then prints X and Z
 * reports, checking the tape and which registers are cleared. The other builds the settlement
 * state report, opens the drawer and reads error texts, including a refused code.
 */
#include "DriverControlFactory.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "PagesOnRegister.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"
#include "TDriver.h"
#include "TfmCashCore.h"
#include "TfmCashDrawer.h"
#include "TfmCashTotalizer.h"
#include "TfmReports.h"
#include "TfmTotalizers.h"
#include "TfmWorkTotalizer.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// The pages as an engineer uses them: the Ferox control on the embedded virtual register
// in a profile of its own, the result display subscribed to the pages' actions.
class ReportsOnRegisterTest : public PagesOnRegister {
 protected:
  // A sale of one item in department 1, paid in cash; the status read first tells the
  // control how the device shows amounts.
  void sell(const char* price) {
    TDriver& driver = Driver();
    ASSERT_EQ(driver.GetShortECRStatus(), 0);
    driver.setPrice(Currency::fromString(QString::fromLatin1(price)));
    driver.setQuantity(1);
    driver.setDepartment(1);
    driver.setStringForPrinting(QStringLiteral("Товар"));
    ASSERT_EQ(driver.Sale(), 0) << driver.ResultCodeDescription().toStdString();
    // Summ1 equals the price, so the receipt closes paid in full in cash.
    driver.setSumm1(Currency::fromString(QString::fromLatin1(price)));
    ASSERT_EQ(driver.CloseCheck(), 0) << driver.ResultCodeDescription().toStdString();
  }
  // Sets the register number on the totalizers page, clicks the given read button and returns the
  // content field. The same helper thus reads a cash or an operation register depending on the
  // button.
  QString readRegister(const char* button, int number) {
    field<QSpinBox>(totalizers, "seRegisterNumber").setValue(number);
    clickExpecting(totalizers, button);
    return field<QLineEdit>(totalizers, "edtRegContent").text();
  }
  // In the register listings checked below, three heading lines come before register 0, so
  // register n sits at index 3 + n.
  static QStringList listing(QWidget& page) {
    return field<QPlainTextEdit>(page, "Memo").toPlainText().split('\n');
  }
  QString receiptTape() {
    // The virtual register prints into this file in the profile's state folder.
    QFile tape(QDir(profile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")));
    // A missing file gives an empty string, so the contains() checks fail instead of throwing.
    return tape.open(QIODevice::ReadOnly) ? QString::fromUtf8(tape.readAll()) : QString();
  }

  // Cash register of the sales in department 1, operation register of their count.
  static constexpr int DepartmentOneSales = 4;
  // The number of closed shifts, kept since the start of work in two 16-bit halves.
  static constexpr int ClosedShiftsHigh = 197;

  RegisteredPage<TfmReports> reports;
  RegisteredPage<TfmTotalizers> totalizers;
  TfmWorkTotalizer operationRegisters;
  TfmCashTotalizer cashRegisters;
};

TEST_F(ReportsOnRegisterTest, ShiftWithASaleThroughXAndZReportsReadBackFromTheRegisters) {
  clickExpecting(reports, "btnOpenSession");
  EXPECT_TRUE(field<QPlainTextEdit>(reports, "memResult").toPlainText().isEmpty())
      << "the virtual register's model reports no key update";
  sell("123.45");
  sell("10");

  // Two sales, 123.45 + 10 = 133.45, show as "133,45" with the decimal comma. The operation
  // register counts them as 2,00.
  EXPECT_EQ(readRegister("btnGetCashReg", DepartmentOneSales), QStringLiteral("133,45"));
  EXPECT_FALSE(field<QLineEdit>(totalizers, "edtRegName").text().isEmpty());
  EXPECT_EQ(readRegister("btnGetOperationReg", DepartmentOneSales), QStringLiteral("2,00"));

  clickExpecting(operationRegisters, "btnReadAll");
  QStringList lines = listing(operationRegisters);
  // 256 operation registers follow the 3 heading lines.
  ASSERT_EQ(lines.size(), 3 + 256) << "every register, and no end message";
  EXPECT_TRUE(lines[3 + DepartmentOneSales].endsWith(QStringLiteral(" : 2")))
      << lines[3 + DepartmentOneSales].toStdString();
  // Before any Z report, register 197 shows 0 with a total of 0.
  EXPECT_TRUE(lines[3 + ClosedShiftsHigh].endsWith(QStringLiteral(" : 0 (Total: 0)")))
      << lines[3 + ClosedShiftsHigh].toStdString();

  clickExpecting(cashRegisters, "btnReadCashRegisters");
  lines = listing(cashRegisters);
  ASSERT_EQ(lines.size(), 3 + 256);
  EXPECT_TRUE(lines[3 + DepartmentOneSales].endsWith(QStringLiteral(" : 133,45")));
  clickExpecting(cashRegisters, "btnReadCashRegistersEx");
  lines = listing(cashRegisters);
  // The extended listing holds 427 cash registers numbered from 4096. Register 4228 is therefore
  // at 3 + 132 = 135.
  ASSERT_EQ(lines.size(), 3 + 427);
  EXPECT_TRUE(lines[3 + 4228 - 4096].endsWith(QStringLiteral(" : 2")))
      << "the receipts of the shift, a count: " << lines[3 + 4228 - 4096].toStdString();

  clickExpecting(reports, "btnPrintReportWithoutCleaning");
  EXPECT_TRUE(receiptTape().contains(QStringLiteral("ОТЧЕТ БЕЗ ГАШЕНИЯ")));
  EXPECT_EQ(readRegister("btnGetCashReg", DepartmentOneSales), QStringLiteral("133,45"))
      << "the X report clears nothing";

  clickExpecting(reports, "btnPrintReportWithCleaning");
  EXPECT_TRUE(receiptTape().contains(QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ")));
  // The Z report clears the department's cash register to 0,00, and the closed shift total moves
  // from 0 to 1.
  EXPECT_EQ(readRegister("btnGetCashReg", DepartmentOneSales), QStringLiteral("0,00"));
  clickExpecting(operationRegisters, "btnReadAll");
  lines = listing(operationRegisters);
  ASSERT_EQ(lines.size(), 3 + 256);
  EXPECT_TRUE(lines[3 + ClosedShiftsHigh].endsWith(QStringLiteral(" : 0 (Total: 1)")))
      << lines[3 + ClosedShiftsHigh].toStdString();

  // A closed shift cannot be closed again: the register's refusal is shown, nothing else.
  field<QPushButton>(reports, "btnPrintReportWithCleaning").click();
  EXPECT_NE(display.display.texts().result, Ok);
  // The refusal reaches the result display only; no message goes to the error handler.
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(ReportsOnRegisterTest, SettlementStateDrawerAndErrorTexts) {
  clickExpecting(reports, "btnFNBuildCalculationStateReport");
  const QStringList lines = field<QPlainTextEdit>(reports, "memResult").toPlainText().split('\n');
  // The four lines are the document number, fiscal sign, count of unconfirmed documents and date
  // of the first of them.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral(" Номер ФД                : ")));
  EXPECT_NE(lines[0], QStringLiteral(" Номер ФД                : 0"));
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral(" Дата первого неподтвержденного документа: ")));

  RegisteredPage<TfmCashDrawer> drawer;
  clickExpecting(drawer, "btnOpenDrawer");

  TfmCashCore errorTexts;
  field<QSpinBox>(errorTexts, "edtErrorCode").setValue(51);
  clickExpecting(errorTexts, "btnReadErrorDescription");
  const QString description = field<QLineEdit>(errorTexts, "edtErrorDescription").text();
  EXPECT_FALSE(description.isEmpty());
  // The register refuses 256, so the button is clicked directly and the result must not be Ok.
  field<QSpinBox>(errorTexts, "edtErrorCode").setValue(256);
  field<QPushButton>(errorTexts, "btnReadErrorDescription").click();
  EXPECT_NE(display.display.texts().result, Ok);
  EXPECT_EQ(field<QLineEdit>(errorTexts, "edtErrorDescription").text(), description)
      << "a refused code keeps the last text";
}

}  // namespace
