/*
 * Builds the legacy receipt registration page. Two columns of fields feed driver properties, and a
 * two-column grid of buttons each sets properties from those fields and calls one driver method.
 * Item buttons go through setItemParameters, the close buttons through the payment, tax and
 * discount setters, and a few call the driver with nothing set. Coded lists send the code stored
 * with each entry, while tax lists send their index. UpdatePage reads a model parameter to switch
 * four captions between cancel and correction wording, and the extra payment sums come from a
 * TfmExPayments2 dialog that must already exist.
 */
#include "TfmReceipt.h"

#include "ErrorReporter.h"
#include "FeroxError.h"
#include "FieldChecks.h"
#include "FittedDropDownComboBox.h"
#include "Overloaded.h"
#include "PageFields.h"
#include "PageTexts.h"
#include "TDriver.h"
#include "TfmExPayments2.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <limits>
#include <span>
#include <variant>

namespace {

// Each entry of a type list carries the code the driver takes; the code, not the
// position, is sent.
struct CodedEntry {
  const char* text;
  std::int32_t code;
};

constexpr CodedEntry CheckTypes[] = {
    {"Продажа", 0}, {"Покупка", 1}, {"Возврат продажи", 2}, {"Возврат покупки", 3}};

// Storno codes jump from 3 to 16, so position and code differ: the fifth entry, Сторно продажи,
// sends 16.
constexpr CodedEntry OperationTypes[] = {{"Продажа", 0},
                                         {"Покупка", 1},
                                         {"Возврат продажи", 2},
                                         {"Возврат покупки", 3},
                                         {"Сторно продажи", 16},
                                         {"Сторно покупки", 17},
                                         {"Сторно возврата продажи", 18},
                                         {"Сторно возврата покупки", 19}};

// Tax lists store no codes: setTaxes sends the selected index, so нет sends 0 and 1 группа sends
// 1.
constexpr const char* TaxGroups[] = {"нет",      "1 группа", "2 группа", "3 группа",
                                     "4 группа", "5 группа", "6 группа"};

// Index 0 disables the number field through applyNumberRule.
constexpr const char* NumberKinds[] = {"без номера", "№ ТРК", "№ счета"};

using SummSetter = void (TFerox::*)(const Currency&);
// Indexed by sum number minus one. The first PaymentFields entries take the page's edits, and the
// entries after them take the extra payments dialog, so PaymentFields plus ExtraSumms may not
// exceed these 16.
constexpr SummSetter SummSetters[] = {
    &TFerox::setSumm1,  &TFerox::setSumm2,  &TFerox::setSumm3,  &TFerox::setSumm4,
    &TFerox::setSumm5,  &TFerox::setSumm6,  &TFerox::setSumm7,  &TFerox::setSumm8,
    &TFerox::setSumm9,  &TFerox::setSumm10, &TFerox::setSumm11, &TFerox::setSumm12,
    &TFerox::setSumm13, &TFerox::setSumm14, &TFerox::setSumm15, &TFerox::setSumm16};

using IntegerSetter = void (TFerox::*)(const std::int32_t&);
// setTaxes indexes this table by tax list position, so there must be at least as many setters as
// tax lists.
constexpr IntegerSetter TaxSetters[] = {&TFerox::setTax1, &TFerox::setTax2, &TFerox::setTax3,
                                        &TFerox::setTax4};

// Devices that correct rather than cancel name four buttons after what they do there.
struct CaptionPair {
  const char* button;
  const char* usual;
  const char* correction;
};
// The order matches FCorrectionButtons, which createButtons fills by looking up each button name.
constexpr CaptionPair CorrectionCaptions[] = {
    {"btnStorno", "Сторно", "Коррекция"},
    {"btnStornoCharge", "Сторно надбавки", "Коррекция надбавки"},
    {"btnStornoDiscount", "Сторно скидки", "Коррекция скидки"},
    {"btnCancelCheck", "Аннулировать", "Отменить чек"}};

// Model parameter 31 tells whether the device corrects rather than cancels.
constexpr std::int32_t CorrectionModelParam = 31;
constexpr int CorrectionValue = 3;

constexpr int ButtonGap = 7;
constexpr int AmountLength = 16;
constexpr int LongAmountLength = 25;
constexpr int TextLength = 4096;
constexpr int NarrowListLength = 6;
constexpr int MinimumFieldWidth = 70;
constexpr int RowSpacing = 3;

constexpr char ClosingDiscountField[] = "Скидка на чек";

// Gives the driver property named in a sum field's hint, e.g. 3 gives Summ3; summCaption gives the
// name reported when that field's text fails a check.
QString summProperty(int number) { return QStringLiteral("Summ%1").arg(number); }
QString summCaption(int number) { return QStringLiteral("Сумма %1").arg(number); }

QLineEdit* textEdit(QWidget* page, const char* name, const char* text, int maxLength,
                    const char* property) {
  QLineEdit* edit = newEdit(page, QLatin1String(name), QLatin1String(property));
  edit->setText(QString::fromUtf8(text));
  // A maxLength of 0 leaves the edit's own limit, as the barcode field does.
  if (maxLength > 0) edit->setMaxLength(maxLength);
  return edit;
}

// The page's spin numbers take any integer the driver property takes.
QSpinBox* spinEdit(QWidget* page, const char* name, int value, const char* property = "") {
  return newSpinEdit(page, QLatin1String(name), QLatin1String(property), value,
                     std::numeric_limits<int>::min());
}

// Lists take the width the layout gives them rather than that of their longest entry, so
// that the page fits the main window; the type lists drop down wide enough instead.
void keepNarrow(QComboBox& combo) {
  combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo.setMinimumContentsLength(NarrowListLength);
}

// A type list: each entry carries its code, and the drop-down fits the longest entry.
QComboBox* typeList(QWidget* page, const char* name, const char* property,
                    std::span<const CodedEntry> entries) {
  auto* combo = new FittedDropDownComboBox(page);
  combo->setObjectName(QLatin1String(name));
  combo->setToolTip(QLatin1String(property));
  keepNarrow(*combo);
  // The code rides along as item data for codeOf.
  for (const CodedEntry& entry : entries) combo->addItem(QString::fromUtf8(entry.text), entry.code);
  return combo;
}

QComboBox* textList(QWidget* page, const QString& name, const QString& property,
                    std::span<const char* const> entries) {
  QComboBox* combo = newComboBox(page, name, property);
  keepNarrow(*combo);
  for (const char* entry : entries) combo->addItem(QString::fromUtf8(entry));
  return combo;
}

// Reads the item data that typeList stored, e.g. the fifth operation gives 16; with no current
// item the data is invalid and yields 0.
std::int32_t codeOf(const QComboBox& combo) { return combo.currentData().toInt(); }

// The field checks take the field's text; the names say which field failed.
Currency summOf(const QLineEdit& edit, const QString& property) {
  return GetSumm(edit.text(), property);
}

// Whether the model parameter's value, of whatever kind the device gave, is the number 3.
bool isCorrectionValue(const DriverValue& value) {
  // Each kind the variant may hold is compared in its own way; any other kind counts as no
  // correction.
  return std::visit(Overloaded{
                        [](std::int32_t v) { return v == CorrectionValue; },
                        [](const QString& v) {
                          bool ok = false;
                          // toInt runs before ok is read, so text such as " 3 " passes after
                          // trimming while "3a" fails.
                          return v.trimmed().toInt(&ok) == CorrectionValue && ok;
                        },
                        [](const Currency& v) { return v == Currency::fromUnits(CorrectionValue); },
                        [](double v) { return v == CorrectionValue; },
                        [](const auto&) { return false; },
                    },
                    value);
}

}  // namespace

TfmReceipt::TfmReceipt(QWidget* parent) : TPage(parent) {
  setObjectName(QStringLiteral("fmReceipt"));
  setWindowTitle(QStringLiteral("Регистрация (устаревш.)"));
  auto* receiptFields = new QGridLayout;
  auto* otherFields = new QGridLayout;
  auto* buttons = new QGridLayout;
  createFields(*receiptFields, *otherFields);
  createButtons(*buttons);
  // The fields stretch with the page and end ButtonGap pixels before the buttons.
  auto* content = new QWidget;
  auto* columns = new QHBoxLayout(content);
  columns->setSpacing(ButtonGap);
  columns->addLayout(receiptFields, 1);
  columns->addLayout(otherFields, 1);
  columns->addLayout(buttons);
  // Widgets placed in the column layouts become children of content, so every field gets the
  // minimum width while labels and buttons keep their own.
  for (QWidget* field : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!qobject_cast<QLabel*>(field) && !qobject_cast<QAbstractButton*>(field))
      field->setMinimumWidth(MinimumFieldWidth);
  // More fields and buttons than the main window's design size shows: the page scrolls
  // in a small window instead of pushing the group list aside.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  // Sets the number field's enabled state for the initial list index, since no change signal fires
  // during construction.
  applyNumberRule();
}

void TfmReceipt::createFields(QGridLayout& receiptFields, QGridLayout& otherFields) {
  auto row = [](QGridLayout& grid, const char* caption, QWidget* field) {
    addFieldRow(grid, QString::fromUtf8(caption), field);
  };
  const QFont fixedPitch = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  edtPrice = textEdit(this, "edtPrice", "100", AmountLength, "Price");
  row(receiptFields, "Цена:", edtPrice);
  seDepartment = spinEdit(this, "seDepartment", 1, "Department");
  row(receiptFields, "Отдел:", seDepartment);
  cbCheckType = typeList(this, "cbCheckType", "CheckType", CheckTypes);
  row(receiptFields, "Тип:", cbCheckType);
  // Tax lists are named cbTax1 onward with hints Tax1 onward, matching the setter at the same
  // position in TaxSetters.
  for (int i = 0; i < TaxFields; ++i) {
    const QString number = QString::number(i + 1);
    cbTax[i] = textList(this, "cbTax" + number, "Tax" + number, TaxGroups);
    addFieldRow(receiptFields, "Налог" + number + ":", cbTax[i]);
  }
  // Sum fields start at 0 and are named edtSumm1 onward; their hints are the Summ properties the
  // closing calls set.
  for (int i = 0; i < PaymentFields; ++i) {
    const QString number = QString::number(i + 1);
    edtSumm[i] = newEdit(this, "edtSumm" + number, summProperty(i + 1));
    edtSumm[i]->setText(QStringLiteral("0"));
    edtSumm[i]->setMaxLength(AmountLength);
    addFieldRow(receiptFields, "Сумма" + number + ":", edtSumm[i]);
  }
  edtDiscountOnCheck = textEdit(this, "edtDiscountOnCheck", "0", 100, "DiscountOnCheck");
  row(receiptFields, "Скидка на чек,%", edtDiscountOnCheck);
  // An output field: the subtotal comes back in the driver's Summ1, which checkSubTotal copies
  // here.
  edtCheckSubTotal =
      newOutputEdit(this, QStringLiteral("edtCheckSubTotal"), QStringLiteral("Summ1"));
  row(receiptFields, "Подытог:", edtCheckSubTotal);
  edtChange = newOutputEdit(this, QStringLiteral("edtChange"), QStringLiteral("Change"));
  row(receiptFields, "Сдача", edtChange);

  edtQuantity = textEdit(this, "edtQuantity", "1", LongAmountLength, "Quantity");
  row(otherFields, "Кол-во:", edtQuantity);
  edtStringForPrint =
      textEdit(this, "edtStringForPrint", "Строка для печати", TextLength, "StringForPrinting");
  edtStringForPrint->setFont(fixedPitch);
  row(otherFields, "Строка:", edtStringForPrint);
  // The item name shares the StringForPrinting property with the print line; item calls send the
  // name, while closing and excise calls send the print line.
  edtName = textEdit(this, "edtName", "Булка", TextLength, "StringForPrinting");
  edtName->setFont(fixedPitch);
  row(otherFields, "Название:", edtName);
  cbNumber = textList(this, QStringLiteral("cbNumber"), QString(), NumberKinds);
  // Choosing any entry but без номера enables the number field, and going back to it disables the
  // field.
  connect(cbNumber, &QComboBox::currentIndexChanged, this, &TfmReceipt::applyNumberRule);
  row(otherFields, "Исп. номер:", cbNumber);
  seNumber = spinEdit(this, "seNumber", 1);
  row(otherFields, "Номер:", seNumber);
  edtBarcode = textEdit(this, "edtBarcode", "0", 0, "BarCode");
  row(otherFields, "Штрихкод:", edtBarcode);
  cbOperationType = typeList(this, "cbOperationType", "OperationType", OperationTypes);
  row(otherFields, "Операция:", cbOperationType);
  seExciseCode = spinEdit(this, "seExciseCode", 1, "ExciseCode");
  row(otherFields, "Акциз:", seExciseCode);
  edtKPKStr = newOutputEdit(this, QStringLiteral("edtKPKStr"), QStringLiteral("KPKStr"));
  row(otherFields, "КПК:", edtKPKStr);
  edtWareCode = spinEdit(this, "edtWareCode", 1, "WareCode");
  row(otherFields, "Код товара:", edtWareCode);
  cbUseWareCode = newCheckBox(this, QStringLiteral("cbUseWareCode"),
                              QStringLiteral("Исп. код товара"), QStringLiteral("UseWareCode"));
  otherFields.addWidget(cbUseWareCode, otherFields.rowCount(), 0, 1, 2);
  edtDiscountValue = textEdit(this, "edtDiscountValue", "0", LongAmountLength, "DiscountValue");
  row(otherFields, "Абс. скидка (Бел.):", edtDiscountValue);
  edtChargeValue = textEdit(this, "edtChargeValue", "0", LongAmountLength, "ChargeValue");
  row(otherFields, "Абс. надбавка (Бел.):", edtChargeValue);

  // Column 1 holds the fields and takes the spare width; the empty row after the last one takes
  // the spare height, so the rows stay at the top.
  for (QGridLayout* grid : {&receiptFields, &otherFields}) {
    grid->setVerticalSpacing(RowSpacing);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(grid->rowCount(), 1);
  }
}

void TfmReceipt::createButtons(QGridLayout& grid) {
  struct ButtonRow {
    const char* name;
    const char* caption;
    const char* method;  // the hint: the driver method the button calls
    std::function<void()> action;
  };
  // A button acts in one of three ways. item sets the item fields, then calls the driver method.
  // plain calls the driver with nothing set. own calls a page method that sets what it needs.
  auto item = [this](DriverMethod method) { return [this, method] { registerItem(method); }; };
  auto plain = [](DriverMethod method) { return [method] { (Driver().*method)(); }; };
  auto own = [this](void (TfmReceipt::*action)()) { return [this, action] { (this->*action)(); }; };
  // Placement follows this order, filling the first column top to bottom before the second.
  const ButtonRow rows[] = {
      {"btnSale", "Продажа", "Sale", item(&TFerox::Sale)},
      {"btnBuy", "Покупка", "Buy", item(&TFerox::Buy)},
      {"btnReturnSale", "Возврат продажи", "ReturnSale", item(&TFerox::ReturnSale)},
      {"btnReturnBuy", "Возврат покупки", "ReturnBuy", item(&TFerox::ReturnBuy)},
      {"btnStorno", "Сторно", "Storno", item(&TFerox::Storno)},
      {"btnSaleEx", "Продажа (Точно)", "SaleEx", item(&TFerox::SaleEx)},
      {"btnCharge", "Надбавка", "Charge", item(&TFerox::Charge)},
      {"btnStornoCharge", "Сторно надбавки", "StornoCharge", item(&TFerox::StornoCharge)},
      {"btnDiscount", "Скидка", "Discount", item(&TFerox::Discount)},
      {"btnStornoDiscount", "Сторно скидки", "StornoDiscount", item(&TFerox::StornoDiscount)},
      {"btnCheckSubTotal", "Подытог чека", "CheckSubTotal", own(&TfmReceipt::checkSubTotal)},
      {"btnCashInCome", "Внесение", "CashIncome", own(&TfmReceipt::cashIn)},
      {"btnCashOutCome", "Выплата", "CashOutcome", own(&TfmReceipt::cashOut)},
      {"btnOpenCheck", "Открыть чек", "OpenCheck", own(&TfmReceipt::openCheck)},
      {"btnCloseCheck", "Закрыть чек", "CloseCheck", own(&TfmReceipt::closeCheck)},
      {"btnCloseCheckKPK", "Закр. чека c КПК", "CloseCheckWithKPK",
       own(&TfmReceipt::closeCheckWithKPK)},
      {"btnCloseCheckEx", "Закрыть чек расш.", "CloseCheckEx", own(&TfmReceipt::closeCheckEx)},
      {"btnCloseCheckBel", "Закрыть чек Бел.", "CloseCheckBel", own(&TfmReceipt::closeCheckBel)},
      {"btnRepeatDocument", "Печать копии чека", "RepeatDocument", plain(&TFerox::RepeatDocument)},
      {"btnCancelCheck", "Аннулировать", "CancelCheck", own(&TfmReceipt::cancelCheck)},
      {"btnSysAdminCancelCheck", "Адм. отмена чека", "SysAdminCancelCheck",
       own(&TfmReceipt::sysAdminCancelCheck)},
      {"btnBeep", "Гудок", "Beep", plain(&TFerox::Beep)},
      {"btnExciseOperation", "Подакцизн. операция", "ExcisableOperation",
       own(&TfmReceipt::excisableOperation)},
      {"btnContinuePrint", "Продолжить печать", "ContinuePrint", plain(&TFerox::ContinuePrint)},
  };
  constexpr int Columns = 2;
  // Rows per column for the listed buttons plus the extra sums button, rounded up: 24 and 1 give
  // 13 rows, so the first column holds 13 and the second 12.
  const int perColumn = (int(std::size(rows)) + 1 + Columns - 1) / Columns;
  int index = 0;
  auto place = [&](QPushButton* button) {
    // Index runs down a column first: index 13 lands in row 0 of column 1.
    grid.addWidget(button, index % perColumn, index / perColumn);
    ++index;
  };
  for (const ButtonRow& row : rows) {
    QPushButton* button = newButton(this, QLatin1String(row.name), QString::fromUtf8(row.caption),
                                    QLatin1String(row.method));
    // The action is copied into the slot, so it outlives the local rows array.
    connect(button, &QPushButton::clicked, this, [this, action = row.action] { run(action); });
    place(button);
  }
  // Only opens the dialog: nothing reaches the driver, so it is not an action.
  QPushButton* summEx = newButton(this, QStringLiteral("btnSummEx"),
                                  QStringLiteral("Сумма5 – Сумма16..."), QString());
  connect(summEx, &QPushButton::clicked, this, &TfmReceipt::showExtraPayments);
  place(summEx);
  grid.setVerticalSpacing(RowSpacing);
  // The stretch row sits just below the taller column.
  grid.setRowStretch(perColumn, 1);

  // This runs after all buttons exist, because findChild finds a button only once it is created;
  // showCaptions relies on each lookup having found its button.
  for (std::size_t i = 0; i < std::size(CorrectionCaptions); ++i)
    FCorrectionButtons[i] = findChild<QPushButton*>(QLatin1String(CorrectionCaptions[i].button));
}

void TfmReceipt::showCaptions(bool correction) {
  for (std::size_t i = 0; i < std::size(CorrectionCaptions); ++i) {
    const CaptionPair& pair = CorrectionCaptions[i];
    FCorrectionButtons[i]->setText(
        PageTexts::translate(QString::fromUtf8(correction ? pair.correction : pair.usual)));
  }
}

void TfmReceipt::applyNumberRule() { seNumber->setEnabled(cbNumber->currentIndex() != 0); }

void TfmReceipt::UpdatePage() {
  // A restored selection arrives without a change signal.
  applyNumberRule();
  // Nothing changes without a driver or when the model index is 0; a failed parameter read also
  // leaves the captions as they are.
  if (!DriverExists() || Driver().ModelIndex() == 0) return;
  Driver().setModelParamNumber(CorrectionModelParam);
  if (Driver().ReadModelParamValue() != 0) return;
  // Captions switch both ways, so a device without correction gets the usual wording back.
  showCaptions(isCorrectionValue(Driver().ModelParamValue()));
}

void TfmReceipt::setItemParameters() {
  // Quantity is the only field passed to CheckIntStr here; the sum and the price go through
  // GetSumm with their property names.
  CheckIntStr(edtQuantity->text(), QStringLiteral("Количество"));
  Driver().setSumm1(summOf(*edtSumm[0], summProperty(1)));
  Driver().setPrice(summOf(*edtPrice, QStringLiteral("Price")));
  Driver().setQuantity(parseLocaleFloat(edtQuantity->text()));
  Driver().setDepartment(seDepartment->value());
  setTaxes();
  Driver().setUseWareCode(cbUseWareCode->isChecked());
  Driver().setWareCode(edtWareCode->value());
  // A failed connection shows in the item call's own result.
  Driver().Connect();
  Driver().setStringForPrinting(edtName->text());
}

void TfmReceipt::registerItem(DriverMethod method) {
  // Every item button takes this path, so each sends the same properties before its own driver
  // method.
  setItemParameters();
  (Driver().*method)();
}

void TfmReceipt::setTaxes() {
  for (std::size_t i = 0; i < cbTax.size(); ++i)
    (Driver().*TaxSetters[i])(cbTax[i]->currentIndex());
}

void TfmReceipt::setPaymentSums() {
  // Sends Summ1 onward from the page's edits; the extra sums are set separately by closeCheckEx.
  for (int i = 0; i < PaymentFields; ++i)
    (Driver().*SummSetters[i])(summOf(*edtSumm[i], summProperty(i + 1)));
}

void TfmReceipt::checkClosingFields() {
  // Checks every sum and the discount before any of them is sent; the Ex and Bel closes use this.
  for (int i = 0; i < PaymentFields; ++i) CheckIntStr(edtSumm[i]->text(), summCaption(i + 1));
  CheckIntStr(edtDiscountOnCheck->text(), QString::fromUtf8(ClosingDiscountField));
}

void TfmReceipt::setDiscountOnCheck() {
  Driver().setDiscountOnCheck(parseLocaleFloat(edtDiscountOnCheck->text()));
}

void TfmReceipt::showChange(std::int32_t result) {
  // On failure the field is cleared, so no change from an earlier receipt stays shown.
  edtChange->setText(result == 0 ? Driver().AmountToStr(Driver().Change()) : QString());
}

void TfmReceipt::checkSubTotal() {
  const std::int32_t result = Driver().CheckSubTotal();
  // Same rule as showChange: a failed subtotal clears the field.
  edtCheckSubTotal->setText(result == 0 ? Driver().AmountToStr(Driver().Summ1()) : QString());
}

void TfmReceipt::setCashSumm() {
  // Cash in and cash out send only Summ1, checked first under the caption Сумма 1.
  CheckIntStr(edtSumm[0]->text(), summCaption(1));
  Driver().setSumm1(summOf(*edtSumm[0], summProperty(1)));
}

void TfmReceipt::cashIn() {
  setCashSumm();
  Driver().CashIncome();
}

void TfmReceipt::cashOut() {
  setCashSumm();
  Driver().CashOutcome();
}

void TfmReceipt::openCheck() {
  Driver().setCheckType(codeOf(*cbCheckType));
  Driver().OpenCheck();
}

void TfmReceipt::setClosingProperties() {
  // Used by CloseCheck and CloseCheckWithKPK: of the closing fields, only the discount text goes
  // through CheckIntStr here.
  CheckIntStr(edtDiscountOnCheck->text(), QString::fromUtf8(ClosingDiscountField));
  setPaymentSums();
  setTaxes();
  setDiscountOnCheck();
  Driver().setStringForPrinting(edtStringForPrint->text());
}

void TfmReceipt::closeCheck() {
  setClosingProperties();
  showChange(Driver().CloseCheck());
}

void TfmReceipt::closeCheckWithKPK() {
  setClosingProperties();
  const std::int32_t result = Driver().CloseCheckWithKPK();
  showChange(result);
  // The KPK string is shown only when the close succeeded.
  edtKPKStr->setText(result == 0 ? Driver().KPKStr() : QString());
}

void TfmReceipt::closeCheckEx() {
  // Throws if the dialog does not exist, before any driver property is set.
  const TfmExPayments2& payments = extraPayments();
  for (int i = 0; i < ExtraSumms; ++i)
    FExtraSumms[i] = payments.Summ(TfmExPayments2::FirstSummNumber + i);
  checkClosingFields();
  setPaymentSums();
  for (int i = 0; i < ExtraSumms; ++i) (Driver().*SummSetters[PaymentFields + i])(FExtraSumms[i]);
  setTaxes();
  setDiscountOnCheck();
  Driver().setStringForPrinting(edtStringForPrint->text());
  showChange(Driver().CloseCheckEx());
}

void TfmReceipt::closeCheckBel() {
  // This close sends neither tax groups nor a text.
  checkClosingFields();
  setPaymentSums();
  // The absolute discount and charge are read as amounts under their property names.
  Driver().setDiscountValue(summOf(*edtDiscountValue, QStringLiteral("DiscountValue")));
  Driver().setChargeValue(summOf(*edtChargeValue, QStringLiteral("ChargeValue")));
  setDiscountOnCheck();
  showChange(Driver().CloseCheckBel());
}

void TfmReceipt::cancelCheck() {
  Driver().CancelCheck();
  // The operation block start is reset to 0 after either cancel, whatever the cancel returned.
  Driver().setOperationBlockFirstString(0);
}

void TfmReceipt::sysAdminCancelCheck() {
  Driver().SysAdminCancelCheck();
  Driver().setOperationBlockFirstString(0);
}

void TfmReceipt::excisableOperation() {
  // Quantity is not part of an excise operation.
  CheckIntStr(edtPrice->text(), QStringLiteral("Цена"));
  // The selected entry's code is sent, e.g. Сторно продажи sends 16.
  Driver().setOperationType(codeOf(*cbOperationType));
  Driver().setExciseCode(seExciseCode->value());
  Driver().setDepartment(seDepartment->value());
  Driver().setPrice(summOf(*edtPrice, QStringLiteral("Price")));
  setTaxes();
  Driver().setStringForPrinting(edtStringForPrint->text());
  Driver().setBarCode(edtBarcode->text());
  Driver().ExcisableOperation();
}

TfmExPayments2& TfmReceipt::extraPayments() {
  TfmExPayments2* payments = TfmExPayments2::Current();
  // The dialog is looked up, not created, so both extra sums paths fail here with this message
  // when it is absent.
  if (!payments) throw FeroxError(QStringLiteral("Окно дополнительных сумм оплаты не создано"));
  return *payments;
}

void TfmReceipt::showExtraPayments() {
  // ErrorReporter::guard stands in for run here, as opening the dialog sends nothing to the
  // driver.
  ErrorReporter::guard(this, [] { extraPayments().exec(); });
}
