/*
 * Runs a repeat test against the device. Each repetition prints ten random lines, cuts the
 * receipt, reads sixteen cash registers, then opens and cancels a sale receipt. The loop runs on a
 * PageWorker thread. Meanwhile a GUI-thread timer shows the done and error counts every 300 ms.
 * startLoop resets the counters and the stop-on-error flag before the worker starts, the worker
 * writes them, and loopEnded reads them when the worker's finished signal arrives, then
 * disconnects the driver and shows the last error.
 */
#include "TfmTest.h"

#include "ErrorReporter.h"
#include "FeroxError.h"
#include "FieldValues.h"
#include "PageFields.h"
#include "PageTexts.h"
#include "PageWorker.h"
#include "RandomPrintText.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int DisplayIntervalMs = 300;
constexpr int LinesPerRepetition = 10;
constexpr std::int32_t FirstCashRegister = 193;
constexpr std::int32_t LastCashRegister = 208;
constexpr std::int32_t SaleReceipt = 0;

}  // namespace

TfmTest::TfmTest(QWidget* parent) : TPage(parent), FDisplayTimer(new QTimer(this)) {
  setObjectName(QStringLiteral("fmTest"));
  setWindowTitle(QStringLiteral("Тест"));
  auto* layout = new QVBoxLayout(this);
  auto* box = new QGroupBox(QStringLiteral("Открытие/отмена чека"), this);
  box->setObjectName(QStringLiteral("gbOpenCancel"));
  auto* grid = new QGridLayout(box);
  edtRepCount = newEdit(box, QStringLiteral("edtRepCount"), {});
  edtRepCount->setText(QStringLiteral("10"));
  addFieldRow(*grid, QStringLiteral("Количество повторов:"), edtRepCount);
  chbStopOnError = newCheckBox(box, QStringLiteral("chbStopOnError"),
                               QStringLiteral("Останавливать при ошибке"), {});
  grid->addWidget(chbStopOnError, grid->rowCount(), 0, 1, 2);
  btnStart = newButton(box, QStringLiteral("btnStart"), QStringLiteral("Начать"),
                       QStringLiteral("PrintString, CutCheck, GetCashReg, OpenCheck, CancelCheck"));
  btnStop = newButton(box, QStringLiteral("btnStop"), QStringLiteral("Прервать"), {});
  addButtonRow(*grid, {btnStart, btnStop});
  lblDone = new QLabel(QStringLiteral("0"), box);
  lblDone->setObjectName(QStringLiteral("lblDone"));
  lblErrors = new QLabel(QStringLiteral("0"), box);
  lblErrors->setObjectName(QStringLiteral("lblErrors"));
  addFieldRow(*grid, QStringLiteral("Выполнено:"), lblDone);
  addFieldRow(*grid, QStringLiteral("Кол-во ошибок:"), lblErrors);
  lblError = new QLabel(box);
  lblError->setObjectName(QStringLiteral("lblError"));
  lblError->setAccessibleName(QStringLiteral("Ошибка"));
  lblError->setWordWrap(true);
  grid->addWidget(lblError, grid->rowCount(), 0, 1, 2);
  layout->addWidget(box);
  layout->addStretch();

  FDisplayTimer->setInterval(DisplayIntervalMs);
  connect(FDisplayTimer, &QTimer::timeout, this, &TfmTest::showCounts);
  connect(btnStart, &QPushButton::clicked, this, [this] { run([this] { startLoop(); }); });
  // Stopping only raises the flag: it is no driver action and is never refused.
  connect(btnStop, &QPushButton::clicked, this, [this] {
    if (FWorker) FWorker->stop();
  });
  // Start is enabled and Stop disabled until a loop runs.
  showRunning(false);
}

TfmTest::~TfmTest() {
  // The worker's loop uses this page's fields and the driver, so the destructor waits for it to
  // end before the members go away.
  if (FWorker) FWorker->join();
}

void TfmTest::startLoop() {
  // A negative count throws before any counter is reset or the worker is created.
  const std::int32_t total = parseInteger(edtRepCount->text());
  if (total < 0) throw FeroxError(invalidFieldMessage(QStringLiteral("Количество повторов")));
  // The worker is made once and reused, so finished is connected to loopEnded only once.
  if (!FWorker) {
    FWorker = std::make_unique<PageWorker>(windowTitle());
    connect(FWorker.get(), &PageWorker::finished, this, &TfmTest::loopEnded);
  }
  // All counters are reset before the start, so the worker and the first showCounts see only the
  // new run's values.
  FDone = 0;
  FTotal = total;
  lblError->clear();
  FStopOnError = chbStopOnError->isChecked();
  FErrors = 0;
  FLastResult = 0;
  FLastDescription.clear();
  // The driver object is created on this thread, never on the worker.
  Driver();
  FWorker->start([this](TNotifyThread& thread) { openCancelLoop(thread); });
  showCounts();
  showRunning(true);
  FDisplayTimer->start();
}

// FDone counts a repetition before it runs, so a repetition cut short by a stop or an error still
// counts as done; with a total of 3 the loop returns right after the third repetition.
void TfmTest::openCancelLoop(TNotifyThread& thread) {
  while (!thread.stopRequested()) {
    ++FDone;
    if (!repetition(thread)) return;
    // A total of 0 never matches: the loop runs until it is stopped.
    if (FDone == FTotal) return;
  }
}

bool TfmTest::repetition(TNotifyThread& thread) {
  TDriver& driver = Driver();
  // The stop check only shortens the printing and register loops; once begun, a repetition still
  // cuts, opens and cancels the receipt.
  for (int line = 0; line < LinesPerRepetition && !thread.stopRequested(); ++line) {
    driver.setStringForPrinting(randomPrintText(FRandom));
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
  const std::int32_t opened = driver.OpenCheck();
  if (!passed(opened)) return false;
  // A receipt this repetition opened is cancelled even when the stop came meanwhile:
  // stopping the test must not leave an open receipt on the register.
  if (thread.stopRequested() && opened != 0) return false;
  return passed(driver.CancelCheck());
}

// Zero is success. Otherwise the code and the driver's description are kept for loopEnded and the
// error is counted. The repetition goes on unless stop on error is set: result 3 with the box
// unchecked counts one error and returns true.
bool TfmTest::passed(std::int32_t result) {
  if (result == 0) return true;
  FLastResult = result;
  FLastDescription = Driver().ResultCodeDescription();
  ++FErrors;
  return !FStopOnError;
}

void TfmTest::loopEnded(const QString& failure) {
  FDisplayTimer->stop();
  showRunning(false);
  // The disconnect goes through run on the GUI thread, after the worker has finished.
  run([] { Driver().Disconnect(); });
  showCounts();
  // The error text appears only when the run stopped on an error; tolerated errors show only in
  // the count.
  if (FLastResult != 0 && FStopOnError)
    lblError->setText(PageTexts::translate(QStringLiteral("Ошибка: ")) +
                      QString::number(FLastResult) + QStringLiteral(", ") + FLastDescription);
  if (!failure.isEmpty()) ErrorReporter::show(this, failure);
}

void TfmTest::showRunning(bool running) {
  keepButtonDisabled(*btnStart, running);
  keepButtonDisabled(*btnStop, !running);
}

void TfmTest::showCounts() {
  lblDone->setText(QString::number(FDone));
  lblErrors->setText(QString::number(FErrors));
}
