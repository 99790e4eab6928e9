/*
 * Checks the receipt operations page: opening receipts, adding items, the extended close and small
 * cash operations, all against a scripted driver. choose() selects combo items by their data
 * codes, and memo() splits the result memo into lines. itemJournal lists the writes of one
 * FNOperation call in which only the receipt kind, status and quantity vary. Field texts are
 * parsed before any call, so a bad field leaves the driver untouched.
 */
#include "FnPageFixture.h"
#include "TfmExPayments.h"
#include "TfmFNOperation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class TfmFNOperationTest : public FnPageTest<TfmFNOperation> {
 protected:
  // If the list has no item with this code, the assertion returns before setCurrentIndex, so a
  // missing code never clears the selection.
  void choose(const char* list, int code) {
    auto& box = field<QComboBox>(list);
    const int index = box.findData(code);
    ASSERT_GE(index, 0) << list << " " << code;
    box.setCurrentIndex(index);
  }
  QStringList memo() {
    const QString text = field<QPlainTextEdit>("memResult").toPlainText();
    // An empty memo gives an empty list rather than one empty line, so size checks count only real
    // lines.
    return text.isEmpty() ? QStringList() : text.split('\n');
  }

  TfmExPayments payments;
};

// The fixed values come from the page's defaults and the choices the test makes: subject 30 and
// unit 11.
QStringList itemJournal(const char* checkType, const char* status, const char* quantity) {
  return {"TaxValueEnabled=false",
          "Summ1Enabled=false",
          QStringLiteral("CheckType=") + checkType,
          "TaxValue=0.0000",
          "Tax1=1",
          "Summ1=0.0000",
          "PaymentTypeSign=1",
          "PaymentItemSign=30",
          QStringLiteral("ProductAssignedStatus=") + status,
          "Department=0",
          "Price=100.0000",
          QStringLiteral("Quantity=") + quantity,
          "StringForPrinting=Товар",
          "MeasureUnit=11",
          "DivisionalQuantity=false",
          "Numerator=1",
          "Denominator=1",
          "FNOperation()"};
}

QStringList itemTexts(const QComboBox& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.itemText(i);
  return texts;
}

// The narrow lists take their short captions from the tables: every tax system the register
// accepts, and the ten rates numbered in a field of three.
TEST_F(TfmFNOperationTest, TheTaxSystemAndRateListsShowTheirTablesCaptions) {
  EXPECT_EQ(itemTexts(field<QComboBox>("cbTaxSystem")),
            (QStringList{"ОСН", "УСНД", "УСНДМР", "ЕНВД", "ЕСХН", "ПСН"}));
  // Captions hide the codes, which stay as item data: index 3 carries 8.
  EXPECT_EQ(field<QComboBox>("cbTaxSystem").findData(8), 3);
  const QStringList rates = itemTexts(field<QComboBox>("cbTax1"));
  ASSERT_EQ(rates.size(), 10);
  EXPECT_EQ(rates.first(), "1. НДС 22%");
  EXPECT_EQ(rates[4], "5. НДС 22/122");
  EXPECT_EQ(rates.last(), "10.НДС 7/107");
}

// "Расход" opens a receipt as the register numbers it (1) and adds an item as the sign of
// settlement (3).
TEST_F(TfmFNOperationTest, OpeningAndItemsNumberTheReceiptKindEachTheirOwnWay) {
  choose("cbPaymentItemSign", 30);
  choose("cbProductAssignedStatus", 2);
  choose("cbMeasureUnit", 11);
  field<QLineEdit>("edtQuantity").setText("1,5");
  // Opening maps combo indexes 0, 1, 2 and 3 to CheckType 0, 2, 1 and 3. An item maps index 0 to 1
  // and index 2 to 3. The quantity 1,5 goes out as 1.5.
  const struct {
    int kind;
    const char* button;
    QStringList journal;
  } cases[] = {
      {2, "btnOpenCheck", {"CheckType=1", "OpenCheck()"}},
      {1, "btnOpenCheckNDS20", {"CheckType=2", "OpenCheckNDS20()"}},
      {3, "btnFNOpenCheckCorrection", {"CheckType=3", "FNOpenCheckCorrection()"}},
      {0, "btnFNOpenCheckCorrectionNDS20", {"CheckType=0", "FNOpenCheckCorrectionNDS20()"}},
      {2, "btnFNOperation", itemJournal("3", "2", "1.5")},
      {0, "btnFNOperation", itemJournal("1", "2", "1.5")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    field<QComboBox>("cbCheckType").setCurrentIndex(c.kind);
    click(c.button);
    EXPECT_EQ(driver().writesAndCalls(), c.journal);
  }
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(TfmFNOperationTest, TheStatusGoesWithMarkedSubjectsAndTheFractionReplacesTheQuantity) {
  auto& status = field<QComboBox>("cbProductAssignedStatus");
  EXPECT_FALSE(status.isEnabled()) << "the first subject is goods, not marked";
  choose("cbPaymentItemSign", 30);
  EXPECT_TRUE(status.isEnabled());
  choose("cbProductAssignedStatus", 255);
  // Subject 1 disables the status, and a disabled status is sent as 0 even though 255 is still
  // selected.
  choose("cbPaymentItemSign", 1);
  EXPECT_FALSE(status.isEnabled());
  click("btnFNOperation");
  EXPECT_TRUE(driver().writesAndCalls().contains("ProductAssignedStatus=0"));

  EXPECT_TRUE(field<QLineEdit>("edtQuantity").isEnabled());
  EXPECT_FALSE(field<QLineEdit>("edtNumerator").isEnabled());
  // Checking the fraction box disables the quantity and enables numerator and denominator.
  field<QCheckBox>("chkDivisionalQuantity").setChecked(true);
  EXPECT_FALSE(field<QLineEdit>("edtQuantity").isEnabled());
  EXPECT_TRUE(field<QLineEdit>("edtNumerator").isEnabled());
  EXPECT_TRUE(field<QLineEdit>("edtDenominator").isEnabled());
}

TEST_F(TfmFNOperationTest, BadFieldsStopTheActionBeforeAnyCall) {
  const struct {
    const char* field;
    QString text;
  } cases[] = {
      {"edtQuantity", "полтора"},
      {"edtQuantity", "1 000"},
      {"edtPrice", "1.2.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Both fields are reset each time so that only the row's field is bad.
    field<QLineEdit>("edtQuantity").setText("1");
    field<QLineEdit>("edtPrice").setText("100");
    field<QLineEdit>(c.field).setText(c.text);
    errors.messages.clear();
    click("btnFNOperation");
    EXPECT_TRUE(driver().calls().isEmpty());
    EXPECT_EQ(errors.messages.size(), 1);
  }
}

// Every sum from 1 to 16 and every tax value from 1 to 10 is written, even at zero. The comma in
// 1,5 becomes 1.5000, while RoundingSumm goes out as 7 with no decimals. TaxType carries the
// chosen data code 16.
TEST_F(TfmFNOperationTest, TheExtendedCloseSendsEverySumAndShowsTheDocumentOnlyOnSuccess) {
  field<QLineEdit>("edtSumm1").setText("100");
  field<QLineEdit>("edtSumm16").setText("5");
  field<QLineEdit>("edtTaxValue10").setText("1,5");
  field<QLineEdit>("edtRoundingSumm").setText("7");
  choose("cbTaxSystem", 16);
  driver()
      .on("FNCloseCheckEx")
      .sets("Change", Currency::fromString(u"3"))
      .sets("DocumentNumber", 12)
      .sets("FiscalSign", -1);
  click("btnFNCloseCheckEx");
  QStringList expected = {"Summ1=100.0000", "Summ2=0.0000"};
  for (int n = 3; n <= 13; ++n) expected << QStringLiteral("Summ%1=0.0000").arg(n);
  expected << "Summ14=0.0000"
           << "Summ15=0.0000"
           << "Summ16=5.0000";
  for (int n = 1; n <= 10; ++n)
    expected << QStringLiteral("TaxValue%1=%2").arg(n).arg(n == 10 ? "1.5000" : "0.0000");
  expected << "AddTaxesEnabled=false"
           << "RoundingSumm=7"
           << "TaxType=16"
           << "StringForPrinting=Строка для печати"
           << "FNCloseCheckEx()";
  EXPECT_EQ(driver().writesAndCalls(), expected);
  ASSERT_EQ(memo().size(), 3);
  EXPECT_TRUE(memo()[0].startsWith("Сдача: "));
  EXPECT_EQ(memo()[1], "№ ФД : 12");
  // FiscalSign -1 appears as its unsigned 32-bit value.
  EXPECT_EQ(memo()[2], "ФП   : 4294967295");

  // A close refused with code 69 clears the memo instead of leaving the previous document in it.
  driver().on("FNCloseCheckEx").returns({69});
  click("btnFNCloseCheckEx");
  EXPECT_TRUE(memo().isEmpty()) << "a refused close leaves the results empty";
}

TEST_F(TfmFNOperationTest, SmallOperationsSendWhatTheyNeed) {
  field<QLineEdit>("edtSumm1").setText("25");
  driver().on("CheckSubTotal").sets("Summ1", Currency::fromString(u"150"));
  driver().on("FNGetNonClearableSumm").sets("Summ1", Currency::fromString(u"1234.5"));
  // Cash income and outcome write Summ1 before their call. The admin cancel writes
  // OperationBlockFirstString=0 after its call.
  const struct {
    const char* button;
    QStringList journal;
  } cases[] = {
      {"btnCashIncome", {"Summ1=25.0000", "CashIncome()"}},
      {"btnCashOutcome", {"Summ1=25.0000", "CashOutcome()"}},
      {"btnCheckSubTotal", {"CheckSubTotal()"}},
      {"btnContinuePrint", {"ContinuePrint()"}},
      {"btnRepeatDocument", {"RepeatDocument()"}},
      {"btnSysAdminCancelCheck", {"SysAdminCancelCheck()", "OperationBlockFirstString=0"}},
      {"btnFNGetNonClearableSumm", {"FNGetNonClearableSumm()"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    click(c.button);
    EXPECT_EQ(driver().writesAndCalls(), c.journal);
  }
  // After the loop the memo shows only the non-clearable sums: Summ1 1234.5 as 1234,50 and the
  // other three as 0,00.
  EXPECT_EQ(memo(),
            (QStringList{"Сумма 1: 1234,50", "Сумма 2: 0,00", "Сумма 3: 0,00", "Сумма 4: 0,00"}));
  // A page on its own has no agent page to reach, so the button reports an error and calls
  // nothing.
  click("btnFNOperationAgent");
  EXPECT_EQ(errors.messages, QStringList{"Cannot find Agent page"})
      << "a page on its own has no agent page";
  EXPECT_TRUE(driver().calls().isEmpty());
}

}  // namespace
