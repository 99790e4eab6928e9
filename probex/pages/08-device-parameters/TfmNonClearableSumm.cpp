#include "TfmNonClearableSumm.h"

#include "FieldReaders.h"
#include "NonClearableSums.h"
#include "PageForm.h"
#include "ReportMemo.h"
#include "TDriver.h"

#include <QComboBox>
#include <QScopeGuard>

namespace {

// The types the "all" request reads: the receipts of each sign, not the corrections.
constexpr int LastReceiptType = 4;

}  // namespace

TfmNonClearableSumm::TfmNonClearableSumm(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  cbCheckType = form.add(Field::list(QStringLiteral("cbCheckType"), QStringLiteral("Тип:"),
                                     PropertyId::CheckType,
                                     std::vector<ListEntry>{{QStringLiteral("Приход"), 1},
                                                            {QStringLiteral("Возврат прихода"), 2},
                                                            {QStringLiteral("Расход"), 3},
                                                            {QStringLiteral("Возврат расхода"), 4},
                                                            {QStringLiteral("Коррекция"), 5}}));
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
  Check(driver.FNGetNonClearableSumm());
  Memo->showLines(
      non_clearable::basicLines({driver.Summ1(), driver.Summ2(), driver.Summ3(), driver.Summ4()}));
}

void TfmNonClearableSumm::readChosenType() {
  Memo->startReport();
  ReadNonClearableSummEx(codeOf(*cbCheckType));
}

void TfmNonClearableSumm::readAllTypes() {
  Memo->startReport();
  Memo->setUpdatesEnabled(false);
  const auto redraw = qScopeGuard([this] {
    Memo->setUpdatesEnabled(true);
    Memo->caretToStart();
  });
  for (int type = 1; type <= LastReceiptType; ++type) {
    ReadNonClearableSummEx(type);
    Memo->addLine(non_clearable::separator());
  }
}

void TfmNonClearableSumm::ReadNonClearableSummEx(int checkType) {
  TDriver& driver = Driver();
  driver.setCheckType(checkType);
  Check(driver.FNGetNonClearableSummEx());
  const std::array<Currency, non_clearable::SumCount> sums = {
      driver.Summ1(),  driver.Summ2(),  driver.Summ3(),  driver.Summ4(),
      driver.Summ5(),  driver.Summ6(),  driver.Summ7(),  driver.Summ8(),
      driver.Summ9(),  driver.Summ10(), driver.Summ11(), driver.Summ12(),
      driver.Summ13(), driver.Summ14(), driver.Summ15(), driver.Summ16()};
  for (const QString& line : non_clearable::detailedLines(driver.CheckType(), sums))
    Memo->addLine(line);
}
