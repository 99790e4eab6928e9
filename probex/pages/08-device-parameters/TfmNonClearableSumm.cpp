/*
 * Builds the page for the fiscal storage's non-clearable sums. It offers a basic query of four
 * sums, an extended query of sixteen sums for the type chosen in the list, and the extended query
 * run for each settlement sign in turn. Each query checks the driver result and formats the sums
 * into the memo through the non_clearable helpers. The chosen-type query pushes the list to the
 * driver's CheckType, while the all-types query sets CheckType itself.
 */
#include "TfmNonClearableSumm.h"

#include "FieldBinding.h"
#include "NonClearableSums.h"
#include "PageForm.h"
#include "ReportMemo.h"
#include "SettlementSigns.h"
#include "TDriver.h"

#include <QComboBox>
#include <QScopeGuard>

namespace {

// The receipts of each settlement sign by its code, then the corrections.
std::vector<ListEntry> sumTypes() {
  // The entries follow the settlement signs, and the correction type is appended last with its own
  // code.
  std::vector<ListEntry> types = settlementSigns().items<ListEntry>();
  types.push_back({QStringLiteral("Коррекция"), non_clearable::CorrectionType});
  return types;
}

}  // namespace

TfmNonClearableSumm::TfmNonClearableSumm(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  cbCheckType = form.add(Field::list(QStringLiteral("cbCheckType"), QStringLiteral("Тип:"),
                                     PropertyId::CheckType, sumTypes()));
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnFNGetNonClearableSumm"),
                          QStringLiteral("Запрос необнуляемых сумм"),
                          {&TFerox::FNGetNonClearableSumm}, [this] { readBasic(); }));
  form.add(Button::action(QStringLiteral("btnFNGetNonClearableSummEx"),
                          QStringLiteral("Запрос необнуляемых сумм (расш.)"),
                          {&TFerox::FNGetNonClearableSummEx}, [this] { readChosenType(); }));
  form.add(Button::action(QStringLiteral("btnAllNonClearableSummEx"),
                          QStringLiteral("Запрос всех необн. сумм (расш.)"),
                          {&TFerox::FNGetNonClearableSummEx}, [this] { readAllTypes(); }));
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Суммы")));
}

void TfmNonClearableSumm::readBasic() {
  Memo->startReport();
  TDriver& driver = Driver();
  // The four sums are read and formatted only after Check has passed the query.
  Check(driver.FNGetNonClearableSumm());
  Memo->showLines(
      non_clearable::basicLines({driver.Summ1(), driver.Summ2(), driver.Summ3(), driver.Summ4()}));
}

void TfmNonClearableSumm::readChosenType() {
  Memo->startReport();
  field_binding::send({cbCheckType});
  ReadNonClearableSummEx();
}

void TfmNonClearableSumm::readAllTypes() {
  Memo->startReport();
  // Painting is paused while the queries fill the memo. The scope guard turns it back on and moves
  // the caret to the start even if a query throws partway.
  Memo->setUpdatesEnabled(false);
  const auto redraw = qScopeGuard([this] {
    Memo->setUpdatesEnabled(true);
    Memo->caretToStart();
  });
  // The receipts of each settlement sign, not the corrections.
  for (const SettlementSign& sign : settlementSigns().entries()) {
    Driver().setCheckType(std::int32_t(sign.code));
    // Each sign's block is followed by a separator line.
    ReadNonClearableSummEx();
    Memo->addLine(non_clearable::separator());
  }
}

void TfmNonClearableSumm::ReadNonClearableSummEx() {
  TDriver& driver = Driver();
  Check(driver.FNGetNonClearableSummEx());
  const std::array<Currency, non_clearable::SumCount> sums = {
      driver.Summ1(),  driver.Summ2(),  driver.Summ3(),  driver.Summ4(),
      driver.Summ5(),  driver.Summ6(),  driver.Summ7(),  driver.Summ8(),
      driver.Summ9(),  driver.Summ10(), driver.Summ11(), driver.Summ12(),
      driver.Summ13(), driver.Summ14(), driver.Summ15(), driver.Summ16()};
  // detailedLines gets the CheckType the driver reports, together with Summ1 to Summ16 in order.
  for (const QString& line : non_clearable::detailedLines(driver.CheckType(), sums))
    Memo->addLine(line);
}
