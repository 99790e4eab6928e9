#include "PagesOnRegister.h"
#include "RegisteredPage.h"
#include "TfmReceipt.h"

#include <QComboBox>
#include <QLineEdit>

// The receipt page on the models whose answers it reads: the single-desk register, whose
// model parameter 31 turns the storno buttons into correction buttons, and the register
// before the fiscal storage, which gives the discount of a close to the close's tax groups.
namespace {

const QStringList CorrectionCaptions = {"Коррекция", "Коррекция надбавки", "Коррекция скидки",
                                        "Отменить чек"};
const QStringList UsualCaptions = {"Сторно", "Сторно надбавки", "Сторно скидки", "Аннулировать"};

class ReceiptModelsOnRegister : public PagesOnRegister {
 protected:
  // The register starts as that model when the control first reaches it.
  void onModel(const char* id) {
    writeIni(QStringLiteral("[Device]\nProfile=%1\n").arg(QLatin1String(id)));
    page.show();
  }
  QStringList captions() {
    QStringList texts;
    for (const char* name : {"btnStorno", "btnStornoCharge", "btnStornoDiscount", "btnCancelCheck"})
      texts << field<QPushButton>(page, name).text();
    return texts;
  }
  void setText(const char* name, const char* text) {
    field<QLineEdit>(page, name).setText(QString::fromUtf8(text));
  }
  void chooseTaxGroup(int group) { field<QComboBox>(page, "cbTax1").setCurrentIndex(group); }
  void sell(const char* price, int group) {
    setText("edtPrice", price);
    setText("edtQuantity", "1");
    chooseTaxGroup(group);
    clickExpecting(page, "btnSale");
  }
  // 120 in tax group 1 (VAT 22%) and 110 in group 2 (VAT 10%), closed with 10% off and the
  // close's tax group 2; the tax lines the receipt printed.
  QStringList closedTwoGroupReceipt() {
    openShift();
    sell("120", 1);
    sell("110", 2);
    setText("edtSumm1", "207");
    setText("edtDiscountOnCheck", "10");
    chooseTaxGroup(2);
    clickExpecting(page, "btnCloseCheck");
    QFile tape(QDir(profile.stateDir()).filePath(QStringLiteral("receipt-tape.txt")));
    EXPECT_TRUE(tape.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(tape.readAll());
    QStringList taxes;
    for (const QString& line : printed.mid(printed.lastIndexOf(u"КАССОВЫЙ ЧЕК")).split(u'\n'))
      if (line.startsWith(u"НДС")) taxes << line.simplified();
    return taxes;
  }
  // The shift's sales in a tax group, as its cash register counts them.
  static Currency salesOfTaxGroup(int group) {
    constexpr int FirstTaxTurnoverRegister = 148;
    Driver().setRegisterNumber(FirstTaxTurnoverRegister + 4 * (group - 1));
    EXPECT_EQ(Driver().GetCashReg(), 0);
    return Driver().ContentsOfCashRegister();
  }

  RegisteredPage<TfmReceipt> page;
};

TEST_F(ReceiptModelsOnRegister, TheSingleDeskRegisterGetsTheCorrectionCaptionsOnceItIsKnown) {
  onModel("compact");
  page.UpdatePage();
  EXPECT_EQ(captions(), UsualCaptions);
  EXPECT_EQ(Driver().ModelIndex(), 0) << "no model is known before the register answers";

  ASSERT_EQ(Driver().Connect(), 0) << Driver().ResultCodeDescription().toStdString();
  EXPECT_EQ(Driver().ModelIndex(), 2);
  page.UpdatePage();
  EXPECT_EQ(captions(), CorrectionCaptions);

  // Only the captions change: the buttons cancel an item and the receipt as before.
  openShift();
  sell("50", 0);
  clickExpecting(page, "btnStorno");
  clickExpecting(page, "btnCancelCheck");
  ASSERT_EQ(Driver().GetShortECRStatus(), 0);
  EXPECT_EQ(Driver().ECRMode(), 2) << "the receipt is gone, the shift stays open";
}

TEST_F(ReceiptModelsOnRegister, TheDefaultRegisterKeepsTheUsualCaptions) {
  onModel("standard");
  ASSERT_EQ(Driver().Connect(), 0) << Driver().ResultCodeDescription().toStdString();
  EXPECT_EQ(Driver().ModelIndex(), 1);
  page.UpdatePage();
  EXPECT_EQ(captions(), UsualCaptions);
}

TEST_F(ReceiptModelsOnRegister, TheRegisterBeforeTheStorageGivesTheDiscountToTheClosesTaxGroup) {
  onModel("fiscalmemory");
  EXPECT_EQ(closedTwoGroupReceipt(), (QStringList{"НДС 22% =21.64", "НДС 10% =7.91"}));
  EXPECT_EQ(salesOfTaxGroup(1), Currency::fromString(u"120")) << "group 1 keeps its sales";
  EXPECT_EQ(salesOfTaxGroup(2), Currency::fromString(u"87")) << "group 2 takes the 23 off";
}

TEST_F(ReceiptModelsOnRegister, TheOtherRegistersSpreadTheDiscountOverEveryGroup) {
  onModel("standard");
  EXPECT_EQ(closedTwoGroupReceipt(), (QStringList{"НДС 22% =19.48", "НДС 10% =9.00"}));
  EXPECT_EQ(salesOfTaxGroup(1), Currency::fromString(u"108"));
  EXPECT_EQ(salesOfTaxGroup(2), Currency::fromString(u"99"));
}

}  // namespace
