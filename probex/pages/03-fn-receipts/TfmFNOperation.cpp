#include "TfmFNOperation.h"

#include "ErrorReporter.h"
#include "FeroxError.h"
#include "FieldChecks.h"
#include "FieldReaders.h"
#include "FnItemLists.h"
#include "IntegerText.h"
#include "NonClearableSums.h"
#include "PageForm.h"
#include "ReportMemo.h"
#include "StorageFields.h"
#include "TDriver.h"
#include "TPages.h"
#include "TfmExPayments.h"
#include "TfmFNAgent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using CurrencySetter = void (TFerox::*)(const Currency&);

std::vector<ListEntry> entriesOf(std::span<const CodedItem> items) {
  std::vector<ListEntry> entries;
  for (const CodedItem& item : items) entries.push_back({QString::fromUtf16(item.text), item.code});
  return entries;
}

// The receipt kinds: FNOperation takes them as the sign of settlement (position + 1), the
// opening methods by the register's own numbering.
const QStringList CheckTypes = {QStringLiteral("Приход"), QStringLiteral("Возврат прихода"),
                                QStringLiteral("Расход"), QStringLiteral("Возврат расхода")};
constexpr int OpeningCheckTypes[] = {0, 2, 1, 3};

struct PaymentField {
  const char* name;
  const char* label;
  PropertyId property;
  CurrencySetter set;
};
const PaymentField PaymentFields[] = {
    {"edtSumm1", "Наличн.:", PropertyId::Summ1, &TFerox::setSumm1},
    {"edtSumm2", "Безнал.:", PropertyId::Summ2, &TFerox::setSumm2},
    {"edtSumm14", "Аванс:", PropertyId::Summ14, &TFerox::setSumm14},
    {"edtSumm15", "Кредит:", PropertyId::Summ15, &TFerox::setSumm15},
    {"edtSumm16", "ВП:", PropertyId::Summ16, &TFerox::setSumm16},
};

// Sums 3 to 13 come from the extended payments dialog.
const CurrencySetter ExtraSummSetters[] = {
    &TFerox::setSumm3, &TFerox::setSumm4,  &TFerox::setSumm5,  &TFerox::setSumm6,
    &TFerox::setSumm7, &TFerox::setSumm8,  &TFerox::setSumm9,  &TFerox::setSumm10,
    &TFerox::setSumm11, &TFerox::setSumm12, &TFerox::setSumm13,
};

struct TaxField {
  const char* label;
  PropertyId property;
  CurrencySetter set;
};
const TaxField TaxFields[] = {
    {"НДС 22%, сумма:", PropertyId::TaxValue1, &TFerox::setTaxValue1},
    {"НДС 10%, сумма:", PropertyId::TaxValue2, &TFerox::setTaxValue2},
    {"НДС 0%, сумма:", PropertyId::TaxValue3, &TFerox::setTaxValue3},
    {"БЕЗ НДС, сумма:", PropertyId::TaxValue4, &TFerox::setTaxValue4},
    {"НДС 22/122, сумма:", PropertyId::TaxValue5, &TFerox::setTaxValue5},
    {"НДС 10/110, сумма:", PropertyId::TaxValue6, &TFerox::setTaxValue6},
    {"НДС 5%, сумма:", PropertyId::TaxValue7, &TFerox::setTaxValue7},
    {"НДС 7%, сумма:", PropertyId::TaxValue8, &TFerox::setTaxValue8},
    {"НДС 5/105, сумма:", PropertyId::TaxValue9, &TFerox::setTaxValue9},
    {"НДС 7/107, сумма:", PropertyId::TaxValue10, &TFerox::setTaxValue10},
};

QStringList departments() {
  QStringList names;
  for (int department = 0; department <= 16; ++department)
    names << QStringLiteral("%1 отдел").arg(department);
  return names;
}

TfmExPayments& extraPayments() {
  TfmExPayments* payments = TfmExPayments::Current();
  if (!payments) throw FeroxError(QStringLiteral("Окно дополнительных сумм оплаты не создано"));
  return *payments;
}

}  // namespace

TfmFNOperation::TfmFNOperation(QWidget* parent) : TPage(parent) {
  PageForm form(*this, PageForm::Scrolling::Vertical);
  form.band(QStringLiteral("Позиция"), QStringLiteral("gbItem"));
  edtName = form.add(Field::edit(QStringLiteral("edtName"), QStringLiteral("Наименов.:"), PropertyId::StringForPrinting)
                         .text(QStringLiteral("Товар"))
                         .maxLength(4096));
  edtPrice = form.add(Field::amount(QStringLiteral("edtPrice"), QStringLiteral("Цена:"), PropertyId::Price)
                          .text(QStringLiteral("100")));
  edtQuantity = form.add(Field::edit(QStringLiteral("edtQuantity"), QStringLiteral("Кол-во:"), PropertyId::Quantity)
                             .text(QStringLiteral("1"))
                             .maxLength(25));
  chkSumm1EnabledPosition = form.add(
      Field::check(QStringLiteral("chkSumm1EnabledPosition"), QStringLiteral("Сумма:"), PropertyId::Summ1Enabled));
  edtSumm1Position = form.add(Field::amount(QStringLiteral("edtSumm1Position"), QStringLiteral("Сумма позиции:"),
                                            PropertyId::Summ1)
                                  .text(QStringLiteral("0")));
  form.column();
  chbTaxValue =
      form.add(Field::check(QStringLiteral("chbTaxValue"), QStringLiteral("Налог:"), PropertyId::TaxValueEnabled));
  edtTaxValue = form.add(Field::amount(QStringLiteral("edtTaxValue"), QStringLiteral("Налог позиции:"),
                                       PropertyId::TaxValue)
                             .text(QStringLiteral("0")));
  cbTax1 = form.add(Field::list(QStringLiteral("cbTax1"), QStringLiteral("Ставка налога:"), PropertyId::Tax1,
                                {{QStringLiteral("1. НДС 22%"), 1},
                                 {QStringLiteral("2. НДС 10%"), 2},
                                 {QStringLiteral("3. НДС 0%"), 3},
                                 {QStringLiteral("4. БЕЗ НДС"), 4},
                                 {QStringLiteral("5. НДС 22/122"), 5},
                                 {QStringLiteral("6. НДС 10/110"), 6},
                                 {QStringLiteral("7. НДС 5%"), 7},
                                 {QStringLiteral("8. НДС 7%"), 8},
                                 {QStringLiteral("9. НДС 5/105"), 9},
                                 {QStringLiteral("10.НДС 7/107"), 10}}));
  cbCheckType = form.add(Field::list(QStringLiteral("cbCheckType"), QStringLiteral("Тип:"), PropertyId::CheckType,
                                     {{CheckTypes[0], 1}, {CheckTypes[1], 2}, {CheckTypes[2], 3}, {CheckTypes[3], 4}}));
  cbDepartment = form.add(
      Field::list(QStringLiteral("cbDepartment"), QStringLiteral("Отдел:"), PropertyId::Department, departments()));
  form.column();
  cbPaymentTypeSign = form.add(Field::list(QStringLiteral("cbPaymentTypeSign"), QStringLiteral("Призн. способа расч.:"),
                                           PropertyId::PaymentTypeSign,
                                           {{QStringLiteral("1. Предоплата 100%"), 1},
                                            {QStringLiteral("2. Частичная предоплата"), 2},
                                            {QStringLiteral("3. Аванс"), 3},
                                            {QStringLiteral("4. Полный расчет"), 4},
                                            {QStringLiteral("5. Частичный расчет и кредит"), 5},
                                            {QStringLiteral("6. Передача в кредит"), 6},
                                            {QStringLiteral("7. Оплата кредита"), 7}}));
  cbPaymentItemSign = form.add(Field::list(QStringLiteral("cbPaymentItemSign"), QStringLiteral("Призн. предм. расч.:"),
                                           PropertyId::PaymentItemSign, entriesOf(paymentItemSigns())));
  cbProductAssignedStatus = form.add(Field::list(QStringLiteral("cbProductAssignedStatus"),
                                                 QStringLiteral("Присв. статус товара:"),
                                                 PropertyId::ProductAssignedStatus,
                                                 entriesOf(productAssignedStatuses())));
  cbMeasureUnit = form.add(Field::list(QStringLiteral("cbMeasureUnit"), QStringLiteral("Мера кол-ва (ФФД 1.2):"),
                                       PropertyId::MeasureUnit, entriesOf(measureUnits())));
  chkDivisionalQuantity = form.add(Field::check(QStringLiteral("chkDivisionalQuantity"),
                                                QStringLiteral("Дробное кол-во (ФФД 1.2):"),
                                                PropertyId::DivisionalQuantity));
  edtNumerator = form.add(Field::edit(QStringLiteral("edtNumerator"), QStringLiteral("Числитель:"), PropertyId::Numerator)
                              .text(QStringLiteral("1"))
                              .maxLength(25));
  edtDenominator = form.add(Field::edit(QStringLiteral("edtDenominator"), QStringLiteral("Знаменатель:"),
                                        PropertyId::Denominator)
                                .text(QStringLiteral("1"))
                                .maxLength(25));
  acceptDigitKeysOnly(*edtNumerator);
  acceptDigitKeysOnly(*edtDenominator);
  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnOpenCheck"), QStringLiteral("Открыть чек"), {&TFerox::OpenCheck},
                          [this] { openReceipt(&TFerox::OpenCheck); }));
  form.add(Button::action(QStringLiteral("btnOpenCheckNDS20"), QStringLiteral("Открыть чек с НДС 20"),
                          {&TFerox::OpenCheckNDS20}, [this] { openReceipt(&TFerox::OpenCheckNDS20); }));
  form.add(Button::action(QStringLiteral("btnFNOpenCheckCorrection"), QStringLiteral("Открыть чек коррекции"),
                          {&TFerox::FNOpenCheckCorrection}, [this] { openReceipt(&TFerox::FNOpenCheckCorrection); }));
  form.add(Button::action(QStringLiteral("btnFNOpenCheckCorrectionNDS20"),
                          QStringLiteral("Открыть чек коррекции с НДС 20"), {&TFerox::FNOpenCheckCorrectionNDS20},
                          [this] { openReceipt(&TFerox::FNOpenCheckCorrectionNDS20); }));
  form.add(Button::action(QStringLiteral("btnFNOperation"), QStringLiteral("Добавить позицию v2"),
                          {&TFerox::FNOperation}, [this] { addItem(); }));
  form.add(Button::action(QStringLiteral("btnFNOperationAgent"), QStringLiteral("Добавить позицию v2 + Агент*"),
                          {&TFerox::FNOperation, &TFerox::FNSendTagOperation, &TFerox::FNSendSTLVTagOperation},
                          [this] { addItemWithAgent(); }));
  form.add(Button::action(QStringLiteral("btnCheckSubTotal"), QStringLiteral("Подытог чека"), {&TFerox::CheckSubTotal},
                          [this] { checkSubTotal(); }));

  form.band(QStringLiteral("Закрытие чека"), QStringLiteral("gbClose"));
  for (const PaymentField& sum : PaymentFields)
    paymentSums.push_back(form.add(
        Field::amount(QString::fromLatin1(sum.name), QString::fromUtf8(sum.label), sum.property).text(QStringLiteral("0"))));
  form.column();
  form.add(Button::local(QStringLiteral("btnExtraPayments"), QStringLiteral("Расширен. типы оплат..."), {},
                         [this] { showExtraPayments(); }));
  edtRoundingSumm = form.add(Field::edit(QStringLiteral("edtRoundingSumm"), QStringLiteral("Округление до рубля, коп.:"),
                                         PropertyId::RoundingSumm)
                                 .text(QStringLiteral("0")));
  cbTaxSystem = form.add(Field::list(QStringLiteral("cbTaxSystem"), QStringLiteral("СНО:"), PropertyId::TaxType,
                                     {{QStringLiteral("ОСН"), 1},
                                      {QStringLiteral("УСНД"), 2},
                                      {QStringLiteral("УСНДМР"), 4},
                                      {QStringLiteral("ЕСХН"), 16},
                                      {QStringLiteral("ПСН"), 32}}));
  edtStringForPrint = form.add(Field::edit(QStringLiteral("edtStringForPrint"), QStringLiteral("Текст:"),
                                           PropertyId::StringForPrinting)
                                   .text(QStringLiteral("Строка для печати"))
                                   .maxLength(4096));
  // The tax sums in two columns of five; the switch for the last four rates under the second.
  for (int i = 0; i < 10; ++i) {
    if (i % 5 == 0) form.column();
    taxValues.push_back(form.add(Field::amount(QStringLiteral("edtTaxValue%1").arg(i + 1),
                                               QString::fromUtf8(TaxFields[i].label), TaxFields[i].property)
                                     .text(QStringLiteral("0"))));
  }
  chkAddTaxes = form.add(Field::check(QStringLiteral("chkAddTaxes"), QStringLiteral("Передавать НДС: 5%, 7%, 5/105, 7/107  "),
                                      PropertyId::AddTaxesEnabled));
  // The result beside the closing fields; the receipt's own actions in one line under both.
  form.band(PageForm::Placement::Beside);
  memResult = form.add(Field::report(QStringLiteral("memResult"), QStringLiteral("Результат")));
  form.band();
  form.buttonColumns(0);
  form.add(Button::action(QStringLiteral("btnFNCloseCheckEx"), QStringLiteral("Закрытие чека расширенное v2"),
                          {&TFerox::FNCloseCheckEx}, [this] { closeCheckEx(); }));
  form.add(Button::action(QStringLiteral("btnCashIncome"), QStringLiteral("Внесение"), {&TFerox::CashIncome},
                          [this] { cashOperation(&TFerox::CashIncome); }));
  form.add(Button::action(QStringLiteral("btnCashOutcome"), QStringLiteral("Выплата"), {&TFerox::CashOutcome},
                          [this] { cashOperation(&TFerox::CashOutcome); }));
  form.add(Button::call(QStringLiteral("btnContinuePrint"), QStringLiteral("Продолжить печать"), &TFerox::ContinuePrint));
  form.add(Button::call(QStringLiteral("btnRepeatDocument"), QStringLiteral("Печать копии последнего документа"),
                        &TFerox::RepeatDocument));
  form.add(Button::action(QStringLiteral("btnSysAdminCancelCheck"), QStringLiteral("Адм. отмена чека"),
                          {&TFerox::SysAdminCancelCheck}, [this] { sysAdminCancelCheck(); }));
  form.add(Button::action(QStringLiteral("btnFNGetNonClearableSumm"),
                          QStringLiteral("Запрос необнуляемых сумм"),
                          {&TFerox::FNGetNonClearableSumm}, [this] { nonClearableSumm(); }));

  connect(chkDivisionalQuantity, &QCheckBox::toggled, this, &TfmFNOperation::updateEnabledStates);
  connect(cbPaymentItemSign, &QComboBox::currentIndexChanged, this, &TfmFNOperation::updateEnabledStates);
  updateEnabledStates();
}

void TfmFNOperation::UpdatePage() { updateEnabledStates(); }

// The fraction takes the quantity's place; a status only goes with a marked product.
void TfmFNOperation::updateEnabledStates() {
  const bool fraction = chkDivisionalQuantity->isChecked();
  edtQuantity->setEnabled(!fraction);
  edtNumerator->setEnabled(fraction);
  edtDenominator->setEnabled(fraction);
  cbProductAssignedStatus->setEnabled(isMarkedSubject(codeOf(*cbPaymentItemSign)));
}

void TfmFNOperation::openReceipt(DriverMethod method) {
  memResult->startReport();
  TDriver& driver = Driver();
  driver.setCheckType(OpeningCheckTypes[qMax(0, cbCheckType->currentIndex())]);
  (driver.*method)();
}

void TfmFNOperation::setItemProperties() {
  TDriver& driver = Driver();
  driver.setTaxValueEnabled(chbTaxValue->isChecked());
  driver.setSumm1Enabled(chkSumm1EnabledPosition->isChecked());
  driver.setCheckType(codeOf(*cbCheckType));
  CheckIntStr(edtQuantity->text(), QStringLiteral("Количество"));
  driver.setTaxValue(amountOf(*edtTaxValue));
  driver.setTax1(codeOf(*cbTax1));
  driver.setSumm1(amountOf(*edtSumm1Position));
  driver.setPaymentTypeSign(codeOf(*cbPaymentTypeSign));
  driver.setPaymentItemSign(codeOf(*cbPaymentItemSign));
  driver.setProductAssignedStatus(cbProductAssignedStatus->isEnabled() ? codeOf(*cbProductAssignedStatus) : 0);
  driver.setDepartment(codeOf(*cbDepartment));
  driver.setPrice(amountOf(*edtPrice));
  driver.setQuantity(parseLocaleFloat(edtQuantity->text()));
  driver.setStringForPrinting(edtName->text());
  driver.setMeasureUnit(codeOf(*cbMeasureUnit));
  driver.setDivisionalQuantity(chkDivisionalQuantity->isChecked());
  driver.setNumerator(edtNumerator->text());
  driver.setDenominator(edtDenominator->text());
}

void TfmFNOperation::addItem() {
  memResult->startReport();
  setItemProperties();
  Driver().FNOperation();
}

// The agent page's item senders, in the order the tags are expected in the item.
void TfmFNOperation::addItemWithAgent() {
  memResult->startReport();
  TfmFNAgent* agent = Owner() ? Owner()->PageByClass<TfmFNAgent>() : nullptr;
  if (!agent) throw FeroxError(QStringLiteral("Cannot find Agent page"));
  setItemProperties();
  Check(Driver().FNOperation());
  agent->sendItemAgentSign();
  agent->sendItemAgentData();
  agent->sendItemSupplierInn();
  agent->sendItemSupplierData();
}

void TfmFNOperation::closeCheckEx() {
  memResult->startReport();
  const TfmExPayments& payments = extraPayments();
  std::vector<Currency> extra;
  for (int number = TfmExPayments::FirstSummNumber; number <= TfmExPayments::LastSummNumber; ++number)
    extra.push_back(payments.Summ(number));
  std::vector<Currency> sums;
  for (const QLineEdit* field : paymentSums) sums.push_back(amountOf(*field));
  std::vector<Currency> taxes;
  for (const QLineEdit* field : taxValues) taxes.push_back(amountOf(*field));
  const std::int32_t rounding = parseInteger(edtRoundingSumm->text());
  TDriver& driver = Driver();
  driver.setSumm1(sums[0]);
  driver.setSumm2(sums[1]);
  for (std::size_t i = 0; i < extra.size(); ++i) (driver.*ExtraSummSetters[i])(extra[i]);
  for (std::size_t i = 2; i < sums.size(); ++i) (driver.*PaymentFields[i].set)(sums[i]);
  for (std::size_t i = 0; i < taxes.size(); ++i) (driver.*TaxFields[i].set)(taxes[i]);
  driver.setAddTaxesEnabled(chkAddTaxes->isChecked());
  driver.setRoundingSumm(rounding);
  driver.setTaxType(codeOf(*cbTaxSystem));
  driver.setStringForPrinting(edtStringForPrint->text());
  if (driver.FNCloseCheckEx() != 0) return;
  memResult->addLine(QStringLiteral("Сдача: ") + driver.AmountToStr(driver.Change()));
  memResult->addLine(QStringLiteral("№ ФД : %1").arg(std::uint32_t(driver.DocumentNumber())));
  memResult->addLine(QStringLiteral("ФП   : %1").arg(std::uint32_t(driver.FiscalSign())));
}

void TfmFNOperation::checkSubTotal() {
  memResult->startReport();
  TDriver& driver = Driver();
  Check(driver.CheckSubTotal());
  memResult->addLine(QStringLiteral("Подытог чека: ") + driver.AmountToStr(driver.Summ1()));
}

void TfmFNOperation::cashOperation(DriverMethod method) {
  CheckIntStr(paymentSums[0]->text(), QStringLiteral("Сумма 1"));
  TDriver& driver = Driver();
  driver.setSumm1(amountOf(*paymentSums[0]));
  (driver.*method)();
}

void TfmFNOperation::sysAdminCancelCheck() {
  memResult->startReport();
  Driver().SysAdminCancelCheck();
  Driver().setOperationBlockFirstString(0);
}

void TfmFNOperation::nonClearableSumm() {
  memResult->startReport();
  TDriver& driver = Driver();
  driver.FNGetNonClearableSumm();
  const Currency sums[] = {driver.Summ1(), driver.Summ2(), driver.Summ3(), driver.Summ4()};
  for (int i = 0; i < 4; ++i)
    memResult->addLine(QStringLiteral("Сумма %1: %2").arg(i + 1).arg(non_clearable::formatAmount(sums[i])));
}

void TfmFNOperation::showExtraPayments() {
  ErrorReporter::guard(this, [] { extraPayments().exec(); });
}
