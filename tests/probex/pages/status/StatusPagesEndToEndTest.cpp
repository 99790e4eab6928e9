/*
 * Runs the status pages end to end against the embedded virtual register, reached through the
 * Ferox control, in an isolated profile. Each test clicks a page's named buttons and then reads
 * the outcome back from the driver. That outcome is the last ResultCode, a value fetched with a
 * fresh status call, or the page's memo lines. The fixture frees the driver before installing the
 * control and again on teardown, so every test starts from a newly created driver. ErrorCapture
 * collects the messages the pages show.
 */
#include "DriverControlFactory.h"
#include "RegisteredPage.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "QtPrinters.h"
#include "ReportMemo.h"
#include "ShellTestSupport.h"
#include "TDriver.h"
#include "TfmDateTime.h"
#include "TfmDeviceStatus.h"
#include "TfmFullStatus.h"
#include "TfmReboot.h"
#include "TfmResetSettings.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

// The status pages against the embedded virtual register, through the Ferox control, in
// a profile of their own.
namespace {

// The register counts the cash put in during the shift here.
constexpr std::int32_t CashIncomesRegister = 197;

class StatusPagesOnTheRegister : public ::testing::Test {
 protected:
  StatusPagesOnTheRegister() {
    FreeDriver();
    installFeroxControl();
  }
  ~StatusPagesOnTheRegister() override { FreeDriver(); }

  static void click(QWidget& page, const char* button) {
    auto* found = page.findChild<QPushButton*>(QString::fromLatin1(button));
    // A fatal assertion inside a void helper returns only from the helper, but the missing button
    // is still reported as a test failure.
    ASSERT_NE(found, nullptr) << button;
    found->click();
  }
  static QStringList memoLines(QWidget& page) { return page.findChild<ReportMemo*>("Memo")->lines(); }
  static std::int32_t lastResult() { return Driver().ResultCode(); }

  IsolatedProfile profile;
  ErrorCapture errors;
};

TEST_F(StatusPagesOnTheRegister, DateAndTimeAreSetConfirmedAndRead) {
  RegisteredPage<TfmDateTime> page;
  const QDate date(2031, 5, 17);
  page.findChild<QDateEdit*>("dtpDate")->setDate(date);
  page.findChild<QTimeEdit*>("dtpTime")->setTime(QTime(9, 15, 0));
  // The date is set, then confirmed, then the time is set, and the result is checked after each
  // step before the next click.
  click(page, "btnSetDate");
  ASSERT_EQ(lastResult(), 0) << Driver().ResultCodeDescription().toStdString();
  click(page, "btnConfirmDate");
  ASSERT_EQ(lastResult(), 0) << Driver().ResultCodeDescription().toStdString();
  click(page, "btnSetTime");
  ASSERT_EQ(lastResult(), 0) << Driver().ResultCodeDescription().toStdString();
  // The status is read again so that Date and Time reflect what the register now holds, not the
  // values set through the page.
  ASSERT_EQ(Driver().GetECRStatus(), 0);
  EXPECT_EQ(Driver().Date().date(), date);
  // The register's clock keeps running after it is set, so the time read back is accepted anywhere
  // in the minute starting at 9:15:00.
  EXPECT_GE(Driver().Time().time(), QTime(9, 15, 0));
  EXPECT_LT(Driver().Time().time(), QTime(9, 16, 0));

  // Confirming a date that was not entered is the register's error, shown as its result.
  click(page, "btnConfirmDate");
  EXPECT_NE(lastResult(), 0);

  click(page, "btnSetCurrentDateTime");
  ASSERT_EQ(lastResult(), 0) << Driver().ResultCodeDescription().toStdString();
  ASSERT_EQ(Driver().GetECRStatus(), 0);
  // Allowing a difference of one day keeps the check true if the run crosses midnight.
  EXPECT_LE(std::abs(Driver().Date().date().daysTo(QDate::currentDate())), 1);
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(StatusPagesOnTheRegister, RequestsReportWhatTheRegisterIs) {
  RegisteredPage<TfmDeviceStatus> page;
  click(page, "btnGetECRStatus");
  QStringList lines = memoLines(page);
  EXPECT_TRUE(lines.contains("  4, Смена закрыта")) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.filter("Заводской номер").size(), 1);
  EXPECT_TRUE(lines.filter("ЭКЛЗ есть").isEmpty()) << "the register has a fiscal storage";

  click(page, "btnGetShortECRStatus");
  EXPECT_TRUE(memoLines(page).contains(" Краткий запрос состояния:"));

  click(page, "btnModelParams");
  lines = memoLines(page);
  ASSERT_EQ(Driver().GetDeviceMetrics(), 0);
  // Four header lines come first, then one line per model parameter the register reports.
  EXPECT_EQ(lines.size(), 4 + Driver().ModelParamCount());
  // On this register, parameter 71 reads as yes.
  EXPECT_TRUE(lines.filter(QRegularExpression("^ +71\\. .*: \\[да\\]$")).size() == 1)
      << lines.join('\n').toStdString();

  click(page, "btnErrorDescriptions");
  // Every code from 00 to ff has a description on this register.
  EXPECT_EQ(memoLines(page).size(), 4 + 256);

  click(page, "btnReadSerialNumber");
  // The serial number report is a single line with no header.
  ASSERT_EQ(memoLines(page).size(), 1);
  EXPECT_TRUE(memoLines(page)[0].startsWith(" Заводской номер"));
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(StatusPagesOnTheRegister, FullStatusSweepsTheTablesAndTheRegisters) {
  // A shift with one cash income, so that the registers have something to show.
  ASSERT_EQ(Driver().OpenSession(), 0) << Driver().ResultCodeDescription().toStdString();
  // The amount is set before CashIncome, which adds it to the shift's cash-income register.
  Driver().setSumm1(Currency::fromString(u"123.45"));
  ASSERT_EQ(Driver().CashIncome(), 0) << Driver().ResultCodeDescription().toStdString();
  Driver().setRegisterNumber(CashIncomesRegister);
  ASSERT_EQ(Driver().GetCashReg(), 0);
  // The name is read from the register itself, so the expected line does not depend on how the
  // register words it.
  const QString incomeName = Driver().NameCashReg();

  RegisteredPage<TfmFullStatus> page;
  click(page, "btnGetStatus");
  // Amounts are written as the register's decimals, known once its status was read.
  const QString income = Driver().AmountToStr(Currency::fromString(u"123.45"));
  const QStringList lines = memoLines(page);
  const auto dump = [&] { return lines.join('\n').toStdString(); };
  for (const char* heading : {" Запрос состояния:", " Краткий запрос состояния:",
                              " Параметры принтера:", " ТАБЛИЦЫ:", " ДЕНЕЖНЫЕ РЕГИСТРЫ:",
                              " ОПЕРАЦИОННЫЕ РЕГИСТРЫ:"})
    EXPECT_TRUE(lines.contains(QString::fromUtf8(heading))) << heading;
  EXPECT_FALSE(lines.filter(QRegularExpression("^ ТАБЛИЦА 1\\. ")).isEmpty()) << dump();
  EXPECT_TRUE(lines.contains(QStringLiteral(" 197.%1 : %2").arg(incomeName.leftJustified(44), income)))
      << dump();
  // Each matching line has three characters for the number, a point, and then a name; there are
  // 256 cash and 256 operation registers.
  EXPECT_EQ(lines.filter(QRegularExpression("^ [ 0-9]{3}\\.[^0-9]")).size(), 2 * 256)
      << "every register";
  // There is no abort text, so the report ran through to its closing separator.
  EXPECT_EQ(lines.last(), ' ' + QString(52, '-')) << dump();
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(StatusPagesOnTheRegister, ResetAndRebootReachTheRegister) {
  RegisteredPage<TfmResetSettings> reset;
  click(reset, "btnResetSettings");
  EXPECT_EQ(lastResult(), 0) << Driver().ResultCodeDescription().toStdString();
  // The register under test has a registered storage: the resets that wipe the totals the
  // fiscal documents stand on are refused, never carried out in part.
  for (const char* button : {"btnInitEEPROM", "btnResetSummary"}) {
    click(reset, button);
    // Both resets give result 2, and the reboot that follows them still succeeds.
    EXPECT_EQ(lastResult(), 2) << button;
  }
  RegisteredPage<TfmReboot> reboot;
  click(reboot, "btnRebootKKT");
  EXPECT_EQ(lastResult(), 0) << Driver().ResultCodeDescription().toStdString();
  // The register answers a status request again after the reboot.
  EXPECT_EQ(Driver().GetShortECRStatus(), 0);
}

}  // namespace
