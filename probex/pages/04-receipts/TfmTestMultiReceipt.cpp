/*
 * Builds the multi-receipt test page, turns its fields into MultiReceiptSettings and hands them to
 * runMultiReceiptTest. Every combo box and check box is connected to updateEnabled, which greys
 * out values drawn at random and the shift count when it does not apply; it also runs after
 * construction and on each show. start reads the settings inside FStep.run, stamps FStartTime and
 * passes callbacks through which the run polls the stop request, lets events run and reports
 * progress, which showProgress writes into three output fields. Widgets are found again by object
 * name, so the names used in addParameterFields, updateEnabled and readSettings must stay the
 * same.
 */
#include "TfmTestMultiReceipt.h"

#include "ElapsedText.h"
#include "FieldBinding.h"
#include "FieldReaders.h"
#include "MultiReceiptRun.h"
#include "NumberedText.h"
#include "PageForm.h"
#include "PaymentItemSigns.h"
#include "PaymentMethodSigns.h"
#include "PropertyAccess.h"
#include "PropertyBag.h"
#include "SettlementSigns.h"
#include "TDriver.h"
#include "TaxSystems.h"
#include "VatRates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The captions' order is load-bearing: updateEnabled and readSettings cast a combo's current index
// straight to ApplyType, so each caption must sit at the index of the ApplyType value it stands
// for.
const QStringList ApplyTypes{QStringLiteral("Точное значение"),
                             QStringLiteral("Случайное значение"), QStringLiteral("Перебирать до")};

// Calls text with 1..count in turn; for count 3 and n → "x%1" the list is x1, x2, x3. A count
// below 1 gives an empty list.
QStringList numbered(int count, const std::function<QString(int)>& text) {
  QStringList entries;
  for (int n = 1; n <= count; ++n) entries << text(n);
  return entries;
}

// Codes count up from firstCode by position: texts {"a", "b"} with firstCode 0 give ("a", 0) and
// ("b", 1).
std::vector<ListEntry> codedEntries(const QStringList& texts, int firstCode = 1) {
  std::vector<ListEntry> entries;
  for (int i = 0; i < texts.size(); ++i) entries.push_back({texts[i], firstCode + i});
  return entries;
}

// The tax list offers the first six rates, those the register's tax groups hold.
CodeTable<VatRate> listedRates() {
  // QList::first(n) needs the rate table to hold at least MultiReceiptTaxCount entries.
  return CodeTable<VatRate>(vatRates().entries().first(MultiReceiptTaxCount));
}

}  // namespace

TfmTestMultiReceipt::TfmTestMultiReceipt(QWidget* parent) : TPage(parent) { addParameterFields(); }

// Fields given a PropertyId are the ones readSettings reads back through field_binding; those
// passed {} (the payment type and every apply list) are read straight from their widgets.
void TfmTestMultiReceipt::addParameterFields() {
  PageForm form(*this);
  form.add(Field::list(QStringLiteral("cbReceiptType"), QStringLiteral("Тип чека:"),
                       PropertyId::CheckType,
                       settlementSigns().items<ListEntry>(&SettlementSign::caption)));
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
  QCheckBox* closeDay =
      form.add(Field::check(QStringLiteral("chbCloseDay"), QStringLiteral("Закрывать смену")));
  form.add(Field::spin(QStringLiteral("seDayCount"), QStringLiteral("Количество смен:"))
               .range(1, 100000)
               .value(1));
  QCheckBox* unlimited = form.add(Field::check(QStringLiteral("chbUnlimitedDayCount"),
                                               QStringLiteral("Бесконечное количество смен")));
  // The shift-count spin box is not bound here; it depends on both boxes, so updateEnabled sets
  // it.
  field_binding::enabledBy(*closeDay, {unlimited});
  form.column();
  // Codes run 1..16 in caption order; codes 1, 2, 14, 15 and 16 get their own captions, and any
  // other n, say 3, reads "3 - иной тип оплаты".
  const QStringList payments = numbered(16, [](int n) {
    if (n == 1) return QStringLiteral("1 - наличные");
    if (n == 2) return QStringLiteral("2 - безналичные");
    if (n == 14) return QStringLiteral("14 - аванс");
    if (n == 15) return QStringLiteral("15 - кредит");
    if (n == 16) return QStringLiteral("16 - встречн. предост.");
    return QStringLiteral("%1 - иной тип оплаты").arg(n);
  });
  // Without a property, this list is read in readSettings by its selected entry's code.
  form.add(Field::list(QStringLiteral("cbPaymentType"), QStringLiteral("Тип оплаты:"), {},
                       codedEntries(payments)));
  addApplyList(form, QStringLiteral("cbPaymentApplyType"));
  form.add(Field::list(QStringLiteral("cbSNO"), QStringLiteral("СНО:"), PropertyId::TaxType,
                       taxSystems().items<ListEntry>()));
  addApplyList(form, QStringLiteral("cbSNOApplyType"));
  form.add(Field::edit(QStringLiteral("edtPositionName"), QStringLiteral("Наименов. позиции:"),
                       PropertyId::StringForPrinting)
               .text(QStringLiteral("Товар"))
               .maxLength(128));
  form.add(Field::check(QStringLiteral("chbPositionAddNumber"), QStringLiteral("Добавить номер"))
               .checked());
  form.add(Field::list(QStringLiteral("cbTax"), QStringLiteral("НДС:"), PropertyId::Tax1,
                       listedRates().items<ListEntry>()));
  addApplyList(form, QStringLiteral("cbTaxApplyType"));
  form.add(Field::list(QStringLiteral("cbItemType"), QStringLiteral("Способ. расч.:"),
                       PropertyId::PaymentTypeSign,
                       numberedItems<ListEntry>(paymentMethodSigns())));
  addApplyList(form, QStringLiteral("cbItemTypeApplyType"));
  form.add(Field::list(QStringLiteral("cbItemSign"), QStringLiteral("Предм. расч.:"),
                       PropertyId::PaymentItemSign,
                       numberedItems<ListEntry>(paymentItemSigns(), &CodeEntry::caption)));
  addApplyList(form, QStringLiteral("cbItemSignApplyType"));
  form.add(Field::check(QStringLiteral("chbRequestDocument"),
                        QStringLiteral("Запрашивать док. и статус обмена")));
  form.column();
  // The output fields are kept as members so showProgress writes to them without a lookup.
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
  // Runs after every field exists, so the apply lists and all random, close-shift and unlimited
  // boxes are connected and any change refreshes the enabled states.
  for (QComboBox* combo : findChildren<QComboBox*>())
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { updateEnabled(); });
  for (QCheckBox* check : findChildren<QCheckBox*>())
    connect(check, &QCheckBox::toggled, this, [this] { updateEnabled(); });
  // Brings the initial enabled states in line with the default selections.
  updateEnabled();
}

void TfmTestMultiReceipt::addApplyList(PageForm& form, const QString& name) {
  form.add(Field::list(name, QStringLiteral("Применение:"), {}, ApplyTypes));
}

// Looks the combo box up by object name; findChild gives nullptr when no child has that name.
QComboBox* TfmTestMultiReceipt::list(const char* name) const {
  return findChild<QComboBox*>(QString::fromLatin1(name));
}

QCheckBox* TfmTestMultiReceipt::box(const char* name) const {
  return findChild<QCheckBox*>(QString::fromLatin1(name));
}

void TfmTestMultiReceipt::showEvent(QShowEvent* event) {
  TPage::showEvent(event);
  // Enabled states are recomputed on every show, after the base class handled the event.
  updateEnabled();
}

// A value is not chosen while it is drawn at random; the shift count counts only when
// shifts close and are not endless.
void TfmTestMultiReceipt::updateEnabled() {
  // Each value list paired with the list that says how it is applied.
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
    // Only Random disables the value; exact and cycling apply types still use the selected entry.
    // A pair with a missing widget is skipped.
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
  // Line edits and spin boxes are mixed here, hence the lookup as plain QWidget.
  for (const auto& pair : fields) {
    QWidget* value = findChild<QWidget*>(QString::fromLatin1(pair.value));
    QCheckBox* random = box(pair.random);
    if (value && random) value->setEnabled(!random->isChecked());
  }
  QCheckBox* closeDay = box("chbCloseDay");
  QCheckBox* unlimited = box("chbUnlimitedDayCount");
  QWidget* dayCount = findChild<QWidget*>(QStringLiteral("seDayCount"));
  // If any of the three is missing, the shift count keeps its current state.
  if (!closeDay || !unlimited || !dayCount) return;
  // Example: close shift checked and unlimited unchecked enables the count; checking unlimited, or
  // unchecking close shift, disables it.
  dayCount->setEnabled(closeDay->isChecked() && !unlimited->isChecked());
}

// Every widget is looked up by name and dereferenced without a null check, so each name used here
// must exist on the page. Bound fields are sent together into one PropertyBag and read back
// through its getters; apply types, spin boxes and check boxes are read directly.
MultiReceiptSettings TfmTestMultiReceipt::readSettings() const {
  const auto applyType = [this](const char* name) { return ApplyType(list(name)->currentIndex()); };
  const auto spin = [this](const char* name) {
    return findChild<QSpinBox*>(QString::fromLatin1(name))->value();
  };
  const auto edit = [this](const char* name) {
    return findChild<QLineEdit*>(QString::fromLatin1(name));
  };
  MultiReceiptSettings settings;
  TTestReceiptParams& params = settings.receipts;
  params.RandomQuantity = box("chbRandomQuantity")->isChecked();
  params.RandomPrice = box("chbRandomPrice")->isChecked();
  // A value drawn at random is not read: the field it disables may hold anything.
  field_binding::Inputs values = {list("cbReceiptType"),   list("cbDepartment"), list("cbSNO"),
                                  edit("edtPositionName"), list("cbTax"),        list("cbItemType"),
                                  list("cbItemSign")};
  if (!params.RandomQuantity) values.push_back(edit("edtQuantity"));
  if (!params.RandomPrice) values.push_back(edit("edtPrice"));
  PropertyBag read;
  BagProperties into(read);
  field_binding::send(values, into);
  params.ReceiptType = read.CheckType();
  params.ReceiptTypeApplyType = applyType("cbReceipTypeApplyType");
  params.Department = read.Department();
  params.DepartmentApplyType = applyType("cbDepartmentApplyType");
  // While random, Quantity and Price keep the values MultiReceiptSettings starts with.
  if (!params.RandomQuantity) params.Quantity = read.Quantity();
  if (!params.RandomPrice) params.Price = read.Price();
  params.OperationCount = spin("seOperationCount");
  params.RandomOperationCount = box("chbRandomOperationCount")->isChecked();
  params.ReceiptCount = spin("seReceiptCount");
  params.RandomReceiptCount = box("chbRandomReceiptCount")->isChecked();
  params.CloseDay = box("chbCloseDay")->isChecked();
  params.DayCount = spin("seDayCount");
  params.UnlimitedDayCount = box("chbUnlimitedDayCount")->isChecked();
  // codeOf gives the selected entry's code, 1..16 as built in addParameterFields.
  params.PaymentType = codeOf(*list("cbPaymentType"));
  params.PaymentApplyType = applyType("cbPaymentApplyType");
  params.SNO = read.TaxType();
  params.SNOApplyType = applyType("cbSNOApplyType");
  params.PositionName = read.StringForPrinting();
  params.PositionAddNumber = box("chbPositionAddNumber")->isChecked();
  params.Tax = read.Tax1();
  params.TaxApplyType = applyType("cbTaxApplyType");
  params.ItemType = read.PaymentTypeSign();
  params.ItemTypeApplyType = applyType("cbItemTypeApplyType");
  params.ItemSign = read.PaymentItemSign();
  params.ItemSignApplyType = applyType("cbItemSignApplyType");
  settings.requestDocument = box("chbRequestDocument")->isChecked();
  // The low 32 bits of the current time in milliseconds, so starts at different moments get
  // different seeds.
  settings.seed = std::uint32_t(QDateTime::currentMSecsSinceEpoch());
  return settings;
}

void TfmTestMultiReceipt::start() {
  // The settings are read inside the step, so they are taken at the moment the run begins.
  FStep.run(*btnStop, [this] {
    const MultiReceiptSettings settings = readSettings();
    // Stamped before the first progress display, so elapsed time counts from here.
    FStartTime = QDateTime::currentDateTime();
    // A default-constructed progress resets the outputs left by an earlier run.
    showProgress({});
    // The run reaches the page only through these callbacks: stop requests and event processing go
    // to FStep, progress to showProgress.
    runMultiReceiptTest(
        Driver(), settings,
        {.stopRequested = [this] { return FStep.stopped(); },
         .processEvents = [this] { return FStep.processEvents(); },
         .progress = [this](const MultiReceiptProgress& done) { showProgress(done); }});
  });
}

void TfmTestMultiReceipt::showProgress(const MultiReceiptProgress& done) {
  edtDayCount->setText(QString::number(done.shifts));
  edtRecCount->setText(QString::number(done.receipts));
  // Elapsed time is the milliseconds from FStartTime to now, formatted by elapsedText.
  edtTimeLeft->setText(elapsedText(FStartTime.msecsTo(QDateTime::currentDateTime())));
}
