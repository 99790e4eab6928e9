/*
 * Stress test run on a worker thread through PageLoop. startLoop checks the repetition count,
 * resets the counters and starts openCancelLoop. Each repetition prints ten random lines, cuts,
 * reads cash registers 193 to 208, then opens and cancels a sale receipt. Every driver result goes
 * through passed, which counts failures and decides whether to go on. While the loop runs,
 * PageLoop calls showCounts, and its ended signal shows the last error.
 */
#include "TfmTest.h"

#include "FeroxError.h"
#include "FieldValues.h"
#include "PageForm.h"
#include "PageLoop.h"
#include "PageTexts.h"
#include "RandomPrintText.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int LinesPerRepetition = 10;
// Registers 193 through 208: sixteen reads per repetition.
constexpr std::int32_t FirstCashRegister = 193;
constexpr std::int32_t LastCashRegister = 208;
constexpr std::int32_t SaleReceipt = 0;

}  // namespace

TfmTest::TfmTest(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.band(QStringLiteral("Открытие/отмена чека"), QStringLiteral("gbOpenCancel"));
  edtRepCount = form.add(Field::integer(QStringLiteral("edtRepCount"), QStringLiteral("Количество повторов:"))
                             .text(QStringLiteral("10")));
  chbStopOnError = form.add(
      Field::check(QStringLiteral("chbStopOnError"), QStringLiteral("Останавливать при ошибке")));
  QPushButton* btnStart = form.add(Button::action(
      QStringLiteral("btnStart"), QStringLiteral("Начать"),
      {&TFerox::PrintString, &TFerox::CutCheck, &TFerox::GetCashReg, &TFerox::OpenCheck,
       &TFerox::CancelCheck},
      [this] { startLoop(); }));
  QPushButton* btnStop =
      form.add(Button::local(QStringLiteral("btnStop"), QStringLiteral("Прервать"), {}, [] {}));
  lblDone = form.add(Field::display(QStringLiteral("lblDone"), QStringLiteral("Выполнено:")));
  lblErrors = form.add(Field::display(QStringLiteral("lblErrors"), QStringLiteral("Кол-во ошибок:")));
  lblError = form.note({});
  lblError->setObjectName(QStringLiteral("lblError"));
  lblError->setAccessibleName(QStringLiteral("Ошибка"));

  // PageLoop gets both buttons and the display callback. It is created last, once every label it
  // updates exists.
  FLoop = std::make_unique<PageLoop>(*this, *btnStart, *btnStop, [this] { showCounts(); });
  connect(FLoop.get(), &PageLoop::ended, this, &TfmTest::showLastError);
}

TfmTest::~TfmTest() = default;

void TfmTest::startLoop() {
  // A negative count is refused before any counter is reset. Zero is allowed and means run until
  // stopped.
  const std::int32_t total = parseInteger(edtRepCount->text());
  if (total < 0) throw FeroxError(invalidFieldMessage(QStringLiteral("Количество повторов")));
  FDone = 0;
  FTotal = total;
  // The old error line is cleared, so a new run never shows the previous run's failure.
  lblError->clear();
  FStopOnError = chbStopOnError->isChecked();
  FErrors = 0;
  FLastResult = 0;
  FLastDescription.clear();
  // All fields the worker reads are set before the start, so it never sees the last run's values.
  FLoop->start([this](TNotifyThread& thread) { openCancelLoop(thread); });
}

void TfmTest::openCancelLoop(TNotifyThread& thread) {
  while (!thread.stopRequested()) {
    // The repetition is counted before it runs, so one that ends early on an error still shows as
    // done.
    ++FDone;
    if (!repetition(thread)) return;
    // A total of 0 never matches: the loop runs until it is stopped.
    if (FDone == FTotal) return;
  }
}

bool TfmTest::repetition(TNotifyThread& thread) {
  TDriver& driver = Driver();
  // Stop is checked before each line, so a stop takes effect within a repetition rather than after
  // it.
  for (int line = 0; line < LinesPerRepetition && !thread.stopRequested(); ++line) {
    driver.setStringForPrinting(randomPrintText(FRandom));
    // Each line waits for printing to finish before the next is sent.
    if (!passed(driver.PrintString()) || !passed(driver.WaitForPrinting())) return false;
  }
  driver.setCutType(true);
  if (!passed(driver.CutCheck()) || !passed(driver.WaitForPrinting())) return false;
  for (std::int32_t number = FirstCashRegister;
       number <= LastCashRegister && !thread.stopRequested(); ++number) {
    driver.setRegisterNumber(number);
    if (!passed(driver.GetCashReg())) return false;
  }
  driver.setCheckType(SaleReceipt);
  // The open result is kept: the check below needs it apart from passed.
  const std::int32_t opened = driver.OpenCheck();
  if (!passed(opened)) return false;
  // A receipt this repetition opened is cancelled even when the stop came meanwhile:
  // stopping the test must not leave an open receipt on the register.
  if (thread.stopRequested() && opened != 0) return false;
  return passed(driver.CancelCheck());
}

bool TfmTest::passed(std::int32_t result) {
  // Zero is success. Nothing is recorded for it.
  if (result == 0) return true;
  FLastResult = result;
  FLastDescription = Driver().ResultCodeDescription();
  ++FErrors;
  // With stop-on-error off, a failure only counts: after three failures FErrors is 3 and the loop
  // goes on.
  return !FStopOnError;
}

void TfmTest::showLastError() {
  // Only when the loop stopped on a failure does the label show its code and the driver's text for
  // it. Otherwise the counts alone tell.
  if (FLastResult != 0 && FStopOnError)
    lblError->setText(PageTexts::translate(QStringLiteral("Ошибка: ")) +
                      QString::number(FLastResult) + QStringLiteral(", ") + FLastDescription);
}

void TfmTest::showCounts() {
  lblDone->setText(QString::number(FDone));
  lblErrors->setText(QString::number(FErrors));
}
