/*
 * Checks the correction page, which builds a correction receipt from its sum fields and combos.
 * The receipt is built either on its own or after FNBeginCorrectionReceipt and the basis tags. A
 * build that fails after the document has begun is followed by FNCancelDocument, and only a
 * successful build fills the memo.
 */
#include "FnPageFixture.h"
#include "TfmFNOperation2.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using TfmFNOperation2Test = FnPageTest<TfmFNOperation2>;

// Expected writes of FNBuildCorrectionReceipt2 when only Summ1 is 500. Sixteen sums (1 to 12 and
// 17 to 20) are written with four decimals, followed by the values of the two combos both tests
// set to index 1. Only the tax type varies.
QStringList buildJournal(const char* taxType) {
  QStringList journal;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20})
    journal << QStringLiteral("Summ%1=%2").arg(n).arg(n == 1 ? "500.0000" : "0.0000");
  return journal + QStringList{"AddTaxesEnabled=false", "CorrectionType=1", "CalculationSign=3",
                               QStringLiteral("TaxType=") + taxType, "FNBuildCorrectionReceipt2()"};
}

TEST_F(TfmFNOperation2Test, BuildsTheCorrectionFromItsFieldsAndShowsTheDocument) {
  field<QLineEdit>("edtSumm1").setText("500");
  // Correction type index 1 is sent as 1, and calculation sign index 1 as 3. Tax system index 3 is
  // sent as TaxType 8, while the default index 0 sends 1.
  field<QComboBox>("cbCorrectionType").setCurrentIndex(1);
  field<QComboBox>("cbCalculationSign").setCurrentIndex(1);
  auto& taxes = field<QComboBox>("cbTaxSystem");
  EXPECT_EQ(taxes.itemText(0), "ОСН");
  EXPECT_EQ(taxes.itemText(2), "УСН доход минус расход");
  EXPECT_EQ(taxes.itemText(4), "ЕСХН");
  taxes.setCurrentIndex(3);
  driver()
      .on("FNBuildCorrectionReceipt2")
      .sets("ReceiptNumber", 5)
      .sets("DocumentNumber", 12)
      .sets("FiscalSign", -1);
  click("btnBuildCorrection2");
  EXPECT_EQ(driver().writesAndCalls(), buildJournal("8"));
  // FiscalSign -1 is shown as its unsigned 32-bit value, 4294967295.
  EXPECT_EQ(field<QPlainTextEdit>("Memo").toPlainText(),
            " Номер чека              : 5\n Номер ФД                : 12\n"
            " Фискальный признак      : 4294967295");

  // The first-form build sends only Summ1 and CheckType.
  click("btnBuildCorrection1");
  EXPECT_EQ(driver().writesAndCalls(),
            (QStringList{"Summ1=500.0000", "CheckType=3", "FNBuildCorrectionReceipt()"}));
}

TEST_F(TfmFNOperation2Test, AFailedBuildAfterTheBasisCancelsTheBegunDocument) {
  field<QLineEdit>("edtSumm1").setText("500");
  field<QLineEdit>("edtDocNumber").setText("17");
  field<QDateEdit>("dtpDate").setDate(QDate(2026, 12, 1));
  field<QComboBox>("cbCorrectionType").setCurrentIndex(1);
  field<QComboBox>("cbCalculationSign").setCurrentIndex(1);
  driver().on("FNBuildCorrectionReceipt2").returns({103});
  click("btnBuildWithBasis");
  // The basis goes first, as tag 1179 with the document number string and tag 1178 with the date
  // at midnight, each through FNSendTag.
  const QStringList journal = QStringList{"FNBeginCorrectionReceipt()",
                                          "TagNumber=1179",
                                          "TagType=7",
                                          "TagValueStr=17",
                                          "FNSendTag()",
                                          "TagNumber=1178",
                                          "TagType=6",
                                          "TagValueDateTime=2026-12-01T00:00:00.000",
                                          "FNSendTag()"} +
                              buildJournal("1") + QStringList{"FNCancelDocument()"};
  EXPECT_EQ(driver().writesAndCalls(), journal);
  EXPECT_TRUE(field<QPlainTextEdit>("Memo").toPlainText().isEmpty());
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages.front().startsWith("(103)"))
      << "the refusal is said, not hidden by the cancel";

  // A sum that does not parse after the basis also leads to a cancel. When
  // FNBeginCorrectionReceipt itself fails, nothing follows it.
  field<QLineEdit>("edtSumm2").setText("abc");
  click("btnBuildWithBasis");
  EXPECT_EQ(driver().calls().last(), "FNCancelDocument()") << "a bad sum after the basis as well";
  driver().on("FNBeginCorrectionReceipt").returns({2});
  click("btnBuildWithBasis");
  EXPECT_EQ(driver().calls(), (QStringList{"FNBeginCorrectionReceipt()"}))
      << "nothing begun, nothing to cancel";
}

}  // namespace
