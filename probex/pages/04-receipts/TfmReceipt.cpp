/*
 * Lays out the receipt page in three columns and wires each button to a handler that checks some
 * texts, sends fields through their bindings in a fixed order and then calls one driver method.
 * The item buttons share registerItem, which sends the item parameters first. The closing handlers
 * differ in which payments, taxes, discounts and text they send. They show the change, and for the
 * KPK close also the KPK string, only when the call returns 0. UpdatePage reads model parameter 31
 * to choose between cancelling and correcting captions on four buttons. The extra payments dialog
 * supplies sums 5 to 16 to closeCheckEx.
 */
#include "TfmReceipt.h"

#include "ErrorReporter.h"
#include "ExtraPaymentsSending.h"
#include "FeroxError.h"
#include "FieldBinding.h"
#include "FieldChecks.h"
#include "Overloaded.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "SettlementSigns.h"
#include "TDriver.h"
#include "TfmExPayments2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <variant>

namespace {

// Each entry of a type list carries the code the driver takes; the code, not the
// position, is sent. The receipt types are the older commands' own (CheckType); the excise
// operation takes a receipt type, or its cancelling numbered 16 on.
std::vector<ListEntry> operationTypes() {
  // Check types come first with their own codes. The four storno entries are appended after them
  // with codes 16 to 19, so their positions depend on how many check types there are.
  std::vector<ListEntry> types = checkTypeItems<ListEntry>();
  types.insert(types.end(), {{"Сторно продажи", 16},
                             {"Сторно покупки", 17},
                             {"Сторно возврата продажи", 18},
                             {"Сторно возврата покупки", 19}});
  return types;
}

// Shared by all four tax lists: entry 0 is no group and entries 1 to 6 are the groups.
const QStringList TaxGroups = {"нет",      "1 группа", "2 группа", "3 группа",
                               "4 группа", "5 группа", "6 группа"};

// Choosing entry 0 disables the number spin box in applyNumberRule. This list and seNumber are
// given no property, so they only steer that rule.
const QStringList NumberKinds = {"без номера", "№ ТРК", "№ счета"};

// Indexed by the tax and payment field loops: field i+1 binds to entry i.
constexpr PropertyId TaxProperties[] = {PropertyId::Tax1, PropertyId::Tax2, PropertyId::Tax3,
                                        PropertyId::Tax4};
constexpr PropertyId PaymentProperties[] = {PropertyId::Summ1, PropertyId::Summ2, PropertyId::Summ3,
                                            PropertyId::Summ4};

// Devices that correct rather than cancel name four buttons after what they do there.
struct CaptionPair {
  const char* button;
  const char* usual;
  const char* correction;
};
// The order fixes the index into FCorrectionButtons. Each button name must match an object name
// given in createButtons, or findChild finds no button for it.
constexpr CaptionPair CorrectionCaptions[] = {
    {"btnStorno", "Сторно", "Коррекция"},
    {"btnStornoCharge", "Сторно надбавки", "Коррекция надбавки"},
    {"btnStornoDiscount", "Сторно скидки", "Коррекция скидки"},
    {"btnCancelCheck", "Аннулировать", "Отменить чек"}};

// Model parameter 31 tells whether the device corrects rather than cancels.
constexpr std::int32_t CorrectionModelParam = 31;
constexpr int CorrectionValue = 3;

constexpr int AmountLength = 16;
constexpr int LongAmountLength = 25;
constexpr int TextLength = 4096;

constexpr char ClosingDiscountField[] = "Скидка на чек";

// Caption passed to CheckIntStr for a payment field; for example, 2 gives "Сумма 2".
QString summCaption(int number) { return QStringLiteral("Сумма %1").arg(number); }

// An output shows its property after a call that succeeded and is emptied after a refusal.
void showOnSuccess(std::int32_t result, QLineEdit& output) {
  // 0 is the driver's success result. Any other value clears the output so that no value from an
  // earlier call remains.
  if (result == 0)
    field_binding::show({&output});
  else
    output.clear();
}

// Whether the model parameter's value, of whatever kind the device gave, is the number 3.
bool isCorrectionValue(const DriverValue& value) {
  // Each kind of value is compared in its own way. A string is trimmed and must parse fully as an
  // integer, so " 3 " matches but "3.0" does not. A Currency must equal three whole units, and a
  // double must equal 3 exactly. Any other kind never matches.
  return std::visit(Overloaded{
                        [](std::int32_t v) { return v == CorrectionValue; },
                        [](const QString& v) {
                          bool ok = false;
                          return v.trimmed().toInt(&ok) == CorrectionValue && ok;
                        },
                        [](const Currency& v) { return v == Currency::fromUnits(CorrectionValue); },
                        [](double v) { return v == CorrectionValue; },
                        [](const auto&) { return false; },
                    },
                    value);
}

}  // namespace

// applyNumberRule runs last so the number spin box matches the initial selection of the kind list.
TfmReceipt::TfmReceipt(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  createReceiptFields(form);
  form.column();
  createOtherFields(form);
  form.column();
  createButtons(form);
  applyNumberRule();
}

void TfmReceipt::createReceiptFields(PageForm& form) {
  edtPrice =
      form.add(Field::amount(QStringLiteral("edtPrice"), QStringLiteral("Цена:"), PropertyId::Price)
                   .text(QStringLiteral("100"))
                   .maxLength(AmountLength));
  seDepartment = form.add(
      Field::spin(QStringLiteral("seDepartment"), QStringLiteral("Отдел:"), PropertyId::Department)
          .value(1));
  cbCheckType = form.add(Field::list(QStringLiteral("cbCheckType"), QStringLiteral("Тип:"),
                                     PropertyId::CheckType, checkTypeItems<ListEntry>())
                             .narrow(true));
  // The tax lists are named cbTax1 to cbTax4 and the payment fields edtSumm1 to edtSumm4; they
  // bind to Tax1–Tax4 and Summ1–Summ4.
  for (int i = 0; i < TaxFields; ++i) {
    const QString number = QString::number(i + 1);
    cbTax[i] =
        form.add(Field::list("cbTax" + number, "Налог" + number + ":", TaxProperties[i], TaxGroups)
                     .narrow());
  }
  for (int i = 0; i < PaymentFields; ++i) {
    const QString number = QString::number(i + 1);
    edtSumm[i] =
        form.add(Field::amount("edtSumm" + number, "Сумма" + number + ":", PaymentProperties[i])
                     .text(QStringLiteral("0"))
                     .maxLength(AmountLength));
  }
  edtDiscountOnCheck =
      form.add(Field::edit(QStringLiteral("edtDiscountOnCheck"), QStringLiteral("Скидка на чек,%"),
                           PropertyId::DiscountOnCheck)
                   .text(QStringLiteral("0"))
                   .maxLength(100));
  // The subtotal output reads Summ1, the same property the first payment field writes, and shows
  // whatever Summ1 holds after CheckSubTotal succeeds.
  edtCheckSubTotal = form.add(Field::output(QStringLiteral("edtCheckSubTotal"),
                                            QStringLiteral("Подытог:"), PropertyId::Summ1));
  edtChange = form.add(
      Field::output(QStringLiteral("edtChange"), QStringLiteral("Сдача"), PropertyId::Change));
}

void TfmReceipt::createOtherFields(PageForm& form) {
  edtQuantity = form.add(
      Field::edit(QStringLiteral("edtQuantity"), QStringLiteral("Кол-во:"), PropertyId::Quantity)
          .text(QStringLiteral("1"))
          .maxLength(LongAmountLength));
  edtStringForPrint = form.add(Field::edit(QStringLiteral("edtStringForPrint"),
                                           QStringLiteral("Строка:"), PropertyId::StringForPrinting)
                                   .text(QStringLiteral("Строка для печати"))
                                   .maxLength(TextLength)
                                   .fixedPitch());
  // The item name and the printed string both feed StringForPrinting. Item calls send edtName,
  // while the closing and excise calls send edtStringForPrint.
  edtName = form.add(Field::edit(QStringLiteral("edtName"), QStringLiteral("Название:"),
                                 PropertyId::StringForPrinting)
                         .text(QStringLiteral("Булка"))
                         .maxLength(TextLength)
                         .fixedPitch());
  cbNumber = form.add(
      Field::list(QStringLiteral("cbNumber"), QStringLiteral("Исп. номер:"), {}, NumberKinds)
          .narrow());
  connect(cbNumber, &QComboBox::currentIndexChanged, this, &TfmReceipt::applyNumberRule);
  seNumber = form.add(Field::spin(QStringLiteral("seNumber"), QStringLiteral("Номер:")).value(1));
  edtBarcode = form.add(
      Field::edit(QStringLiteral("edtBarcode"), QStringLiteral("Штрихкод:"), PropertyId::BarCode)
          .text(QStringLiteral("0")));
  // Sent only by excisableOperation. Codes 16 to 19 in this list are the storno entries.
  cbOperationType =
      form.add(Field::list(QStringLiteral("cbOperationType"), QStringLiteral("Операция:"),
                           PropertyId::OperationType, operationTypes())
                   .narrow(true));
  seExciseCode = form.add(
      Field::spin(QStringLiteral("seExciseCode"), QStringLiteral("Акциз:"), PropertyId::ExciseCode)
          .value(1));
  // Filled only by closeCheckWithKPK, when that call succeeds.
  edtKPKStr = form.add(
      Field::output(QStringLiteral("edtKPKStr"), QStringLiteral("КПК:"), PropertyId::KPKStr));
  edtWareCode = form.add(Field::spin(QStringLiteral("edtWareCode"), QStringLiteral("Код товара:"),
                                     PropertyId::WareCode)
                             .value(1));
  cbUseWareCode = form.add(Field::check(
      QStringLiteral("cbUseWareCode"), QStringLiteral("Исп. код товара"), PropertyId::UseWareCode));
  // The absolute discount and charge are sent only by closeCheckBel.
  edtDiscountValue =
      form.add(Field::amount(QStringLiteral("edtDiscountValue"),
                             QStringLiteral("Абс. скидка (Бел.):"), PropertyId::DiscountValue)
                   .text(QStringLiteral("0"))
                   .maxLength(LongAmountLength));
  edtChargeValue =
      form.add(Field::amount(QStringLiteral("edtChargeValue"),
                             QStringLiteral("Абс. надбавка (Бел.):"), PropertyId::ChargeValue)
                   .text(QStringLiteral("0"))
                   .maxLength(LongAmountLength));
}

void TfmReceipt::createButtons(PageForm& form) {
  form.buttonColumns(2);
  // Item buttons call registerItem with their driver method, so each of them sends the same item
  // fields first.
  const auto item = [this](DriverMethod method) {
    return Button::action(QString(), QString(), {method}, [this, method] { registerItem(method); });
  };
  // The other action buttons call a member handler that does its own sending before the one driver
  // method.
  const auto own = [this](DriverMethod method, void (TfmReceipt::*action)()) {
    return Button::action(QString(), QString(), {method}, [this, action] { (this->*action)(); });
  };
  // The button's object name and UTF-8 caption are filled in here, after it was built with empty
  // ones.
  const auto named = [](ButtonDeclaration button, const char* name, const char* caption) {
    button.name = QLatin1String(name);
    button.caption = QString::fromUtf8(caption);
    return button;
  };
  // The array order is the button order across the two button columns. The Button::call entries
  // run their driver method without sending any fields.
  const ButtonDeclaration buttons[] = {
      named(item(&TFerox::Sale), "btnSale", "Продажа"),
      named(item(&TFerox::Buy), "btnBuy", "Покупка"),
      named(item(&TFerox::ReturnSale), "btnReturnSale", "Возврат продажи"),
      named(item(&TFerox::ReturnBuy), "btnReturnBuy", "Возврат покупки"),
      named(item(&TFerox::Storno), "btnStorno", "Сторно"),
      named(item(&TFerox::SaleEx), "btnSaleEx", "Продажа (Точно)"),
      named(item(&TFerox::Charge), "btnCharge", "Надбавка"),
      named(item(&TFerox::StornoCharge), "btnStornoCharge", "Сторно надбавки"),
      named(item(&TFerox::Discount), "btnDiscount", "Скидка"),
      named(item(&TFerox::StornoDiscount), "btnStornoDiscount", "Сторно скидки"),
      named(own(&TFerox::CheckSubTotal, &TfmReceipt::checkSubTotal), "btnCheckSubTotal",
            "Подытог чека"),
      named(own(&TFerox::CashIncome, &TfmReceipt::cashIn), "btnCashInCome", "Внесение"),
      named(own(&TFerox::CashOutcome, &TfmReceipt::cashOut), "btnCashOutCome", "Выплата"),
      named(own(&TFerox::OpenCheck, &TfmReceipt::openCheck), "btnOpenCheck", "Открыть чек"),
      named(own(&TFerox::CloseCheck, &TfmReceipt::closeCheck), "btnCloseCheck", "Закрыть чек"),
      named(own(&TFerox::CloseCheckWithKPK, &TfmReceipt::closeCheckWithKPK), "btnCloseCheckKPK",
            "Закр. чека c КПК"),
      named(own(&TFerox::CloseCheckEx, &TfmReceipt::closeCheckEx), "btnCloseCheckEx",
            "Закрыть чек расш."),
      named(own(&TFerox::CloseCheckBel, &TfmReceipt::closeCheckBel), "btnCloseCheckBel",
            "Закрыть чек Бел."),
      named(Button::call({}, {}, &TFerox::RepeatDocument), "btnRepeatDocument",
            "Печать копии чека"),
      named(own(&TFerox::CancelCheck, &TfmReceipt::cancelCheck), "btnCancelCheck", "Аннулировать"),
      named(own(&TFerox::SysAdminCancelCheck, &TfmReceipt::sysAdminCancelCheck),
            "btnSysAdminCancelCheck", "Адм. отмена чека"),
      named(Button::call({}, {}, &TFerox::Beep), "btnBeep", "Гудок"),
      named(own(&TFerox::ExcisableOperation, &TfmReceipt::excisableOperation), "btnExciseOperation",
            "Подакцизн. операция"),
      named(Button::call({}, {}, &TFerox::ContinuePrint), "btnContinuePrint", "Продолжить печать"),
  };
  for (const ButtonDeclaration& button : buttons) form.add(button);
  // Only opens the dialog: nothing reaches the driver, so it is not an action.
  form.add(Button::local(QStringLiteral("btnSummEx"), QStringLiteral("Сумма5 – Сумма16..."), {},
                         [this] { showExtraPayments(); }));

  // Buttons are looked up by object name after they exist, in CorrectionCaptions order, so index i
  // of FCorrectionButtons and index i of the table refer to the same button.
  for (std::size_t i = 0; i < std::size(CorrectionCaptions); ++i)
    FCorrectionButtons[i] = findChild<QPushButton*>(QLatin1String(CorrectionCaptions[i].button));
}

// Sets all four captions at once, passing each chosen text through PageTexts::translate.
void TfmReceipt::showCaptions(bool correction) {
  for (std::size_t i = 0; i < std::size(CorrectionCaptions); ++i) {
    const CaptionPair& pair = CorrectionCaptions[i];
    FCorrectionButtons[i]->setText(
        PageTexts::translate(QString::fromUtf8(correction ? pair.correction : pair.usual)));
  }
}

// Any kind other than "без номера" enables the number.
void TfmReceipt::applyNumberRule() { seNumber->setEnabled(cbNumber->currentIndex() != 0); }

void TfmReceipt::UpdatePage() {
  // A restored selection arrives without a change signal.
  applyNumberRule();
  // With no driver or with model index 0, the captions are left as they are. A nonzero result from
  // reading the parameter leaves them as well.
  if (!DriverExists() || Driver().ModelIndex() == 0) return;
  Driver().setModelParamNumber(CorrectionModelParam);
  if (Driver().ReadModelParamValue() != 0) return;
  // The value picks the caption set: 3, of any kind, gives the correction captions, and anything
  // else gives the usual ones.
  showCaptions(isCorrectionValue(Driver().ModelParamValue()));
}

// The quantity text is checked first. The order sent is Summ1, price, quantity, department, the
// four taxes, the ware code flag and code, and then the name after Connect.
void TfmReceipt::setItemParameters() {
  CheckIntStr(edtQuantity->text(), QStringLiteral("Количество"));
  field_binding::send({edtSumm[0], edtPrice, edtQuantity, seDepartment});
  setTaxes();
  field_binding::send({cbUseWareCode, edtWareCode});
  // A failed connection shows in the item call's own result.
  Driver().Connect();
  field_binding::send({edtName});
}

// Sends the item fields, then calls the button's driver method through its member pointer.
void TfmReceipt::registerItem(DriverMethod method) {
  setItemParameters();
  (Driver().*method)();
}

void TfmReceipt::setTaxes() { field_binding::send(cbTax); }

void TfmReceipt::setPaymentSums() { field_binding::send(edtSumm); }

// Checks the four payment texts and the discount text before a closing sends them.
void TfmReceipt::checkClosingFields() {
  for (int i = 0; i < PaymentFields; ++i) CheckIntStr(edtSumm[i]->text(), summCaption(i + 1));
  CheckIntStr(edtDiscountOnCheck->text(), QString::fromUtf8(ClosingDiscountField));
}

void TfmReceipt::checkSubTotal() { showOnSuccess(Driver().CheckSubTotal(), *edtCheckSubTotal); }

// Cash income and outcome send only the first sum, after checking it.
void TfmReceipt::setCashSumm() {
  CheckIntStr(edtSumm[0]->text(), summCaption(1));
  field_binding::send({edtSumm[0]});
}

void TfmReceipt::cashIn() {
  setCashSumm();
  Driver().CashIncome();
}

void TfmReceipt::cashOut() {
  setCashSumm();
  Driver().CashOutcome();
}

// Opening a receipt sends only the receipt type.
void TfmReceipt::openCheck() {
  field_binding::send({cbCheckType});
  Driver().OpenCheck();
}

// Only the discount text is checked here. Then the payments, taxes, discount and printed string
// are sent, in that order.
void TfmReceipt::setClosingProperties() {
  CheckIntStr(edtDiscountOnCheck->text(), QString::fromUtf8(ClosingDiscountField));
  setPaymentSums();
  setTaxes();
  field_binding::send({edtDiscountOnCheck, edtStringForPrint});
}

void TfmReceipt::closeCheck() {
  setClosingProperties();
  showOnSuccess(Driver().CloseCheck(), *edtChange);
}

void TfmReceipt::closeCheckWithKPK() {
  setClosingProperties();
  // One result serves both outputs, so the change and the KPK string are shown or cleared
  // together.
  const std::int32_t result = Driver().CloseCheckWithKPK();
  showOnSuccess(result, *edtChange);
  showOnSuccess(result, *edtKPKStr);
}

// Sums 5 to 16 are the ones confirmed in the extra payments dialog.
void TfmReceipt::closeCheckEx() {
  // Fetched first: when the dialog does not exist, the FeroxError is thrown before any text is
  // checked or sent.
  const TfmExPayments2& payments = extraPayments();
  checkClosingFields();
  setPaymentSums();
  // Sums 5 to 16 are sent after sums 1 to 4 and before the taxes.
  sendExtraPayments(payments);
  setTaxes();
  field_binding::send({edtDiscountOnCheck, edtStringForPrint});
  showOnSuccess(Driver().CloseCheckEx(), *edtChange);
}

void TfmReceipt::closeCheckBel() {
  // This close sends neither tax groups nor a text.
  checkClosingFields();
  setPaymentSums();
  // The absolute discount and charge are sent together with the percent discount.
  field_binding::send({edtDiscountValue, edtChargeValue, edtDiscountOnCheck});
  showOnSuccess(Driver().CloseCheckBel(), *edtChange);
}

void TfmReceipt::cancelCheck() {
  // The first string of the operation block is reset to 0 after cancelling, whatever the cancel
  // call returned.
  Driver().CancelCheck();
  Driver().setOperationBlockFirstString(0);
}

void TfmReceipt::sysAdminCancelCheck() {
  Driver().SysAdminCancelCheck();
  Driver().setOperationBlockFirstString(0);
}

void TfmReceipt::excisableOperation() {
  // Quantity is not part of an excise operation.
  CheckIntStr(edtPrice->text(), QStringLiteral("Цена"));
  // The operation type, excise code, department and price go first, then the taxes, the printed
  // string and the barcode.
  field_binding::send({cbOperationType, seExciseCode, seDepartment, edtPrice});
  setTaxes();
  field_binding::send({edtStringForPrint, edtBarcode});
  Driver().ExcisableOperation();
}

// Throws FeroxError when TfmExPayments2::Current() gives no dialog.
TfmExPayments2& TfmReceipt::extraPayments() {
  TfmExPayments2* payments = TfmExPayments2::Current();
  if (!payments) throw FeroxError(QStringLiteral("Окно дополнительных сумм оплаты не создано"));
  return *payments;
}

void TfmReceipt::showExtraPayments() {
  // exec runs the dialog modally. Any error thrown, such as the one for a missing dialog, is
  // handled by ErrorReporter::guard for this page.
  ErrorReporter::guard(this, [] { extraPayments().exec(); });
}
