/*
 * Drives three load-test pages through their widgets against a recording driver: the single test
 * receipt, the multi-receipt run and the print test. Each test compares the driver's journal of
 * property writes and method calls with what a button should send. The LoadPageTest fixture sets a
 * Russian default locale, swaps in a busy wait that returns at once, and shows the page. Its
 * destructor puts the wait back and resets the locale to C. Scripted replies stand in for the
 * register: return codes in turn, and properties set after a call. Standalone tests check the pure
 * helpers: elapsed text, cycling and random choices, check types, tax systems and position text.
 */
#include "BusyRetry.h"
#include "ElapsedText.h"
#include "QtPrinters.h"
#include "RecordingDriverScope.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"
#include "TestReceiptPlan.h"
#include "TfmPrintTest.h"
#include "TfmTestMultiReceipt.h"
#include "TfmTestReceipt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// The load test pages over the recording driver, in the Russian locale; busy waits take
// no time.
template <class Page>
class LoadPageTest : public ::testing::Test {
 protected:
  // Members, the page included, are built before this body runs. So the Russian locale and the
  // instant busy wait apply from show() on, not to the page's construction.
  LoadPageTest() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    previousWait = setBusyWait([](std::chrono::milliseconds) {});
    page.show();
  }
  // Resets to the C locale rather than to whatever was the default before the test.
  ~LoadPageTest() override {
    setBusyWait(std::move(previousWait));
    QLocale::setDefault(QLocale::c());
  }
  RecordingDriver& driver() { return scope.recorder(); }
  template <class Widget>
  Widget& field(const char* name) {
    // The template keyword is required because page's type depends on Page.
    auto* widget = page.template findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) throw std::runtime_error(std::string("no field ") + name);
    return *widget;
  }
  void click(const char* name) { field<QPushButton>(name).click(); }

  // Members are built in declaration order: the saved wait, the recording scope, the error
  // capture, then the page. The page therefore starts with the recorder and capture in place and
  // is destroyed before them.
  BusyWait previousWait;
  RecordingDriverScope scope;
  ErrorCapture errors;
  RegisteredPage<Page> page;
};

using TestReceiptTest = LoadPageTest<TfmTestReceipt>;

TEST_F(TestReceiptTest, TwoSalesWithoutLinesAreSoldAndClosedUnderTheLock) {
  field<QSpinBox>("seSaleCount").setValue(2);
  field<QSpinBox>("seLineCount").setValue(0);
  // With ECRMode 8 reported by the status call, the expected journal has SysAdminCancelCheck
  // before the first sale.
  driver().on("GetECRStatus").sets("ECRMode", 8);
  click("btnPrintReceipt");
  // Each sale writes a fixed price, quantity, department 1 and four zero taxes, then prints
  // "Продажа № N" and calls Sale. With zero lines, no other text is printed per sale.
  const QStringList sale = {"WaitForPrinting()",
                            "Price=0.0100",
                            "Quantity=0.001",
                            "Department=1",
                            "Tax1=0",
                            "Tax2=0",
                            "Tax3=0",
                            "Tax4=0"};
  QStringList expected = {"LockPort()", "GetECRStatus()", "SysAdminCancelCheck()"};
  for (const char* name : {"Продажа № 1", "Продажа № 2"})
    expected << sale << QStringLiteral("StringForPrinting=") + QString::fromUtf8(name) << "Sale()"
             << "UseJournalRibbon=false"
             << "UseReceiptRibbon=true";
  // The closing payment is journalled as 0.0000 with four decimals, and an empty print string
  // precedes CloseCheck.
  expected << "Summ1=0.0000"
           << "StringForPrinting="
           << "CloseCheck()"
           << "UnlockPort()";
  EXPECT_EQ(driver().writesAndCalls(), expected);
}

TEST_F(TestReceiptTest, BusyRetriesAreBoundedAndTheLockIsReleasedAfterAFailure) {
  field<QSpinBox>("seSaleCount").setValue(1);
  field<QSpinBox>("seLineCount").setValue(1);
  // Sale answers 80, then 75, then 0. Both busy replies are retried and the third call succeeds,
  // so the receipt closes once.
  driver().on("Sale").returns({80, 75, 0});
  click("btnPrintReceipt");
  EXPECT_EQ(driver().callCount("Sale"), 3) << "80 and 75 are both busy";
  EXPECT_EQ(driver().callCount("CloseCheck"), 1);

  // Clearing the journal also restarts the call counts, so the second run is counted from zero.
  driver().clearJournal();
  // With 80 as its only scripted answer, Sale keeps replying busy. The page gives up after
  // BusyAttempts calls, skips CloseCheck, and still ends with UnlockPort.
  driver().on("Sale").returns({80});
  click("btnPrintReceipt");
  EXPECT_EQ(driver().callCount("Sale"), BusyAttempts) << "a register that stays busy ends";
  EXPECT_EQ(driver().callCount("CloseCheck"), 0);
  EXPECT_EQ(driver().calls().last(), QStringLiteral("UnlockPort()"));
}

using TestMultiReceiptTest = LoadPageTest<TfmTestMultiReceipt>;

TEST_F(TestMultiReceiptTest, CyclingTaxesAndPaymentsFollowTheReceiptNumber) {
  // Four receipts, with the tax apply type at index 2 and the tax at index 2. The non-zero taxes
  // written run 1, 2, 3 and then start again at 1 for the fourth receipt. Payment type index 15
  // shows up as Summ16 carrying the subtotal.
  field<QSpinBox>("seReceiptCount").setValue(4);
  field<QComboBox>("cbTax").setCurrentIndex(2);
  field<QComboBox>("cbTaxApplyType").setCurrentIndex(2);
  field<QComboBox>("cbPaymentType").setCurrentIndex(15);
  field<QComboBox>("cbReceiptType").setCurrentIndex(2);
  // Each receipt's subtotal is scripted as 100, which the payment then carries as Summ16=100.0000.
  driver().on("CheckSubTotal").sets("Summ1", Currency::fromUnits(100));
  click("btnStart");
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  QStringList taxes;
  QStringList checkTypes;
  // Tax1=0 writes are dropped, so the list keeps only the rate each receipt chose.
  for (const QString& entry : driver().writes()) {
    if (entry.startsWith(QStringLiteral("Tax1=")) && entry != QStringLiteral("Tax1=0"))
      taxes << entry;
    if (entry.startsWith(QStringLiteral("CheckType="))) checkTypes << entry;
  }
  EXPECT_EQ(taxes, (QStringList{"Tax1=1", "Tax1=2", "Tax1=3", "Tax1=1"}));
  EXPECT_EQ(checkTypes.mid(0, 2), (QStringList{"CheckType=1", "CheckType=3"}))
      << "расход opens as 1 and registers items as 3";
  EXPECT_TRUE(driver().writes().contains(QStringLiteral("Summ16=100.0000")));
  EXPECT_EQ(driver().callCount("FNCloseCheckEx"), 4);
  // The record count shows all four receipts, and after the run only Start is enabled again.
  EXPECT_EQ(field<QLineEdit>("edtRecCount").text(), QStringLiteral("4"));
  EXPECT_FALSE(field<QPushButton>("btnStop").isEnabled()) << "nothing runs to stop";
  EXPECT_TRUE(field<QPushButton>("btnStart").isEnabled());
  EXPECT_EQ(driver().calls().last(), QStringLiteral("UnlockPort()"));
}

TEST_F(TestMultiReceiptTest, DocumentsAreFoundByTheRegistersOwnNumbers) {
  field<QSpinBox>("seReceiptCount").setValue(2);
  field<QCheckBox>("chbRequestDocument").setChecked(true);
  field<QComboBox>("cbDepartment").setCurrentIndex(0);
  field<QComboBox>("cbDepartmentApplyType").setCurrentIndex(2);
  // The status reports 10 as the starting number, and the two closes report 11 and 13.
  driver().on("FNGetStatus").sets("DocumentNumber", 10);
  // Another program printed a document in between: the register's numbers skip one.
  driver().on("FNCloseCheckEx").setsInTurn("DocumentNumber", {11, 13});
  click("btnStart");
  QStringList found;
  const QStringList journal = driver().writesAndCalls();
  // A find is identified by the write just before FNFindDocument. Those writes must be 11 and 13,
  // the numbers returned at close, not 11 and 12 counted on from 10.
  for (qsizetype i = 1; i < journal.size(); ++i)
    if (journal[i] == QStringLiteral("FNFindDocument()")) found << journal[i - 1];
  EXPECT_EQ(found, (QStringList{"DocumentNumber=11", "DocumentNumber=13"}));
  EXPECT_FALSE(driver().writes().contains(QStringLiteral("Department=1")))
      << "cycling up to department 0 keeps department 0";
}

TEST_F(TestMultiReceiptTest, RandomPricesAreInKopecksAndTheFieldsFollowTheirRandomBoxes) {
  // Each random box disables the field it replaces. The day count is enabled only while close-day
  // is checked and unlimited is not.
  field<QCheckBox>("chbRandomPrice").setChecked(true);
  EXPECT_FALSE(field<QLineEdit>("edtPrice").isEnabled());
  field<QComboBox>("cbTaxApplyType").setCurrentIndex(1);
  EXPECT_FALSE(field<QComboBox>("cbTax").isEnabled());
  EXPECT_FALSE(field<QSpinBox>("seDayCount").isEnabled());
  field<QCheckBox>("chbCloseDay").setChecked(true);
  EXPECT_TRUE(field<QSpinBox>("seDayCount").isEnabled());
  field<QCheckBox>("chbUnlimitedDayCount").setChecked(true);
  EXPECT_FALSE(field<QSpinBox>("seDayCount").isEnabled());
  field<QCheckBox>("chbCloseDay").setChecked(false);
  field<QSpinBox>("seOperationCount").setValue(30);
  click("btnStart");
  int prices = 0;
  // A written price with a comma may have at most two digits after it. Thirty operations must give
  // thirty Price writes.
  for (const QString& entry : driver().writes()) {
    if (!entry.startsWith(QStringLiteral("Price="))) continue;
    ++prices;
    const QString value = entry.mid(6);
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    EXPECT_TRUE(comma < 0 || value.size() - comma - 1 <= 2) << value.toStdString();
  }
  EXPECT_EQ(prices, 30);
}

// The coded lists name their values as the tables of the codes do, each entry sends its
// own code, and the receipt opens in the older commands' numbering of its kind.
TEST_F(TestMultiReceiptTest, TheCodedListsNameAndSendTheTablesValues) {
  // Collects every item text of the named combo box in list order.
  const auto texts = [this](const char* name) {
    auto& list = field<QComboBox>(name);
    QStringList all;
    for (int i = 0; i < list.count(); ++i) all << list.itemText(i);
    return all;
  };
  EXPECT_EQ(texts("cbReceiptType"),
            (QStringList{"приход", "возврат прихода", "расход", "возврат расхода"}));
  EXPECT_EQ(
      texts("cbItemType"),
      (QStringList{"1. Предоплата 100%", "2. Частичная предоплата", "3. Аванс", "4. Полный расчет",
                   "5. Частичный расчет и кредит", "6. Передача в кредит", "7. Оплата кредита"}));
  const QStringList subjects = texts("cbItemSign");
  EXPECT_EQ(subjects.value(0), QStringLiteral("1. Товар"));
  EXPECT_EQ(subjects.value(17), QStringLiteral("18. Курортный сбор")) << "the page's own caption";
  EXPECT_EQ(subjects.mid(26, 2), (QStringList{"27. Выдача ДС", "30. АТНМ"}))
      << "28 and 29 do not occur";

  // By the lists above, index 3 is "возврат расхода", item type index 1 is "2. Частичная
  // предоплата", and subject index 27 is "30. АТНМ". That explains PaymentTypeSign=2 and
  // PaymentItemSign=30 rather than 28.
  field<QComboBox>("cbReceiptType").setCurrentIndex(3);
  field<QComboBox>("cbItemType").setCurrentIndex(1);
  field<QComboBox>("cbItemSign").setCurrentIndex(27);
  driver().on("CheckSubTotal").sets("Summ1", Currency::fromUnits(100));
  click("btnStart");
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  QStringList sent;
  for (const QString& entry : driver().writes())
    for (const char* property : {"CheckType=", "PaymentTypeSign=", "PaymentItemSign="})
      if (entry.startsWith(QLatin1String(property))) sent << entry;
  // Order matters: CheckType=3 is written when the receipt opens, then the item's two signs, then
  // CheckType=4 for the item.
  EXPECT_EQ(sent,
            (QStringList{"CheckType=3", "PaymentTypeSign=2", "PaymentItemSign=30", "CheckType=4"}))
      << "a return of expense opens as the older commands' 3 and signs its item as 4";
}

// Each entry sends the rate it names: "НДС 22/122" is rate 5 of the driver's order.
TEST_F(TestMultiReceiptTest, TheTaxListSendsTheRateEachEntryNames) {
  auto& taxes = field<QComboBox>("cbTax");
  QStringList names;
  for (int i = 0; i < taxes.count(); ++i) names << taxes.itemText(i);
  EXPECT_EQ(names,
            (QStringList{"НДС 22%", "НДС 10%", "НДС 0%", "БЕЗ НДС", "НДС 22/122", "НДС 10/110"}));
  // Index 4 is "НДС 22/122", which must send Tax1=5; no Tax1=3 write may appear.
  taxes.setCurrentIndex(4);
  driver().on("CheckSubTotal").sets("Summ1", Currency::fromUnits(100));
  click("btnStart");
  EXPECT_TRUE(driver().writes().contains(QStringLiteral("Tax1=5")));
  EXPECT_FALSE(driver().writes().contains(QStringLiteral("Tax1=3")));
}

// The list names the rates the register applies; showing the page asks the register
// nothing (a call outside any action would change the status panel behind the user's back).
TEST_F(TestMultiReceiptTest, ShowingThePageReadsNothingFromTheRegister) {
  // The fixture already showed the page, so clearing here judges only this hide and re-show; the
  // journal must stay completely empty.
  driver().clearJournal();
  page.hide();
  page.show();
  EXPECT_TRUE(driver().all().isEmpty()) << driver().all().join(' ').toStdString();
}

// Hours do not wrap at 24: 97449000 ms is 27 h 4 min 9 s. In 3723999 ms the last 999 ms are
// dropped, giving 01:02:03 rather than 01:02:04.
TEST(ElapsedText, HoursGoOnPastADay) {
  const struct {
    qint64 milliseconds;
    const char* text;
  } cases[] = {{0, "00:00:00"}, {3723999, "01:02:03"}, {97449000, "27:04:09"}};
  for (const auto& c : cases) EXPECT_EQ(elapsedText(c.milliseconds), c.text) << c.milliseconds;
}

TEST(TestReceiptPlan, CycleValuesAndDrawsStayInTheirRanges) {
  const struct {
    int n, bound, expected;
  } cycles[] = {{1, 3, 1}, {3, 3, 3}, {4, 3, 1}, {7, 3, 1}, {5, 1, 1}, {5, 0, 5}, {2, -1, 2}};
  for (const auto& c : cycles) EXPECT_EQ(GetCycleValue(c.n, c.bound), c.expected);
  EXPECT_EQ(applied(ApplyType::Cycle, 0, 0, 15, 7, [] { return 0.5; }), 0);
  EXPECT_EQ(applied(ApplyType::Cycle, 3, 0, 15, 5, [] { return 0.5; }), 2);
  // Random draws reach both ends of 1..6: a u just under 1 gives 6 and a u of 0 gives 1.
  EXPECT_EQ(applied(ApplyType::Random, 3, 1, 6, 5, [] { return 0.9999; }), 6);
  EXPECT_EQ(applied(ApplyType::Random, 3, 1, 6, 5, [] { return 0.0; }), 1);
  for (const double u : {0.0, 0.12345678, 0.99999999}) {
    // Across u from 0 to just under 1, prices stay within 1..1001 units and in whole kopecks.
    const Currency price = randomPrice([u] { return u; });
    EXPECT_EQ(price.scaled() % 100, 0) << "whole kopecks";
    EXPECT_GE(price, Currency::fromUnits(1));
    EXPECT_LE(price, Currency::fromUnits(1001));
  }
  const struct { int type, classic; } types[] = {{1, 0}, {2, 2}, {3, 1}, {4, 3}, {9, 0}};
  // The types 1 to 4 map to 0, 2, 1 and 3, and an unknown type such as 9 maps to 0.
  for (const auto& t : types) EXPECT_EQ(classicCheckType(t.type), t.classic);
  EXPECT_EQ(itemSubjects().size(), 31u);
}

// The receipt's tax system is drawn from every system of the table, ПСН (32) included, and
// cycles through the table up to the chosen one.
TEST(TestReceiptPlan, TaxSystemsComeFromTheWholeTable) {
  const struct {
    ApplyType type;
    int position;
    int receipt;
    double u;
    int expected;
  } cases[] = {
      {ApplyType::Exact, 2, 7, 0.5, 4},      {ApplyType::Random, 2, 1, 0.0, 1},
      {ApplyType::Random, 2, 1, 0.9999, 32}, {ApplyType::Random, 2, 1, 0.6, 8},
      {ApplyType::Cycle, 4, 4, 0.5, 8},      {ApplyType::Cycle, 4, 5, 0.5, 1},
      {ApplyType::Cycle, 6, 6, 0.5, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.receipt);
    // Exact returns the chosen code regardless of the receipt. Cycle with position 4 gives 8 at
    // receipt 4 and wraps to 1 at receipt 5. Random spans the table from 1 at u 0 to 32 at u just
    // under 1.
    EXPECT_EQ(appliedTaxSystem(c.type, 4, c.position, c.receipt, [&] { return c.u; }), c.expected);
  }
  TTestReceiptParams params;
  // A 200-character name is cut so the whole text is 128 characters, starting with the position
  // number, "12 x".
  params.PositionName = QString(200, QLatin1Char('x'));
  EXPECT_EQ(positionText(params, 12).size(), 128);
  EXPECT_TRUE(positionText(params, 12).startsWith(QStringLiteral("12 x")));
}

using PrintTestPageTest = LoadPageTest<TfmPrintTest>;

TEST_F(PrintTestPageTest, TheSpeedTestPrintsNumberedLinesAndTheFontTestEveryFont) {
  field<QSpinBox>("sePrintCount").setValue(2);
  click("btnPrintSpeed");
  // Font 1 and the ribbons are set once before the lines. Each line's number follows two spaces,
  // as in "Строка  1".
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"FontType=1", "UseReceiptRibbon=true", "UseJournalRibbon=false",
                         "StringForPrinting=Строка  1", "PrintString()",
                         "StringForPrinting=Строка  2", "PrintString()"}));
  EXPECT_FALSE(field<QPushButton>("btnStopPrinting").isEnabled()) << "nothing runs to stop";
  EXPECT_FALSE(field<QPushButton>("btnStop").isEnabled());
  EXPECT_TRUE(field<QPushButton>("btnPrintSpeed").isEnabled());
  driver().clearJournal();
  // Two fonts with CharWidth 12 on a PrintWidth of 60 give 60 / 12 = 5 characters, hence "01234".
  // Two lines per font make four PrintStringWithFont calls.
  driver().on("GetFontMetrics").sets("FontCount", 2).sets("CharWidth", 12).sets("PrintWidth", 60);
  click("btnFontTest");
  EXPECT_EQ(driver().callCount("PrintStringWithFont"), 4);
  EXPECT_TRUE(driver().writes().contains(QStringLiteral("StringForPrinting=Шрифт 2")));
  EXPECT_TRUE(driver().writes().contains(QStringLiteral("StringForPrinting=01234")))
      << "five characters fit the line";
}

TEST_F(PrintTestPageTest, TheLockTestPrintsARoundUnderTheLockAndStopsOnAnError) {
  field<QCheckBox>("chbStopOnError").setChecked(true);
  // PrintString succeeds three times, then returns 78. With stop-on-error the round ends at the
  // fourth line, counting one round and one error. UnlockPort occurs, and Disconnect is the last
  // call.
  driver().on("PrintString").returns({0, 0, 0, 78});
  click("btnStart");
  const QStringList calls = driver().calls();
  ASSERT_FALSE(calls.isEmpty());
  EXPECT_EQ(calls.first(), QStringLiteral("LockPort()"));
  EXPECT_EQ(driver().callCount("PrintString"), 4) << "the lines stop at the failed one";
  EXPECT_EQ(calls.last(), QStringLiteral("Disconnect()"));
  EXPECT_TRUE(calls.contains(QStringLiteral("UnlockPort()")));
  EXPECT_EQ(field<QLabel>("lblRepCount").text(), QStringLiteral("1"));
  EXPECT_EQ(field<QLabel>("lblErrCount").text(), QStringLiteral("1"));
  EXPECT_TRUE(field<QPushButton>("btnStart").isEnabled());
  EXPECT_FALSE(field<QPushButton>("btnStop").isEnabled());
}

}  // namespace
