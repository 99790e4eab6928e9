/*
 * Builds the page for a receipt or correction receipt made through the storage's operations. The
 * constructor lays out bands and columns with PageForm, and binds each field to a driver property.
 * Each action button calls the driver through a lambda. Before each driver call,
 * field_binding::send pushes the chosen fields' values into the driver's properties. A receipt is
 * opened through openReceipt, which sets the check type first. Items go in through
 * setItemProperties and FNOperation. closeCheckEx closes the receipt with the page's sums, the
 * extended payments dialog's sums and the tax sums. Results are written to memResult, and most
 * actions call startReport on it first.
 */
#include "TfmFNOperation.h"

#include "ErrorReporter.h"
#include "ExtraPaymentsSending.h"
#include "FeroxError.h"
#include "FieldBinding.h"
#include "FieldChecks.h"
#include "FieldReaders.h"
#include "FnItemLists.h"
#include "NonClearableSums.h"
#include "NumberedText.h"
#include "PageForm.h"
#include "PaymentItemSigns.h"
#include "PaymentMethodSigns.h"
#include "ReportMemo.h"
#include "SettlementSigns.h"
#include "StorageFields.h"
#include "TDriver.h"
#include "TPages.h"
#include "TaxSystems.h"
#include "TfmExPayments.h"
#include "TfmFNAgent.h"
#include "VatRates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Turns coded items into list entries that keep each item's code and read its text as UTF-16, in
// the items' order.
std::vector<ListEntry> entriesOf(std::span<const CodedItem> items) {
  std::vector<ListEntry> entries;
  for (const CodedItem& item : items) entries.push_back({QString::fromUtf16(item.text), item.code});
  return entries;
}

// The sums the page itself holds; sums 3 to 13 come from the extended payments dialog.
struct PaymentField {
  const char* name;
  const char* label;
  PropertyId property;
};
// The order here is the order of paymentSums: index 0 is Summ1, 1 is Summ2, 2 to 4 are Summ14 to
// Summ16. closeCheckEx sends them by these indices.
const PaymentField PaymentFields[] = {
    {"edtSumm1", "Наличн.:", PropertyId::Summ1}, {"edtSumm2", "Безнал.:", PropertyId::Summ2},
    {"edtSumm14", "Аванс:", PropertyId::Summ14}, {"edtSumm15", "Кредит:", PropertyId::Summ15},
    {"edtSumm16", "ВП:", PropertyId::Summ16},
};

// The tax sums by rate, TaxValue1 for rate 1 and on in the order of the table of rates.
constexpr PropertyId TaxValues[] = {
    PropertyId::TaxValue1, PropertyId::TaxValue2,  PropertyId::TaxValue3, PropertyId::TaxValue4,
    PropertyId::TaxValue5, PropertyId::TaxValue6,  PropertyId::TaxValue7, PropertyId::TaxValue8,
    PropertyId::TaxValue9, PropertyId::TaxValue10,
};

// "1. НДС 22%" … "10.НДС 7/107", each entry sending its rate's code.
std::vector<ListEntry> numberedRates() {
  // One entry per rate, in the order vatRates() gives them, each carrying its rate code as a
  // 32-bit integer.
  std::vector<ListEntry> entries;
  for (const VatRate& rate : vatRates().entries())
    entries.push_back({numberedVatRateText(rate), std::int32_t(rate.code)});
  return entries;
}

// Seventeen captions, "0 отдел" through "16 отдел", in ascending order.
QStringList departments() {
  QStringList names;
  for (int department = 0; department <= 16; ++department)
    names << QStringLiteral("%1 отдел").arg(department);
  return names;
}

// Throws FeroxError when no extended payments dialog exists. The caller gets a reference only when
// one does.
TfmExPayments& extraPayments() {
  TfmExPayments* payments = TfmExPayments::Current();
  if (!payments) throw FeroxError(QStringLiteral("Окно дополнительных сумм оплаты не создано"));
  return *payments;
}

}  // namespace

TfmFNOperation::TfmFNOperation(QWidget* parent) : TPage(parent) {
  // Fields and buttons are placed in the order they are added. Each column() call starts a new
  // column in the current band.
  PageForm form(*this);
  form.band(QStringLiteral("Позиция"), QStringLiteral("gbItem"));
  edtName = form.add(Field::edit(QStringLiteral("edtName"), QStringLiteral("Наименов.:"),
                                 PropertyId::StringForPrinting)
                         .text(QStringLiteral("Товар"))
                         .maxLength(4096));
  edtPrice =
      form.add(Field::amount(QStringLiteral("edtPrice"), QStringLiteral("Цена:"), PropertyId::Price)
                   .text(QStringLiteral("100")));
  edtQuantity = form.add(
      Field::edit(QStringLiteral("edtQuantity"), QStringLiteral("Кол-во:"), PropertyId::Quantity)
          .text(QStringLiteral("1"))
          .maxLength(25));
  chkSumm1EnabledPosition =
      form.add(Field::check(QStringLiteral("chkSumm1EnabledPosition"), QStringLiteral("Сумма:"),
                            PropertyId::Summ1Enabled));
  edtSumm1Position = form.add(Field::amount(QStringLiteral("edtSumm1Position"),
                                            QStringLiteral("Сумма позиции:"), PropertyId::Summ1)
                                  .text(QStringLiteral("0")));
  form.column();
  chbTaxValue = form.add(Field::check(QStringLiteral("chbTaxValue"), QStringLiteral("Налог:"),
                                      PropertyId::TaxValueEnabled));
  edtTaxValue = form.add(Field::amount(QStringLiteral("edtTaxValue"),
                                       QStringLiteral("Налог позиции:"), PropertyId::TaxValue)
                             .text(QStringLiteral("0")));
  cbTax1 = form.add(Field::list(QStringLiteral("cbTax1"), QStringLiteral("Ставка налога:"),
                                PropertyId::Tax1, numberedRates()));
  // FNOperation takes the receipt's kind as its sign of settlement, the opening methods by
  // the older commands' number.
  cbCheckType = form.add(Field::list(QStringLiteral("cbCheckType"), QStringLiteral("Тип:"),
                                     PropertyId::CheckType, settlementSigns().items<ListEntry>()));
  cbDepartment = form.add(Field::list(QStringLiteral("cbDepartment"), QStringLiteral("Отдел:"),
                                      PropertyId::Department, departments()));
  form.column();
  cbPaymentTypeSign = form.add(
      Field::list(QStringLiteral("cbPaymentTypeSign"), QStringLiteral("Призн. способа расч.:"),
                  PropertyId::PaymentTypeSign, numberedItems<ListEntry>(paymentMethodSigns())));
  cbPaymentItemSign = form.add(
      Field::list(QStringLiteral("cbPaymentItemSign"), QStringLiteral("Призн. предм. расч.:"),
                  PropertyId::PaymentItemSign, numberedItems<ListEntry>(paymentItemSigns())));
  cbProductAssignedStatus = form.add(Field::list(
      QStringLiteral("cbProductAssignedStatus"), QStringLiteral("Присв. статус товара:"),
      PropertyId::ProductAssignedStatus, entriesOf(productAssignedStatuses())));
  cbMeasureUnit = form.add(Field::list(QStringLiteral("cbMeasureUnit"),
                                       QStringLiteral("Мера кол-ва (ФФД 1.2):"),
                                       PropertyId::MeasureUnit, entriesOf(measureUnits())));
  chkDivisionalQuantity = form.add(Field::check(QStringLiteral("chkDivisionalQuantity"),
                                                QStringLiteral("Дробное кол-во (ФФД 1.2):"),
                                                PropertyId::DivisionalQuantity));
  edtNumerator = form.add(Field::edit(QStringLiteral("edtNumerator"), QStringLiteral("Числитель:"),
                                      PropertyId::Numerator)
                              .text(QStringLiteral("1"))
                              .maxLength(25));
  edtDenominator = form.add(Field::edit(QStringLiteral("edtDenominator"),
                                        QStringLiteral("Знаменатель:"), PropertyId::Denominator)
                                .text(QStringLiteral("1"))
                                .maxLength(25));
  // The fraction's parts are limited to digit keys as typed; their maxLength of 25 still applies.
  acceptDigitKeysOnly(*edtNumerator);
  acceptDigitKeysOnly(*edtDenominator);
  form.column();
  form.buttonColumns(1);
  // Every opening button goes through openReceipt, so the check type from cbCheckType is always
  // set before the driver's opening method runs.
  form.add(Button::action(QStringLiteral("btnOpenCheck"), QStringLiteral("Открыть чек"),
                          {&TFerox::OpenCheck}, [this] { openReceipt(&TFerox::OpenCheck); }));
  form.add(Button::action(QStringLiteral("btnOpenCheckNDS20"),
                          QStringLiteral("Открыть чек с НДС 20"), {&TFerox::OpenCheckNDS20},
                          [this] { openReceipt(&TFerox::OpenCheckNDS20); }));
  form.add(Button::action(QStringLiteral("btnFNOpenCheckCorrection"),
                          QStringLiteral("Открыть чек коррекции"), {&TFerox::FNOpenCheckCorrection},
                          [this] { openReceipt(&TFerox::FNOpenCheckCorrection); }));
  form.add(Button::action(QStringLiteral("btnFNOpenCheckCorrectionNDS20"),
                          QStringLiteral("Открыть чек коррекции с НДС 20"),
                          {&TFerox::FNOpenCheckCorrectionNDS20},
                          [this] { openReceipt(&TFerox::FNOpenCheckCorrectionNDS20); }));
  form.add(Button::action(QStringLiteral("btnFNOperation"), QStringLiteral("Добавить позицию v2"),
                          {&TFerox::FNOperation}, [this] { addItem(); }));
  // Lists the two tag-sending methods beside FNOperation; the lambda sends the item and then the
  // agent page's tags.
  form.add(Button::action(
      QStringLiteral("btnFNOperationAgent"), QStringLiteral("Добавить позицию v2 + Агент*"),
      {&TFerox::FNOperation, &TFerox::FNSendTagOperation, &TFerox::FNSendSTLVTagOperation},
      [this] { addItemWithAgent(); }));
  form.add(Button::action(QStringLiteral("btnCheckSubTotal"), QStringLiteral("Подытог чека"),
                          {&TFerox::CheckSubTotal}, [this] { checkSubTotal(); }));

  form.band(QStringLiteral("Закрытие чека"), QStringLiteral("gbClose"));
  // Pushes one amount field per PaymentFields entry, so paymentSums ends with five fields in that
  // table's order, each starting at "0".
  for (const PaymentField& sum : PaymentFields)
    paymentSums.push_back(form.add(
        Field::amount(QString::fromLatin1(sum.name), QString::fromUtf8(sum.label), sum.property)
            .text(QStringLiteral("0"))));
  form.column();
  // A local button with no driver methods; it only opens the extended payments dialog.
  form.add(Button::local(QStringLiteral("btnExtraPayments"),
                         QStringLiteral("Расширен. типы оплат..."), {},
                         [this] { showExtraPayments(); }));
  edtRoundingSumm =
      form.add(Field::edit(QStringLiteral("edtRoundingSumm"),
                           QStringLiteral("Округление до рубля, коп.:"), PropertyId::RoundingSumm)
                   .text(QStringLiteral("0")));
  cbTaxSystem = form.add(Field::list(QStringLiteral("cbTaxSystem"), QStringLiteral("СНО:"),
                                     PropertyId::TaxType,
                                     taxSystems().items<ListEntry>(&CodeEntry::caption)));
  edtStringForPrint = form.add(Field::edit(QStringLiteral("edtStringForPrint"),
                                           QStringLiteral("Текст:"), PropertyId::StringForPrinting)
                                   .text(QStringLiteral("Строка для печати"))
                                   .maxLength(4096));
  // The tax sums in two columns of five; the switch for the last four rates under the second.
  for (int i = 0; i < 10; ++i) {
    // A column starts at i = 0 and i = 5, so rates 1 to 5 fill one column and rates 6 to 10 the
    // next. Each caption is the rate's text from vatRates().
    if (i % 5 == 0) form.column();
    taxValues.push_back(
        form.add(Field::amount(QStringLiteral("edtTaxValue%1").arg(i + 1),
                               vatRates().text(i + 1) + QStringLiteral(", сумма:"), TaxValues[i])
                     .text(QStringLiteral("0"))));
  }
  chkAddTaxes = form.add(Field::check(QStringLiteral("chkAddTaxes"),
                                      QStringLiteral("Передавать НДС: 5%, 7%, 5/105, 7/107  "),
                                      PropertyId::AddTaxesEnabled));
  // The result beside the closing fields; the receipt's own actions in one line under both.
  form.band(PageForm::Placement::Beside);
  // The report field sits beside the closing band, and the buttons added after band() run in one
  // line under both.
  memResult = form.add(Field::report(QStringLiteral("memResult"), QStringLiteral("Результат")));
  form.band();
  form.buttonColumns(0);
  form.add(Button::action(QStringLiteral("btnFNCloseCheckEx"),
                          QStringLiteral("Закрытие чека расширенное v2"), {&TFerox::FNCloseCheckEx},
                          [this] { closeCheckEx(); }));
  form.add(Button::action(QStringLiteral("btnCashIncome"), QStringLiteral("Внесение"),
                          {&TFerox::CashIncome}, [this] { cashOperation(&TFerox::CashIncome); }));
  form.add(Button::action(QStringLiteral("btnCashOutcome"), QStringLiteral("Выплата"),
                          {&TFerox::CashOutcome}, [this] { cashOperation(&TFerox::CashOutcome); }));
  form.add(Button::call(QStringLiteral("btnContinuePrint"), QStringLiteral("Продолжить печать"),
                        &TFerox::ContinuePrint));
  form.add(Button::call(QStringLiteral("btnRepeatDocument"),
                        QStringLiteral("Печать копии последнего документа"),
                        &TFerox::RepeatDocument));
  form.add(Button::action(QStringLiteral("btnSysAdminCancelCheck"),
                          QStringLiteral("Адм. отмена чека"), {&TFerox::SysAdminCancelCheck},
                          [this] { sysAdminCancelCheck(); }));
  form.add(Button::action(QStringLiteral("btnFNGetNonClearableSumm"),
                          QStringLiteral("Запрос необнуляемых сумм"),
                          {&TFerox::FNGetNonClearableSumm}, [this] { nonClearableSumm(); }));

  // The numerator and denominator follow the fraction checkbox's state. The two connections keep
  // the quantity and product status in step with their own controls.
  field_binding::enabledBy(*chkDivisionalQuantity, {edtNumerator, edtDenominator});
  connect(chkDivisionalQuantity, &QCheckBox::toggled, this, &TfmFNOperation::updateEnabledStates);
  connect(cbPaymentItemSign, &QComboBox::currentIndexChanged, this,
          &TfmFNOperation::updateEnabledStates);
  // Applies the enabled states once at construction, so the defaults match before any toggle or
  // index change.
  updateEnabledStates();
}

// Reapplies the same enabled states whenever the page is refreshed.
void TfmFNOperation::UpdatePage() { updateEnabledStates(); }

// The fraction takes the quantity's place; a status only goes with a marked product.
void TfmFNOperation::updateEnabledStates() {
  // The quantity is disabled while the fraction is checked, so only one of the two forms is
  // editable.
  edtQuantity->setEnabled(!chkDivisionalQuantity->isChecked());
  // The status combo is enabled only when the chosen item sign is a marked subject.
  // setItemProperties reads this enabled state to decide what it sends.
  cbProductAssignedStatus->setEnabled(isMarkedSubject(codeOf(*cbPaymentItemSign)));
}

void TfmFNOperation::openReceipt(DriverMethod method) {
  memResult->startReport();
  TDriver& driver = Driver();
  // The combo holds a settlement sign's code, which is looked up in the settlement signs table to
  // get the driver's check type. The check type is set before the opening method is called through
  // its member pointer.
  driver.setCheckType(settlementSigns().find(codeOf(*cbCheckType))->checkType);
  (driver.*method)();
}

// The quantity's length is checked under its own caption before any amount is read.
void TfmFNOperation::setItemProperties() {
  // The tax and sum switches and the check type go out first, and the quantity check follows them.
  field_binding::send({chbTaxValue, chkSumm1EnabledPosition, cbCheckType});
  CheckIntStr(edtQuantity->text(), QStringLiteral("Количество"));
  field_binding::send(
      {edtTaxValue, cbTax1, edtSumm1Position, cbPaymentTypeSign, cbPaymentItemSign});
  // When the status combo is disabled, because the item is not a marked subject, 0 is sent instead
  // of the combo's code.
  Driver().setProductAssignedStatus(
      cbProductAssignedStatus->isEnabled() ? codeOf(*cbProductAssignedStatus) : 0);
  // Price, quantity, name, measure and the fraction's parts go last, after the quantity check has
  // passed.
  field_binding::send({cbDepartment, edtPrice, edtQuantity, edtName, cbMeasureUnit,
                       chkDivisionalQuantity, edtNumerator, edtDenominator});
}

void TfmFNOperation::addItem() {
  memResult->startReport();
  setItemProperties();
  // The FNOperation result is not passed to Check here; only the report shows what the driver
  // returned.
  Driver().FNOperation();
}

// The agent page's item senders, in the order the tags are expected in the item.
void TfmFNOperation::addItemWithAgent() {
  memResult->startReport();
  // A page without an owner, or an owner without an agent page, throws before any item property is
  // sent.
  TfmFNAgent* agent = Owner() ? Owner()->PageByClass<TfmFNAgent>() : nullptr;
  if (!agent) throw FeroxError(QStringLiteral("Cannot find Agent page"));
  setItemProperties();
  // The item's result goes through Check before the agent page sends its four item tags.
  Check(Driver().FNOperation());
  agent->sendItemAgentSign();
  agent->sendItemAgentData();
  agent->sendItemSupplierInn();
  agent->sendItemSupplierData();
}

// The sums go out by their numbers: cash and cashless, the dialog's 3 to 13, then 14 to 16.
void TfmFNOperation::closeCheckEx() {
  memResult->startReport();
  // The dialog is fetched before any send, so a missing dialog throws with no property sent.
  const TfmExPayments& payments = extraPayments();
  field_binding::send({paymentSums[0], paymentSums[1]});
  sendExtraPayments(payments);
  field_binding::send({paymentSums[2], paymentSums[3], paymentSums[4]});
  field_binding::send(taxValues);
  field_binding::send({chkAddTaxes, edtRoundingSumm, cbTaxSystem, edtStringForPrint});
  TDriver& driver = Driver();
  // A nonzero result returns without the change, document number and fiscal sign lines.
  if (driver.FNCloseCheckEx() != 0) return;
  memResult->addLine(QStringLiteral("Сдача: ") + driver.AmountToStr(driver.Change()));
  // The document number and fiscal sign are cast to 32-bit unsigned values for the text.
  memResult->addLine(QStringLiteral("№ ФД : %1").arg(std::uint32_t(driver.DocumentNumber())));
  memResult->addLine(QStringLiteral("ФП   : %1").arg(std::uint32_t(driver.FiscalSign())));
}

void TfmFNOperation::checkSubTotal() {
  memResult->startReport();
  TDriver& driver = Driver();
  // The subtotal is read from Summ1 after the command and shown as an amount.
  Check(driver.CheckSubTotal());
  memResult->addLine(QStringLiteral("Подытог чека: ") + driver.AmountToStr(driver.Summ1()));
}

void TfmFNOperation::cashOperation(DriverMethod method) {
  // Unlike the other actions, this one does not start a new report. Only the first payment field,
  // the cash sum, is checked as an integer string and then sent before the cash method runs.
  CheckIntStr(paymentSums[0]->text(), QStringLiteral("Сумма 1"));
  field_binding::send({paymentSums[0]});
  (Driver().*method)();
}

void TfmFNOperation::sysAdminCancelCheck() {
  memResult->startReport();
  Driver().SysAdminCancelCheck();
  // After the cancel, OperationBlockFirstString is set back to 0.
  Driver().setOperationBlockFirstString(0);
}

void TfmFNOperation::nonClearableSumm() {
  memResult->startReport();
  TDriver& driver = Driver();
  driver.FNGetNonClearableSumm();
  // The four sums are read from Summ1 to Summ4 after the request and printed as "Сумма 1" to
  // "Сумма 4" with the non-clearable sums' own formatting.
  const Currency sums[] = {driver.Summ1(), driver.Summ2(), driver.Summ3(), driver.Summ4()};
  for (int i = 0; i < 4; ++i)
    memResult->addLine(
        QStringLiteral("Сумма %1: %2").arg(i + 1).arg(non_clearable::formatAmount(sums[i])));
}

void TfmFNOperation::showExtraPayments() {
  // The dialog is fetched and shown inside ErrorReporter::guard, which receives the FeroxError
  // raised when no dialog exists.
  ErrorReporter::guard(this, [] { extraPayments().exec(); });
}
