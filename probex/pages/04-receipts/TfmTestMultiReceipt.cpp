#include "TfmTestMultiReceipt.h"

#include "BusyRetry.h"
#include "DriverErrors.h"
#include "FieldChecks.h"
#include "FieldReaders.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

namespace {

constexpr int ModeReceiptOpen = 8;
constexpr int TaxRatesTable = 5;
constexpr int TaxNameField = 2;
constexpr int TaxCount = 6;
constexpr int RandomReceiptsMax = 100;
constexpr int RandomItemsMax = 20;

using SumSetter = void (TFerox::*)(const Currency&);
// The payment sums by number, 1 to 20.
constexpr SumSetter paymentSums[] = {
    &TFerox::setSumm1,  &TFerox::setSumm2,  &TFerox::setSumm3,  &TFerox::setSumm4,
    &TFerox::setSumm5,  &TFerox::setSumm6,  &TFerox::setSumm7,  &TFerox::setSumm8,
    &TFerox::setSumm9,  &TFerox::setSumm10, &TFerox::setSumm11, &TFerox::setSumm12,
    &TFerox::setSumm13, &TFerox::setSumm14, &TFerox::setSumm15, &TFerox::setSumm16,
    &TFerox::setSumm17, &TFerox::setSumm18, &TFerox::setSumm19, &TFerox::setSumm20,
};
constexpr SumSetter taxValues[] = {
    &TFerox::setTaxValue1, &TFerox::setTaxValue2,  &TFerox::setTaxValue3, &TFerox::setTaxValue4,
    &TFerox::setTaxValue5, &TFerox::setTaxValue6,  &TFerox::setTaxValue7, &TFerox::setTaxValue8,
    &TFerox::setTaxValue9, &TFerox::setTaxValue10,
};

const QStringList ApplyTypes{QStringLiteral("Точное значение"),
                             QStringLiteral("Случайное значение"), QStringLiteral("Перебирать до")};

QStringList numbered(int count, const std::function<QString(int)>& text) {
  QStringList entries;
  for (int n = 1; n <= count; ++n) entries << text(n);
  return entries;
}

std::vector<ListEntry> codedEntries(const QStringList& texts, int firstCode = 1) {
  std::vector<ListEntry> entries;
  for (int i = 0; i < texts.size(); ++i) entries.push_back({texts[i], firstCode + i});
  return entries;
}

// The tax systems' bits, "ОСН" at bit 0.
const QStringList TaxSystems{
    QStringLiteral("ОСН"),  QStringLiteral("УСН доход"), QStringLiteral("УСН доход - расход"),
    QStringLiteral("ЕНВД"), QStringLiteral("ЕСХН"),      QStringLiteral("Патент")};

void retryWhileBusy(std::int32_t (TFerox::*method)()) {
  TPage::Check(callWhileBusy([method] { return (Driver().*method)(); }));
}

}  // namespace

TfmTestMultiReceipt::TfmTestMultiReceipt(QWidget* parent)
    : TPage(parent), FRandom(std::random_device{}()) {
  addParameterFields();
}

void TfmTestMultiReceipt::addParameterFields() {
  PageForm form(*this, PageForm::Scrolling::Vertical);
  form.add(Field::list(
      QStringLiteral("cbReceiptType"), QStringLiteral("Тип чека:"), PropertyId::CheckType,
      codedEntries({QStringLiteral("приход"), QStringLiteral("возврат прихода"),
                    QStringLiteral("расход"), QStringLiteral("возврат расхода")})));
  addApplyList(form, QStringLiteral("cbReceipTypeApplyType"));
  form.add(
      Field::list(QStringLiteral("cbDepartment"), QStringLiteral("Отдел:"), PropertyId::Department,
                  codedEntries(numbered(16, [](int n) { return QString::number(n - 1); }), 0)));
  addApplyList(form, QStringLiteral("cbDepartmentApplyType"));
  form.add(Field::edit(QStringLiteral("edtQuantity"), QStringLiteral("Количество:"),
                       PropertyId::Quantity)
               .text(QStringLiteral("1")));
  form.add(
      Field::check(QStringLiteral("chbRandomQuantity"), QStringLiteral("Случайное количество")));
  form.add(Field::amount(QStringLiteral("edtPrice"), QStringLiteral("Цена:"), PropertyId::Price)
               .text(QStringLiteral("100")));
  form.add(Field::check(QStringLiteral("chbRandomPrice"), QStringLiteral("Случайная цена")));
  form.add(Field::spin(QStringLiteral("seOperationCount"), QStringLiteral("Операций в чеке:"))
               .range(1, 10000)
               .value(1));
  form.add(Field::check(QStringLiteral("chbRandomOperationCount"),
                        QStringLiteral("Случайное количество операций")));
  form.add(Field::spin(QStringLiteral("seReceiptCount"), QStringLiteral("Количество чеков:"))
               .range(1, 1000000)
               .value(1));
  form.add(Field::check(QStringLiteral("chbRandomReceiptCount"),
                        QStringLiteral("Случайное количество чеков")));
  form.add(Field::check(QStringLiteral("chbCloseDay"), QStringLiteral("Закрывать смену")));
  form.add(Field::spin(QStringLiteral("seDayCount"), QStringLiteral("Количество смен:"))
               .range(1, 100000)
               .value(1));
  form.add(Field::check(QStringLiteral("chbUnlimitedDayCount"),
                        QStringLiteral("Бесконечное количество смен")));
  form.column();
  const QStringList payments = numbered(16, [](int n) {
    if (n == 1) return QStringLiteral("1 - наличные");
    if (n == 2) return QStringLiteral("2 - безналичные");
    if (n == 14) return QStringLiteral("14 - аванс");
    if (n == 15) return QStringLiteral("15 - кредит");
    if (n == 16) return QStringLiteral("16 - встречн. предост.");
    return QStringLiteral("%1 - иной тип оплаты").arg(n);
  });
  form.add(Field::list(QStringLiteral("cbPaymentType"), QStringLiteral("Тип оплаты:"), {},
                       codedEntries(payments)));
  addApplyList(form, QStringLiteral("cbPaymentApplyType"));
  std::vector<ListEntry> systems;
  for (int bit = 0; bit < TaxSystems.size(); ++bit) systems.push_back({TaxSystems[bit], 1 << bit});
  form.add(
      Field::list(QStringLiteral("cbSNO"), QStringLiteral("СНО:"), PropertyId::TaxType, systems));
  addApplyList(form, QStringLiteral("cbSNOApplyType"));
  form.add(Field::edit(QStringLiteral("edtPositionName"), QStringLiteral("Наименов. позиции:"),
                       PropertyId::StringForPrinting)
               .text(QStringLiteral("Товар"))
               .maxLength(128));
  form.add(Field::check(QStringLiteral("chbPositionAddNumber"), QStringLiteral("Добавить номер"))
               .checked());
  form.add(Field::list(QStringLiteral("cbTax"), QStringLiteral("НДС:"), PropertyId::Tax1,
                       codedEntries({QStringLiteral("НДС 20%"), QStringLiteral("НДС 10%"),
                                     QStringLiteral("НДС 20/120"), QStringLiteral("НДС 10/110"),
                                     QStringLiteral("НДС 0%"), QStringLiteral("БЕЗ НДС")})));
  addApplyList(form, QStringLiteral("cbTaxApplyType"));
  form.add(Field::list(
      QStringLiteral("cbItemType"), QStringLiteral("Способ. расч.:"), PropertyId::PaymentTypeSign,
      codedEntries({QStringLiteral("1. Предоплата 100%"), QStringLiteral("2. Предоплата"),
                    QStringLiteral("3. Аванс"), QStringLiteral("4. Полный расчет"),
                    QStringLiteral("5. Частичный расчет и кредит"),
                    QStringLiteral("6. Передача в кредит"), QStringLiteral("7. Оплата кредита")})));
  addApplyList(form, QStringLiteral("cbItemTypeApplyType"));
  std::vector<ListEntry> subjects;
  for (const ItemSubject& subject : itemSubjects())
    subjects.push_back(
        {QStringLiteral("%1. %2").arg(subject.code).arg(QString::fromUtf8(subject.text)),
         subject.code});
  form.add(Field::list(QStringLiteral("cbItemSign"), QStringLiteral("Предм. расч.:"),
                       PropertyId::PaymentItemSign, subjects));
  addApplyList(form, QStringLiteral("cbItemSignApplyType"));
  form.add(Field::check(QStringLiteral("chbRequestDocument"),
                        QStringLiteral("Запрашивать док. и статус обмена")));
  form.column();
  edtDayCount =
      form.add(Field::output(QStringLiteral("edtDayCount"), QStringLiteral("Смен выполнено:")));
  edtRecCount =
      form.add(Field::output(QStringLiteral("edtRecCount"), QStringLiteral("Чеков выполнено:")));
  edtTimeLeft = form.add(Field::output(QStringLiteral("edtTimeLeft"), QStringLiteral("Прошло:")));
  form.buttonColumns(1);
  btnStart =
      form.add(Button::local(QStringLiteral("btnStart"), QStringLiteral("Начать"),
                             QStringLiteral("FNOperation, FNCloseCheckEx"), [this] { start(); }));
  btnStop = FStep.addStopButton(form, QStringLiteral("btnStop"), QStringLiteral("Прервать"));
  for (QComboBox* combo : findChildren<QComboBox*>())
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { updateEnabled(); });
  for (QCheckBox* check : findChildren<QCheckBox*>())
    connect(check, &QCheckBox::toggled, this, [this] { updateEnabled(); });
  updateEnabled();
}

void TfmTestMultiReceipt::addApplyList(PageForm& form, const QString& name) {
  form.add(Field::list(name, QStringLiteral("Применение:"), {}, ApplyTypes));
}

QComboBox* TfmTestMultiReceipt::list(const char* name) const {
  return findChild<QComboBox*>(QString::fromLatin1(name));
}

QCheckBox* TfmTestMultiReceipt::box(const char* name) const {
  return findChild<QCheckBox*>(QString::fromLatin1(name));
}

void TfmTestMultiReceipt::showEvent(QShowEvent* event) {
  TPage::showEvent(event);
  updateEnabled();
}

// A value is not chosen while it is drawn at random; the shift count counts only when
// shifts close and are not endless.
void TfmTestMultiReceipt::updateEnabled() {
  const struct {
    const char* value;
    const char* applyType;
  } lists[] = {
      {"cbReceiptType", "cbReceipTypeApplyType"},
      {"cbDepartment", "cbDepartmentApplyType"},
      {"cbPaymentType", "cbPaymentApplyType"},
      {"cbSNO", "cbSNOApplyType"},
      {"cbTax", "cbTaxApplyType"},
      {"cbItemType", "cbItemTypeApplyType"},
      {"cbItemSign", "cbItemSignApplyType"},
  };
  for (const auto& pair : lists) {
    QComboBox* value = list(pair.value);
    QComboBox* applyType = list(pair.applyType);
    if (value && applyType) value->setEnabled(applyType->currentIndex() != int(ApplyType::Random));
  }
  const struct {
    const char* value;
    const char* random;
  } fields[] = {
      {"edtQuantity", "chbRandomQuantity"},
      {"edtPrice", "chbRandomPrice"},
      {"seOperationCount", "chbRandomOperationCount"},
      {"seReceiptCount", "chbRandomReceiptCount"},
  };
  for (const auto& pair : fields) {
    QWidget* value = findChild<QWidget*>(QString::fromLatin1(pair.value));
    QCheckBox* random = box(pair.random);
    if (value && random) value->setEnabled(!random->isChecked());
  }
  QCheckBox* closeDay = box("chbCloseDay");
  QCheckBox* unlimited = box("chbUnlimitedDayCount");
  QWidget* dayCount = findChild<QWidget*>(QStringLiteral("seDayCount"));
  if (!closeDay || !unlimited || !dayCount) return;
  unlimited->setEnabled(closeDay->isChecked());
  dayCount->setEnabled(closeDay->isChecked() && !unlimited->isChecked());
}

// The tax list names the register's own rates, as its tax table holds them; a register
// that cannot tell keeps the names the list has.
void TfmTestMultiReceipt::UpdatePage() {
  if (!DriverExists()) return;
  QComboBox* taxes = list("cbTax");
  for (int row = 1; row <= TaxCount; ++row) {
    TDriver& driver = Driver();
    driver.setTableNumber(TaxRatesTable);
    driver.setRowNumber(row);
    driver.setFieldNumber(TaxNameField);
    if (driver.ReadTable() != 0) return;
    const QString name = driver.ValueOfFieldString().trimmed();
    if (!name.isEmpty()) taxes->setItemText(row - 1, name);
  }
}

TTestReceiptParams TfmTestMultiReceipt::readParams() const {
  const auto applyType = [this](const char* name) { return ApplyType(list(name)->currentIndex()); };
  const auto spin = [this](const char* name) {
    return findChild<QSpinBox*>(QString::fromLatin1(name))->value();
  };
  const auto edit = [this](const char* name) {
    return findChild<QLineEdit*>(QString::fromLatin1(name));
  };
  TTestReceiptParams params;
  params.ReceiptType = codeOf(*list("cbReceiptType"));
  params.Department = codeOf(*list("cbDepartment"));
  params.DepartmentApplyType = applyType("cbDepartmentApplyType");
  params.RandomQuantity = box("chbRandomQuantity")->isChecked();
  if (!params.RandomQuantity) params.Quantity = parseLocaleFloat(edit("edtQuantity")->text());
  params.RandomPrice = box("chbRandomPrice")->isChecked();
  if (!params.RandomPrice) params.Price = amountOf(*edit("edtPrice"));
  params.OperationCount = spin("seOperationCount");
  params.RandomOperationCount = box("chbRandomOperationCount")->isChecked();
  params.ReceiptCount = spin("seReceiptCount");
  params.RandomReceiptCount = box("chbRandomReceiptCount")->isChecked();
  params.CloseDay = box("chbCloseDay")->isChecked();
  params.DayCount = spin("seDayCount");
  params.UnlimitedDayCount = box("chbUnlimitedDayCount")->isChecked();
  params.PaymentApplyType = applyType("cbPaymentApplyType");
  params.PaymentType = codeOf(*list("cbPaymentType"));
  params.SNO = codeOf(*list("cbSNO"));
  params.SNOApplyType = applyType("cbSNOApplyType");
  params.PositionName = edit("edtPositionName")->text();
  params.PositionAddNumber = box("chbPositionAddNumber")->isChecked();
  params.Tax = codeOf(*list("cbTax"));
  params.TaxApplyType = applyType("cbTaxApplyType");
  params.ReceiptTypeApplyType = applyType("cbReceipTypeApplyType");
  params.ItemType = codeOf(*list("cbItemType"));
  params.ItemSign = codeOf(*list("cbItemSign"));
  params.ItemTypeApplyType = applyType("cbItemTypeApplyType");
  params.ItemSignApplyType = applyType("cbItemSignApplyType");
  return params;
}

double TfmTestMultiReceipt::uniform() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(FRandom);
}

void TfmTestMultiReceipt::stopIfAsked() const {
  if (FStep.stopped()) throw SilentAbort();
}

void TfmTestMultiReceipt::start() {
  FStep.run(*btnStop, [this] {
    FParams = readParams();
    FState = {0, 0, QDateTime::currentDateTime()};
    FRandom.seed(std::uint32_t(QDateTime::currentMSecsSinceEpoch()));
    UpdateState();
    runShifts();
  });
}

void TfmTestMultiReceipt::runShifts() {
  TDriver& driver = Driver();
  Check(driver.LockPort());
  const auto unlock = qScopeGuard([] { Driver().UnlockPort(); });
  Check(driver.GetECRStatus());
  if (driver.ECRMode() == ModeReceiptOpen) Check(driver.SysAdminCancelCheck());
  Check(driver.WaitForPrinting());
  if (box("chbRequestDocument")->isChecked()) {
    Check(driver.FNGetStatus());
    FDocumentNumber = std::uint32_t(driver.DocumentNumber());
  }
  const bool endless = FParams.CloseDay && FParams.UnlimitedDayCount;
  const int shifts = FParams.CloseDay ? FParams.DayCount : 1;
  while (endless || FState.DayCount < shifts) {
    stopIfAsked();
    runShift();
    ++FState.DayCount;
    UpdateState();
  }
}

void TfmTestMultiReceipt::runShift() {
  stopIfAsked();
  const int receipts = FParams.RandomReceiptCount
                           ? randomBetween([this] { return uniform(); }, 1, RandomReceiptsMax)
                           : FParams.ReceiptCount;
  for (int receipt = 1; receipt <= receipts; ++receipt) {
    const int type = applied(FParams.ReceiptTypeApplyType, FParams.ReceiptType, 1, 3, receipt,
                             [this] { return uniform(); });
    printReceipt(receipt, type);
    ++FState.RecCount;
    UpdateState();
    if (!FStep.processEvents()) throw SilentAbort();
  }
  if (FParams.CloseDay) retryWhileBusy(&TFerox::PrintReportWithCleaning);
  Check(Driver().WaitForPrinting());
}

void TfmTestMultiReceipt::printReceipt(int receipt, int type) {
  TDriver& driver = Driver();
  driver.setCheckType(classicCheckType(type));
  Check(driver.OpenCheck());
  const int items = FParams.RandomOperationCount
                        ? randomBetween([this] { return uniform(); }, 1, RandomItemsMax)
                        : FParams.OperationCount;
  for (int item = 1; item <= items; ++item) {
    stopIfAsked();
    registerItem(item, receipt, type);
    if (!FStep.processEvents()) throw SilentAbort();
  }
  driver.setStringForPrinting(QStringLiteral("Чек #%1 ").arg(receipt));
  retryWhileBusy(&TFerox::CheckSubTotal);
  pay(receipt, driver.Summ1());
  driver.setTax1(0);
  driver.setTax2(0);
  driver.setTax3(0);
  driver.setTax4(0);
  driver.setRoundingSumm(0);
  for (const SumSetter setter : taxValues) (driver.*setter)(Currency());
  driver.setDiscountOnCheck(0);
  const auto draw = [this] { return uniform(); };
  int system = FParams.SNO;
  if (FParams.SNOApplyType == ApplyType::Random) system = 1 << randomBetween(draw, 0, 4);
  if (FParams.SNOApplyType == ApplyType::Cycle)
    system = 1 << (GetCycleValue(receipt, list("cbSNO")->currentIndex() + 1) - 1);
  driver.setTaxType(system);
  retryWhileBusy(&TFerox::FNCloseCheckEx);
  if (box("chbRequestDocument")->isChecked()) {
    // The register numbers its documents; the run follows its count, not its own.
    FDocumentNumber = std::uint32_t(driver.DocumentNumber());
    driver.setDocumentNumber(std::int32_t(FDocumentNumber));
    Check(driver.FNFindDocument());
    Check(driver.FNGetInfoExchangeStatus());
  }
  Check(driver.WaitForPrinting());
}

void TfmTestMultiReceipt::pay(int receipt, Currency total) {
  TDriver& driver = Driver();
  for (const SumSetter setter : paymentSums) (driver.*setter)(Currency());
  const int sum = applied(FParams.PaymentApplyType, FParams.PaymentType, 1, 16, receipt,
                          [this] { return uniform(); });
  (driver.*paymentSums[std::clamp(sum, 1, 20) - 1])(total);
}

void TfmTestMultiReceipt::registerItem(int item, int receipt, int type) {
  TDriver& driver = Driver();
  const auto draw = [this] { return uniform(); };
  driver.setPrice(FParams.RandomPrice ? randomPrice(draw) : FParams.Price);
  driver.setQuantity(FParams.RandomQuantity ? randomQuantity(draw) : FParams.Quantity);
  driver.setDepartment(
      applied(FParams.DepartmentApplyType, FParams.Department, 0, 15, receipt, draw));
  driver.setTax1(applied(FParams.TaxApplyType, FParams.Tax, 1, TaxCount, receipt, draw));
  driver.setPaymentTypeSign(
      applied(FParams.ItemTypeApplyType, FParams.ItemType, 1, 7, receipt, draw));
  const auto& subjects = itemSubjects();
  const int chosen = list("cbItemSign")->currentIndex();
  int subject = FParams.ItemSign;
  if (FParams.ItemSignApplyType == ApplyType::Random)
    subject = subjects[std::size_t(randomBetween(draw, 0, int(subjects.size()) - 1))].code;
  if (FParams.ItemSignApplyType == ApplyType::Cycle)
    subject = subjects[std::size_t(GetCycleValue(receipt, chosen + 1) - 1)].code;
  driver.setPaymentItemSign(subject);
  driver.setTax2(0);
  driver.setTax3(0);
  driver.setTax4(0);
  driver.setSumm1(Currency());
  driver.setSumm2(Currency());
  driver.setBarCode(QString::number(randomBetween(draw, 0, 1234567889)));
  driver.setSumm1Enabled(false);
  driver.setTaxValueEnabled(false);
  driver.setCheckType(type);
  driver.setStringForPrinting(positionText(FParams, item));
  retryWhileBusy(&TFerox::FNOperation);
}

void TfmTestMultiReceipt::UpdateState() {
  edtDayCount->setText(QString::number(FState.DayCount));
  edtRecCount->setText(QString::number(FState.RecCount));
  const qint64 elapsed = FState.StartTime.msecsTo(QDateTime::currentDateTime());
  edtTimeLeft->setText(QTime(0, 0).addMSecs(int(elapsed)).toString(QStringLiteral("HH:mm:ss")));
}
