/*
 * Tests the receipt page on the recording driver. Each test sets the page's fields or the sums
 * dialog, clicks a button and compares the property writes and method calls the recorder
 * journaled. Other tests script what the recorder answers to a method and check the page's output
 * fields and captions. The journal is cleared just before the click, so only that action's traffic
 * is compared. Amounts are typed with a decimal comma and sent with four decimals. The fixture's
 * PointPosition preset makes amounts read back from the device show two decimals.
 */
#include "ReceiptPageFixture.h"

#include <QAbstractItemView>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// The item parameters as the page sends them with its default fields.
QStringList defaultItem(const char* method) {
  // The defaults are price 100, quantity 1, department 1, every tax 0, the ware code off and the
  // name "Булка". Connect() sits among the writes, after WareCode and before the print string and
  // the method.
  return {"Summ1=0.0000",
          "Price=100.0000",
          "Quantity=1",
          "Department=1",
          "Tax1=0",
          "Tax2=0",
          "Tax3=0",
          "Tax4=0",
          "UseWareCode=false",
          "WareCode=1",
          "Connect()",
          "StringForPrinting=Булка",
          QString::fromLatin1(method) + "()"};
}

// The four tax writes in the order the page sends them.
QStringList taxes(int t1, int t2, int t3, int t4) {
  return {QStringLiteral("Tax1=%1").arg(t1), QStringLiteral("Tax2=%1").arg(t2),
          QStringLiteral("Tax3=%1").arg(t3), QStringLiteral("Tax4=%1").arg(t4)};
}

// Both ends are included, so zeroSumms(5, 16) gives the twelve writes Summ5 through Summ16.
QStringList zeroSumms(int first, int last) {
  QStringList writes;
  for (int number = first; number <= last; ++number)
    writes << QStringLiteral("Summ%1=0.0000").arg(number);
  return writes;
}

class TfmReceiptTest : public ReceiptPageFixture {
 public:
  // The sums are typed in three forms, a comma, a dot and a space between thousands, and all must
  // reach the driver as the same plain number. "2 группа" in cbTax1 becomes Tax1=2, and "6 группа"
  // in cbTax4 becomes Tax4=6.
  void fillClosingFields() {
    setText("edtSumm1", "100");
    setText("edtSumm2", "20,5");
    setText("edtSumm3", "0.3");
    setText("edtSumm4", "1 000");
    choose("cbTax1", "2 группа");
    choose("cbTax4", "6 группа");
    setText("edtDiscountOnCheck", "2,5");
    setText("edtStringForPrint", "Итог");
  }
};

struct ActionCase {
  const char* button;
  std::function<void(TfmReceiptTest&)> fill;
  QStringList expected;
};

// The fillClosingFields sums after conversion: "20,5" becomes 20.5000 and "1 000" becomes
// 1000.0000.
const QStringList ClosingSumms = {"Summ1=100.0000", "Summ2=20.5000", "Summ3=0.3000",
                                  "Summ4=1000.0000"};

TEST_F(TfmReceiptTest, EveryActionSetsItsPropertiesInOrderBeforeItsOneCall) {
  auto noFields = [](TfmReceiptTest&) {};
  auto closing = [](TfmReceiptTest& f) { f.fillClosingFields(); };
  // Taxes, discount and print string follow the sums in every close that fills them.
  const QStringList closingTail =
      taxes(2, 0, 0, 6) + QStringList{"DiscountOnCheck=2.5", "StringForPrinting=Итог"};
  const std::vector<ActionCase> cases = {
      {"btnSale",
       [](TfmReceiptTest& f) {
         // "1 234,5" goes out as 1234.5000. "12.345" is rounded to 12.3500 as a price. Quantity
         // "2,5" goes out as 2.5 without padding, so quantity is not sent as an amount.
         f.setText("edtSumm1", "1 234,5");
         f.setText("edtPrice", "12.345");
         f.setText("edtQuantity", "2,5");
         f.field<QSpinBox>(f.page(), "seDepartment").setValue(3);
         f.choose("cbTax2", "2 группа");
         f.field<QCheckBox>(f.page(), "cbUseWareCode").setChecked(true);
         f.field<QSpinBox>(f.page(), "edtWareCode").setValue(42);
         f.setText("edtName", "Хлеб");
       },
       QStringList{"Summ1=1234.5000", "Price=12.3500", "Quantity=2.5", "Department=3"} +
           taxes(0, 2, 0, 0) +
           QStringList{"UseWareCode=true", "WareCode=42", "Connect()", "StringForPrinting=Хлеб",
                       "Sale()"}},
      {"btnBuy", noFields, defaultItem("Buy")},
      {"btnReturnSale", noFields, defaultItem("ReturnSale")},
      {"btnReturnBuy", noFields, defaultItem("ReturnBuy")},
      {"btnStorno", noFields, defaultItem("Storno")},
      {"btnSaleEx", noFields, defaultItem("SaleEx")},
      {"btnCharge", noFields, defaultItem("Charge")},
      {"btnStornoCharge", noFields, defaultItem("StornoCharge")},
      {"btnDiscount", noFields, defaultItem("Discount")},
      {"btnStornoDiscount", noFields, defaultItem("StornoDiscount")},
      {"btnCheckSubTotal", closing, {"CheckSubTotal()"}},
      {"btnCashInCome",
       [](TfmReceiptTest& f) { f.setText("edtSumm1", "500,25"); },
       {"Summ1=500.2500", "CashIncome()"}},
      {"btnCashOutCome",
       [](TfmReceiptTest& f) { f.setText("edtSumm1", "7"); },
       {"Summ1=7.0000", "CashOutcome()"}},
      {"btnOpenCheck",
       [](TfmReceiptTest& f) { f.choose("cbCheckType", "Возврат покупки"); },
       {"CheckType=3", "OpenCheck()"}},
      {"btnCloseCheck", closing, ClosingSumms + closingTail + QStringList{"CloseCheck()"}},
      {"btnCloseCheckKPK", closing,
       ClosingSumms + closingTail + QStringList{"CloseCheckWithKPK()"}},
      {"btnCloseCheckEx", closing,
       ClosingSumms + zeroSumms(5, 16) + closingTail + QStringList{"CloseCheckEx()"}},
      {"btnCloseCheckBel",
       [](TfmReceiptTest& f) {
         // The Bel close sends no taxes and no print string, even though fillClosingFields sets
         // them. Its discount "3,333" is rounded to 3.3300.
         f.fillClosingFields();
         f.setText("edtDiscountValue", "3,333");
         f.setText("edtChargeValue", "1");
       },
       ClosingSumms + QStringList{"DiscountValue=3.3300", "ChargeValue=1.0000",
                                  "DiscountOnCheck=2.5", "CloseCheckBel()"}},
      {"btnRepeatDocument", closing, {"RepeatDocument()"}},
      {"btnCancelCheck", noFields, {"CancelCheck()", "OperationBlockFirstString=0"}},
      {"btnSysAdminCancelCheck",
       noFields,
       {"SysAdminCancelCheck()", "OperationBlockFirstString=0"}},
      {"btnBeep", noFields, {"Beep()"}},
      {"btnExciseOperation",
       [](TfmReceiptTest& f) {
         // "Сторно продажи" sends operation code 16. The price 99,999 rounds to 100.0000, and the
         // quantity typed here is not sent at all.
         f.choose("cbOperationType", "Сторно продажи");
         f.field<QSpinBox>(f.page(), "seExciseCode").setValue(5);
         f.setText("edtPrice", "99,999");
         f.setText("edtQuantity", "3");
         f.setText("edtBarcode", "4600000000001");
       },
       QStringList{"OperationType=16", "ExciseCode=5", "Department=1", "Price=100.0000"} +
           taxes(0, 0, 0, 0) +
           QStringList{"StringForPrinting=Строка для печати", "BarCode=4600000000001",
                       "ExcisableOperation()"}},
      {"btnContinuePrint", noFields, {"ContinuePrint()"}},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.button);
    // Each case gets a fresh page, so fields filled by an earlier case cannot leak into the next
    // one's writes.
    freshPage();
    c.fill(*this);
    // Cleared after the fill and before the click, so only the action's own writes and calls are
    // compared.
    recorder().clearJournal();
    click(c.button);
    EXPECT_EQ(recorder().writesAndCalls(), c.expected);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  }
}

TEST_F(TfmReceiptTest, TheExtendedCloseSendsTheSumsConfirmedInTheDialog) {
  // The dialog is confirmed without being shown. Sums left untouched, such as Summ6, go out as
  // zero; "9,99" becomes 9.9900, and a negative sum is sent as it is.
  confirmExtraSumms({{5, "5"}, {9, "9,99"}, {16, "-16"}});
  recorder().clearJournal();
  click("btnCloseCheckEx");
  const QStringList writes = recorder().writes();
  for (const char* expected : {"Summ5=5.0000", "Summ6=0.0000", "Summ9=9.9900", "Summ16=-16.0000"})
    EXPECT_TRUE(writes.contains(QString::fromLatin1(expected))) << expected;
}

TEST_F(TfmReceiptTest, TheSumsButtonOpensTheDialogWhoseConfirmedSumsTheCloseSends) {
  // A zero timer fires once an event loop runs, which happens while the click shows the dialog.
  // Confirming the sums there closes it and lets the click return.
  QTimer::singleShot(0, &payments, [this] {
    ASSERT_TRUE(payments.isVisible());
    confirmExtraSumms({{12, "12"}});
  });
  click("btnSummEx");
  EXPECT_FALSE(payments.isVisible());
  recorder().clearJournal();
  click("btnCloseCheckEx");
  EXPECT_TRUE(recorder().writes().contains("Summ12=12.0000"));
  // The close makes one method call, and it picks up the sum confirmed through the button's
  // dialog.
  EXPECT_EQ(recorder().calls(), QStringList{"CloseCheckEx()"});
}

struct FailureCase {
  const char* button;
  const char* field;
  const char* text;
  QStringList expectedWrites;  // what the sends before the one holding the invalid field wrote
  const char* message;
};

TEST_F(TfmReceiptTest, AnInvalidFieldStopsTheActionBeforeAnyMethodIsCalled) {
  // Each case expects a message naming the field, or saying the text is not a number. Quantity
  // rejects "1.5" with a dot, while sums and price accept one. A failure after some sends keeps
  // those writes: the discount case has already sent the four zero sums and the taxes.
  const FailureCase cases[] = {
      {"btnSale", "edtSumm1", "10995116278", {}, "Некорректное значение в поле\n\"Summ1\""},
      {"btnSale", "edtPrice", "12a", {}, "Некорректное значение в поле\n\"Price\""},
      {"btnSale", "edtQuantity", "1.5", {}, "\"1.5\" не является числом"},
      {"btnCashInCome", "edtSumm1", "inf", {}, "Некорректное значение в поле\n\"Summ1\""},
      {"btnCloseCheck", "edtSumm3", "1e999", {}, "Некорректное значение в поле\n\"Summ3\""},
      {"btnCloseCheck", "edtDiscountOnCheck", "5%", zeroSumms(1, 4) + taxes(0, 0, 0, 0),
       "\"5%\" не является числом"},
      {"btnCloseCheckBel", "edtChargeValue", "nan", zeroSumms(1, 4),
       "Некорректное значение в поле\n\"ChargeValue\""},
      {"btnExciseOperation", "edtPrice", "0x10", {}, "Некорректное значение в поле\n\"Price\""},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.field);
    // The field's text is saved and put back after the case, so all cases share one page that
    // still starts at its defaults.
    const QString previous = edit(c.field).text();
    setText(c.field, c.text);
    recorder().clearJournal();
    errors.messages.clear();
    click(c.button);
    EXPECT_EQ(recorder().writes(), c.expectedWrites);
    EXPECT_TRUE(recorder().calls().isEmpty()) << recorder().calls().join(' ').toStdString();
    EXPECT_EQ(errors.messages, QStringList{QString::fromUtf8(c.message)});
    // The button stays enabled after a refused action, so the user can correct the field and try
    // again.
    EXPECT_TRUE(button(c.button).isEnabled());
    edit(c.field).setText(previous);
  }
}

// "14,,0" in Summ14 makes the OK click show the error and keep the dialog open. Summ5 stays at its
// empty value, so the valid sums are not taken either.
TEST_F(TfmReceiptTest, AnInvalidSumInTheDialogIsNamedWhenItIsConfirmed) {
  payments.show();
  field<QLineEdit>(payments, "edtSumm14").setText(QStringLiteral("14,,0"));
  field<QLineEdit>(payments, "edtSumm5").setText(QStringLiteral("5"));
  QTest::mouseClick(&field<QPushButton>(payments, "btnOK"), Qt::LeftButton);
  EXPECT_EQ(errors.messages, QStringList{"Некорректное значение в поле\n\"Summ14\""});
  EXPECT_TRUE(payments.isVisible());
  EXPECT_EQ(payments.Summ(5), Currency());
}

TEST_F(TfmReceiptTest, ClosesShowTheChangeOnSuccessAndClearItOnFailure) {
  // The recorder answers the first call with 0 and sets Change to 12.5, then answers the next with
  // 115. The change shows as "12,50" after success and is cleared after the failure.
  recorder().on("CloseCheck").returns({0, 115}).sets("Change", Currency::fromString(u"12.5"));
  click("btnCloseCheck");
  EXPECT_EQ(edit("edtChange").text(), "12,50");
  click("btnCloseCheck");
  EXPECT_EQ(edit("edtChange").text(), "");

  for (const char* close : {"btnCloseCheckEx", "btnCloseCheckBel"}) {
    SCOPED_TRACE(close);
    // The driver method scripted for each button.
    const std::string method =
        close == std::string("btnCloseCheckEx") ? "CloseCheckEx" : "CloseCheckBel";
    recorder().on(method).returns({0, 2}).sets("Change", Currency::fromString(u"0.3"));
    click(close);
    EXPECT_EQ(edit("edtChange").text(), "0,30");
    click(close);
    EXPECT_EQ(edit("edtChange").text(), "");
  }
}

TEST_F(TfmReceiptTest, TheControlCodeCloseShowsChangeAndCodeOnlyOnSuccess) {
  // The control code close must fill both the change and the KPKStr output on success, and clear
  // both when the next call fails.
  recorder()
      .on("CloseCheckWithKPK")
      .returns({0, 1})
      .sets("Change", Currency::fromString(u"1"))
      .sets("KPKStr", QStringLiteral("00012345 #017"));
  click("btnCloseCheckKPK");
  EXPECT_EQ(edit("edtChange").text(), "1,00");
  EXPECT_EQ(edit("edtKPKStr").text(), "00012345 #017");
  click("btnCloseCheckKPK");
  EXPECT_EQ(edit("edtChange").text(), "");
  EXPECT_EQ(edit("edtKPKStr").text(), "");
}

TEST_F(TfmReceiptTest, TheSubtotalShowsSumm1OnSuccessAndIsClearedOnFailure) {
  recorder().on("CheckSubTotal").returns({0, 88}).sets("Summ1", Currency::fromString(u"1234.5"));
  click("btnCheckSubTotal");
  // The subtotal shows two decimals with no thousands separator: 1234.5 reads back as "1234,50".
  EXPECT_EQ(edit("edtCheckSubTotal").text(), "1234,50");
  click("btnCheckSubTotal");
  EXPECT_EQ(edit("edtCheckSubTotal").text(), "");
}

TEST_F(TfmReceiptTest, CancellingResetsTheFirstOperationStringWhateverTheResult) {
  recorder().preset("OperationBlockFirstString", 7);
  // Result 80 is a failure, yet OperationBlockFirstString must still be reset to 0.
  recorder().on("CancelCheck").returns({80});
  click("btnCancelCheck");
  EXPECT_EQ(recorder().value("OperationBlockFirstString"), DriverValue(std::int32_t(0)));
}

struct CaptionCase {
  std::int32_t modelIndex;
  std::int32_t readResult;
  DriverValue value;
  const char* storno;  // the caption afterwards, starting from the correction captions
};

// With ModelIndex 5, the page writes ModelParamNumber=31 and then reads the value. A value that
// equals 3 gives the correction captions, any other gives the usual ones. A failed read, or a
// model index of 0, leaves whatever captions are shown.
TEST_F(TfmReceiptTest, ModelParameter31SwitchesFourCaptionsAndAFailedReadKeepsThem) {
  const char* const correction[] = {"Коррекция", "Коррекция надбавки", "Коррекция скидки",
                                    "Отменить чек"};
  const char* const usual[] = {"Сторно", "Сторно надбавки", "Сторно скидки", "Аннулировать"};
  const char* const buttons[] = {"btnStorno", "btnStornoCharge", "btnStornoDiscount",
                                 "btnCancelCheck"};
  auto captions = [&] {
    QStringList texts;
    for (const char* name : buttons) texts << button(name).text();
    return texts;
  };
  auto list = [](const char* const(&texts)[4]) {
    QStringList result;
    for (const char* text : texts) result << QString::fromUtf8(text);
    return result;
  };

  recorder().preset("ModelIndex", 5);
  recorder().on("ReadModelParamValue").sets("ModelParamValue", std::int32_t(3));
  page().UpdatePage();
  EXPECT_EQ(captions(), list(correction));
  EXPECT_EQ(recorder().writesAndCalls(),
            (QStringList{"ModelParamNumber=31", "ReadModelParamValue()"}));

  // Each case starts from the captions the previous case left. The string " 3 " with spaces, "+3",
  // Currency 3 and 3.0 count as 3. The values 2, "три", true, 3.5 and 4 do not.
  const CaptionCase cases[] = {
      {5, 0, std::int32_t(2), "Сторно"},
      {5, 0, QStringLiteral(" 3 "), "Коррекция"},
      {5, 0, QStringLiteral("три"), "Сторно"},
      {5, 0, true, "Сторно"},
      {5, 0, Currency::fromUnits(3), "Коррекция"},
      {5, 0, 3.5, "Сторно"},
      {5, 0, 3.0, "Коррекция"},
      {5, 0, QStringLiteral("+3"), "Коррекция"},
      {5, 0, std::int32_t(4), "Сторно"},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.storno);
    recorder().preset("ModelIndex", c.modelIndex);
    recorder().on("ReadModelParamValue").returns({c.readResult}).sets("ModelParamValue", c.value);
    page().UpdatePage();
    EXPECT_EQ(button("btnStorno").text(), QString::fromUtf8(c.storno));
  }
  // The last case, 4, leaves every button on the usual captions.
  EXPECT_EQ(captions(), list(usual));

  // A device without the parameter, and a model index of 0, leave the captions alone.
  recorder().on("ReadModelParamValue").returns({1}).sets("ModelParamValue", std::int32_t(3));
  page().UpdatePage();
  EXPECT_EQ(captions(), list(usual));
  recorder().preset("ModelIndex", 0);
  recorder().clearJournal();
  page().UpdatePage();
  // With ModelIndex 0, refreshing the page makes no driver call at all.
  EXPECT_TRUE(recorder().calls().isEmpty());
  EXPECT_EQ(captions(), list(usual));
}

TEST_F(TfmReceiptTest, NoDriverIsCreatedToRefreshThePage) {
  // With no driver in place, refreshing the page must not create one.
  FreeDriver();
  page().UpdatePage();
  EXPECT_FALSE(DriverExists());
}

TEST_F(TfmReceiptTest, TheNumberFieldIsEnabledOnlyWithANumberKind) {
  auto& number = field<QSpinBox>(page(), "seNumber");
  auto& kind = field<QComboBox>(page(), "cbNumber");
  EXPECT_EQ(kind.currentText(), "без номера");
  EXPECT_FALSE(number.isEnabled());
  choose("cbNumber", "№ ТРК");
  EXPECT_TRUE(number.isEnabled());
  choose("cbNumber", "без номера");
  EXPECT_FALSE(number.isEnabled());
  {
    // Settings come back into a list without its change signal.
    const QSignalBlocker quiet(kind);
    // Index 2 is a number kind. Set with signals blocked, only UpdatePage can enable the number
    // field.
    kind.setCurrentIndex(2);
  }
  page().UpdatePage();
  EXPECT_TRUE(number.isEnabled());
}

TEST_F(TfmReceiptTest, TypeListsCarryTheirCodesAndDropDownAsWideAsTheLongestEntry) {
  auto& operations = field<QComboBox>(page(), "cbOperationType");
  QList<int> codes;
  for (int i = 0; i < operations.count(); ++i) codes << operations.itemData(i).toInt();
  // The operation list holds codes 0 to 3 and then 16 to 19, so an entry's index is not its code:
  // index 4 sends 16.
  EXPECT_EQ(codes, (QList<int>{0, 1, 2, 3, 16, 17, 18, 19}));
  auto& types = field<QComboBox>(page(), "cbCheckType");
  EXPECT_EQ(types.count(), 4);
  EXPECT_EQ(types.itemText(3), "Возврат покупки");

  operations.showPopup();
  int widest = 0;
  for (int i = 0; i < operations.count(); ++i)
    widest = std::max(widest, operations.fontMetrics().horizontalAdvance(operations.itemText(i)));
  // The open popup is as wide as the widest entry's text plus 10 pixels.
  EXPECT_EQ(operations.view()->minimumWidth(), widest + 10);
  operations.hidePopup();
}

TEST_F(TfmReceiptTest, FieldsStartWithTheirDefaultsLimitsAndHints) {
  struct Default {
    const char* name;
    const char* text;
    int maxLength;
    const char* hint;
  };
  // Every hint is the driver property the field is sent as, so edtName and edtStringForPrint share
  // StringForPrinting.
  const Default defaults[] = {
      {"edtPrice", "100", 16, "Price"},
      {"edtSumm1", "0", 16, "Summ1"},
      {"edtSumm4", "0", 16, "Summ4"},
      {"edtDiscountOnCheck", "0", 100, "DiscountOnCheck"},
      {"edtQuantity", "1", 25, "Quantity"},
      {"edtStringForPrint", "Строка для печати", 4096, "StringForPrinting"},
      {"edtName", "Булка", 4096, "StringForPrinting"},
      {"edtDiscountValue", "0", 25, "DiscountValue"},
      {"edtChargeValue", "0", 25, "ChargeValue"},
  };
  for (const Default& d : defaults) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(edit(d.name).text(), QString::fromUtf8(d.text));
    EXPECT_EQ(edit(d.name).maxLength(), d.maxLength);
    EXPECT_EQ(edit(d.name).toolTip(), QString::fromLatin1(d.hint));
  }
  for (const char* output : {"edtCheckSubTotal", "edtChange", "edtKPKStr"})
    EXPECT_TRUE(edit(output).isReadOnly()) << output;
  EXPECT_EQ(button("btnCloseCheckKPK").text(), QString::fromUtf8("Закр. чека c КПК"));
  EXPECT_EQ(button("btnCloseCheckKPK").toolTip(), "CloseCheckWithKPK");
  EXPECT_EQ(button("btnSummEx").text(), QString::fromUtf8("Сумма5 – Сумма16..."));
  // The department spin box has no lower limit below that of int.
  EXPECT_EQ(field<QSpinBox>(page(), "seDepartment").minimum(), std::numeric_limits<int>::min());
}

}  // namespace
