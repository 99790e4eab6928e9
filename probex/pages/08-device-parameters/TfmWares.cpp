/*
 * Reads, updates and removes a ware in the register's ware base by code, and lists the ware's
 * money registers. The fields and the four tax lists are bound to driver properties. readWare
 * sends only the code and, on success, fills the other fields and sets each tax list from the
 * driver's Tax1 to Tax4. updateWare sends every field, and readRegisters writes the eight
 * registers of wareRegisters into the memo.
 */
#include "TfmWares.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ReportMemo.h"
#include "TDriver.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Every tax group the register has: a ware of the last groups reads back and is written
// back as it is.
constexpr int TaxGroupCount = 6;

// The list has 7 entries. Index 0 is "нет" and index n is group n, so a tax list's index equals
// the driver's group number.
QStringList taxEntries() {
  QStringList entries{QStringLiteral("нет")};
  for (int group = 1; group <= TaxGroupCount; ++group)
    entries << QStringLiteral("%1 группа").arg(group);
  return entries;
}

// One report line: its label, and the driver getter that gives its amount.
struct WareRegister {
  const char16_t* label;
  Currency (TFerox::*value)();
};

// The report lines follow this order: the four per-receipt registers first, then the four
// per-shift ones.
const WareRegister wareRegisters[] = {
    {u"Регистр продаж по данному товару в чеке", &TFerox::RegSaleRec},
    {u"Регистр покупок по данному товару в чеке", &TFerox::RegBuyRec},
    {u"Регистр возврата продаж по данному товару в чеке", &TFerox::RegSaleReturnRec},
    {u"Регистр возврата покупок по данному товару в чеке", &TFerox::RegBuyReturnRec},
    {u"Регистр продаж по данному товару за смену", &TFerox::RegSaleSession},
    {u"Регистр покупок по данному товару за смену", &TFerox::RegBuySession},
    {u"Регистр возврата продаж по данному товару за смену", &TFerox::RegSaleReturnSession},
    {u"Регистр возврата покупок по данному товару за смену", &TFerox::RegBuyReturnSession},
};

}  // namespace

TfmWares::TfmWares(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtWareCode = form.add(Field::integer(QStringLiteral("edtWareCode"),
                                        QStringLiteral("Код товара:"), PropertyId::WareCode)
                             .text(QStringLiteral("0")));
  edtDepartment = form.add(Field::integer(QStringLiteral("edtDepartment"), QStringLiteral("Отдел:"),
                                          PropertyId::Department)
                               .text(QStringLiteral("0")));
  edtPrice =
      form.add(Field::amount(QStringLiteral("edtPrice"), QStringLiteral("Цена:"), PropertyId::Price)
                   .text(QStringLiteral("0"))
                   .maxLength(100));
  edtStringForPrinting =
      form.add(Field::edit(QStringLiteral("edtStringForPrinting"), QStringLiteral("Текст:"),
                           PropertyId::StringForPrinting));
  const PropertyId taxes[] = {PropertyId::Tax1, PropertyId::Tax2, PropertyId::Tax3,
                              PropertyId::Tax4};
  // cbTax and taxes both have four entries, so list i is bound to Tax(i+1).
  for (int i = 0; i < int(cbTax.size()); ++i)
    cbTax[i] =
        form.add(Field::list(QStringLiteral("cbTax%1").arg(i + 1),
                             QStringLiteral("Налог %1:").arg(i + 1), taxes[i], taxEntries()));
  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnReadWare"),
                          QStringLiteral("Считать товар из базы товаров"), {&TFerox::ReadWare},
                          [this] { readWare(); }));
  form.add(Button::action(QStringLiteral("btnUpdateWare"),
                          QStringLiteral("Обновить товар в базе товаров"), {&TFerox::UpdateWare},
                          [this] { updateWare(); }));
  form.add(Button::action(QStringLiteral("btnRemoveWare"), QStringLiteral("Удалить товар"),
                          {&TFerox::RemoveWare}, [this] { removeWare(); }));
  form.add(Button::action(QStringLiteral("btnGetWareBaseCashRegs"),
                          QStringLiteral("Прочитать регистры"), {&TFerox::GetWareBaseCashRegs},
                          [this] { readRegisters(); }));
  form.band();
  memOut = form.add(Field::report(QStringLiteral("memOut"), QStringLiteral("Регистры товара")));
}

void TfmWares::readWare() {
  field_binding::send({edtWareCode});
  // On a non-zero result the fields keep what they showed before.
  if (Driver().ReadWare() != 0) return;
  field_binding::show({edtDepartment, edtPrice, edtStringForPrinting});
  const std::int32_t groups[] = {Driver().Tax1(), Driver().Tax2(), Driver().Tax3(),
                                 Driver().Tax4()};
  // Example: if Tax3 returns 2, the third list shows "2 группа".
  for (int i = 0; i < int(cbTax.size()); ++i) cbTax[i]->setCurrentIndex(groups[i]);
}

void TfmWares::updateWare() {
  // Every field is read before anything is sent: a bad one stops the update whole.
  field_binding::send({edtWareCode, edtDepartment, edtPrice, edtStringForPrinting, cbTax[0],
                       cbTax[1], cbTax[2], cbTax[3]});
  Driver().UpdateWare();
}

void TfmWares::removeWare() {
  field_binding::send({edtWareCode});
  Driver().RemoveWare();
}

void TfmWares::readRegisters() {
  memOut->startReport();
  field_binding::send({edtWareCode});
  // A failed request leaves the report started, with no lines in it.
  if (Driver().GetWareBaseCashRegs() != 0) return;
  memOut->addLine(
      QStringLiteral("%1: %2")
          .arg(PageTexts::translate(QStringLiteral("Запрос денежных регистров по коду товара")))
          .arg(Driver().WareCode()));
  memOut->addLine(QString());
  // Each getter is called on the driver in turn, and AmountToStr formats its amount. The labels
  // are translated when they are shown.
  for (const WareRegister& reg : wareRegisters)
    memOut->addLine(
        QStringLiteral("%1: %2").arg(PageTexts::translate(QString::fromUtf16(reg.label)),
                                     Driver().AmountToStr((Driver().*reg.value)())));
}
