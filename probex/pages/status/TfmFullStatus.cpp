/*
 * Runs the long FullStatusReport into a ReportMemo line by line and saves the memo as text. While
 * it runs, the report processes events between its steps, so presses still arrive. FRunning turns
 * away a second start, and the DriverBusyGate holder makes other pages wait for the driver. The
 * report asks stopRequested between steps, which ends it after a Stop press or when a window that
 * was visible is hidden.
 */
#include "TfmFullStatus.h"

#include "DriverBusyGate.h"
#include "ErrorReporter.h"
#include "FullStatusReport.h"
#include "PageTexts.h"
#include "PageButton.h"
#include "ReportMemo.h"
#include "ReportWriter.h"
#include "TextFiles.h"
#include "TDriver.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

constexpr ReportWidths FullStatusWidths{24, 33, 52};

// Returns an empty string on cancel, which save takes as "do nothing".
QString askReportFile(QWidget* parent) {
  // The dialog asks before it overwrites a file.
  return QFileDialog::getSaveFileName(
      parent, PageTexts::translate(QStringLiteral("Сохранить")), QString(),
      PageTexts::translate(QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*.*)")));
}

}  // namespace

TfmFullStatus::TfmFullStatus(QWidget* parent)
    : TPage(parent),
      Memo(new ReportMemo(this)),
      btnGetStatus(makePageButton(this, QStringLiteral("btnGetStatus"), QStringLiteral("Получить"),
                                  QStringLiteral("GetECRStatus"))),
      btnSave(makePageButton(this, QStringLiteral("btnSave"), QStringLiteral("Сохранить"),
                             QStringLiteral("Сохранить отчет в текстовый файл"))),
      btnStop(makePageButton(this, QStringLiteral("btnStop"), QStringLiteral("Прервать"),
                             QStringLiteral("Прервать получение состояния"))),
      FChooseFile(askReportFile) {
  setObjectName(QStringLiteral("fmFullStatus"));
  setWindowTitle(QStringLiteral("Полное состояние"));
  connect(btnGetStatus, &QPushButton::clicked, this, [this] { getStatus(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
  // Stop only sets a flag; the report notices it the next time it calls stopRequested.
  connect(btnStop, &QPushButton::clicked, this, [this] { FStop = true; });
  // There is nothing to stop until a report runs.
  btnStop->setEnabled(false);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnGetStatus);
  buttons->addWidget(btnSave);
  buttons->addWidget(btnStop);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Memo, 1);
  layout->addLayout(buttons);
}

void TfmFullStatus::getStatus() {
  // The report lets events run, so a second press can arrive while it runs.
  if (FRunning) return;
  run([this] {
    FRunning = true;
    const auto running = qScopeGuard([this] { FRunning = false; });
    // Other pages would reach the driver between this report's steps: they wait.
    const DriverBusyGate::Holder gate(windowTitle());
    // The stop flag is cleared at each start, so a Stop press from an earlier run does not end
    // this one.
    FStop = false;
    // Visibility is recorded at the start, so hiding or closing a window that was visible stops
    // the report, while a report started with the window hidden is not stopped for staying hidden.
    FWindowWasVisible = window()->isVisible();
    btnStop->setEnabled(true);
    Memo->startReport();
    // Each line reaches the memo as soon as it is written, and processEvents lets it be drawn
    // while the report is still running.
    ReportWriter writer(FullStatusWidths, [this](const QString& line) { Memo->addLine(line); });
    FullStatusReport report(Driver(), writer,
                            {[] { QApplication::processEvents(); },
                             [this] { return stopRequested(); }});
    // The caret moves to the start only when run returns true.
    if (report.run()) Memo->caretToStart();
  });
  // The action's end enables every button of the page, this one too.
  btnStop->setEnabled(false);
}

bool TfmFullStatus::stopRequested() const {
  // Example: FStop is false, the window was visible at the start and is now hidden, so the result
  // is true.
  return FStop || (FWindowWasVisible && !window()->isVisible());
}

void TfmFullStatus::save() {
  ErrorReporter::guard(this, [this] {
    const QString fileName = FChooseFile(this);
    // An empty name writes nothing; errors while writing are shown by ErrorReporter::guard.
    if (!fileName.isEmpty()) saveTextLines(fileName, Memo->lines());
  });
}
