/*
 * Drives the tax inspector and serial-programming pages against the embedded register rather than
 * a recorded driver, so each outcome comes from the register's own state and printed tape. Before
 * any page exists, the fixture writes a register.ini that selects the fiscalmemory profile. It
 * also swaps in a question hook that counts questions and always answers yes, and restores the
 * previous hook on teardown. tape() and shiftWithSale() let a test print shifts and then search
 * the receipt tape. The serial number must be written before fiscalization, and fiscalization must
 * come before the inspector's password is used for the range reports.
 */
#include "MessageBoxes.h"
#include "PagesOnRegister.h"
#include "RegisteredPage.h"
#include "TfmTaxOfficer.h"
#include "TfmTaxOfficer2.h"
#include "TfmWriteSerial.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Administrator opens and closes shifts, FactoryTaxPassword is used for fiscalization, and
// InspectorsPassword is what fiscalization sets and what the range reports then need.
constexpr std::int32_t Administrator = 30;
constexpr std::int32_t FactoryTaxPassword = 0;
constexpr std::int32_t InspectorsPassword = 1234;

// The pages on the embedded register of the model before the fiscal storage, every
// question answered "Да".
class TaxInspectorOnRegister : public PagesOnRegister {
 protected:
  // register.ini is written before any page or driver call in the tests; a file that cannot be
  // opened throws, so the fixture fails instead of running against another profile.
  TaxInspectorOnRegister() {
    QDir().mkpath(profile.stateDir());
    QFile ini(QDir(profile.stateDir()).filePath(QStringLiteral("register.ini")));
    if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("register.ini");
    ini.write("[Device]\nProfile=fiscalmemory\n");
    ini.close();
    // The comma expression counts the question and then answers yes; the hook it replaces is kept
    // so the destructor can put it back.
    previousQuestion_ = MessageBoxes::setQuestionHook(
        [this](QWidget*, const MessageBoxes::Question&) { return ++questions, true; });
  }
  ~TaxInspectorOnRegister() override {
    MessageBoxes::setQuestionHook(std::move(previousQuestion_));
  }

  // Returns an empty string when the tape file does not exist yet, so a contains() check on it
  // fails rather than throwing.
  QString tape() const {
    QFile file(QDir(profile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // An ASSERT here returns only from this helper, not from the calling test. Each call opens a
  // shift, sells one item of the given price to department 1, pays that same price and closes the
  // shift with a cleaning report.
  void shiftWithSale(const char* price) {
    TDriver& driver = Driver();
    driver.setPassword(Administrator);
    ASSERT_EQ(driver.OpenSession(), 0) << driver.ResultCodeDescription().toStdString();
    driver.setPrice(Currency::fromString(QString::fromLatin1(price)));
    driver.setQuantity(1);
    driver.setDepartment(1);
    driver.setStringForPrinting(QStringLiteral("Товар"));
    ASSERT_EQ(driver.Sale(), 0) << driver.ResultCodeDescription().toStdString();
    driver.setSumm1(Currency::fromString(QString::fromLatin1(price)));
    ASSERT_EQ(driver.CloseCheck(), 0) << driver.ResultCodeDescription().toStdString();
    ASSERT_EQ(driver.PrintReportWithCleaning(), 0) << driver.ResultCodeDescription().toStdString();
  }

  // Counts hook calls; a test resets it to zero when it needs to count only the questions after a
  // given point.
  int questions = 0;

 private:
  MessageBoxes::QuestionHook previousQuestion_;
};

// The second write, with a different number, must be refused with the register's error text, and
// the stored serial must still be the first one.
TEST_F(TaxInspectorOnRegister, TheSerialNumberIsWrittenOnceOnly) {
  RegisteredPage<TfmWriteSerial> page;
  field<QLineEdit>(page, "edtSerialNumber").setText("4700000000123456");
  clickExpecting(page, "btnWriteSerial");
  ASSERT_EQ(Driver().ReadSerialNumber(), 0);
  EXPECT_EQ(Driver().SerialNumber(), "4700000000123456");
  field<QLineEdit>(page, "edtSerialNumber").setText("4700000000999999");
  field<QPushButton>(page, "btnWriteSerial").click();
  EXPECT_TRUE(display.display.texts().result.startsWith("(26) Заводской номер уже введен"))
      << display.display.texts().result.toStdString();
  ASSERT_EQ(Driver().ReadSerialNumber(), 0);
  EXPECT_EQ(Driver().SerialNumber(), "4700000000123456");
}

// Writes the serial first, then fiscalizes with the factory password. Two one-sale shifts follow,
// priced 120.50 and 30, and the inspector then reads the shift range and prints a report over both
// shifts.
TEST_F(TaxInspectorOnRegister, TheInspectorRegistersTheRegisterAndReportsAShiftRange) {
  RegisteredPage<TfmWriteSerial> programming;
  field<QLineEdit>(programming, "edtSerialNumber").setText("4700000000123456");
  clickExpecting(programming, "btnWriteSerial");

  RegisteredPage<TfmTaxOfficer> inspector;
  Driver().setPassword(FactoryTaxPassword);
  field<QLineEdit>(inspector, "edtNewPasswordTI").setText(QString::number(InspectorsPassword));
  field<QLineEdit>(inspector, "edtRNM").setText("1234567890");
  field<QLineEdit>(inspector, "edtINN").setText("7701234567");
  clickExpecting(inspector, "btnFiscalization");
  // Only one question is expected because the current password is the factory's, so only the
  // irreversibility question is counted.
  EXPECT_EQ(questions, 1) << "the irreversibility alone: the factory's password is entered";
  EXPECT_EQ(field<QSpinBox>(inspector, "seRegistrationNumber").value(), 1);
  EXPECT_EQ(field<QLineEdit>(inspector, "edtFreeRegistration").text(), "15");
  EXPECT_TRUE(tape().contains("ФИСКАЛИЗАЦИЯ"));

  shiftWithSale("120.50");
  shiftWithSale("30");
  // Fiscalization set the inspector's password to 1234; later inspector calls must use it.
  Driver().setPassword(InspectorsPassword);
  questions = 0;
  clickExpecting(inspector, "btnGetRangeDatesAndSessions");
  EXPECT_EQ(field<QSpinBox>(inspector, "seFirstSessionNumber").value(), 1);
  EXPECT_EQ(field<QSpinBox>(inspector, "seLastSessionNumber").value(), 2);
  EXPECT_EQ(questions, 1) << "asked once: the register took the password";
  clickExpecting(inspector, "btnFiscalReportForSessionRange");
  EXPECT_EQ(questions, 1);
  const QString printed = tape();
  // lastIndexOf keeps only the newest report; the total expected there is 120.50 + 30 = 150.50.
  const qsizetype report = printed.lastIndexOf("СОКРАЩЕННЫЙ ФИСКАЛЬНЫЙ ОТЧЕТ");
  ASSERT_GE(report, 0);
  EXPECT_TRUE(printed.mid(report).contains("150.50")) << printed.mid(report).toStdString();

  RegisteredPage<TfmTaxOfficer2> journal;
  // The journal page is limited to shift 2 alone, so its sum is only the 30 sale, shown with the
  // Russian decimal comma as 30,00.
  field<QSpinBox>(journal, "seFirstSessionNumber").setValue(2);
  field<QSpinBox>(journal, "seLastSessionNumber").setValue(2);
  clickExpecting(journal, "btnGetShortReportInSessionRange");
  EXPECT_EQ(field<QLineEdit>(journal, "edtSumm1").text(), "30,00");
  clickExpecting(journal, "btnReadEKLZActivizationParams");
  EXPECT_EQ(field<QLineEdit>(journal, "edtEKLZNumber").text(), "0012345601");
}

}  // namespace
