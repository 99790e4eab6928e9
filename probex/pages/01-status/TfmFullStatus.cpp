#include "TfmFullStatus.h"

#include "DriverBusyGate.h"
#include "ErrorReporter.h"
#include "FullStatusReport.h"
#include "MessageBoxes.h"
#include "PageTexts.h"
#include "FormEvents.h"
#include "PageForm.h"
#include "ReentryGuard.h"
#include "ReportMemo.h"
#include "ReportWriter.h"
#include "TextFiles.h"
#include "TDriver.h"

#include <QPushButton>

namespace {

constexpr ReportWidths FullStatusWidths{24, 33, 52};

}  // namespace

TfmFullStatus::TfmFullStatus(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Отчет")));
  form.column();
  form.buttonColumns(1);
  // The report runs its own action cycle once it knows it is not a second press.
  btnGetStatus = form.add(Button::local(QStringLiteral("btnGetStatus"), QStringLiteral("Получить"),
                                        QStringLiteral("GetECRStatus"), [this] { getStatus(); }));
  btnSave = form.add(Button::local(QStringLiteral("btnSave"), QStringLiteral("Сохранить"),
                                   QStringLiteral("Сохранить отчет в текстовый файл"),
                                   [this] { save(); }));
  btnStop = form.add(Button::local(QStringLiteral("btnStop"), QStringLiteral("Прервать"),
                                   QStringLiteral("Прервать получение состояния"),
                                   [this] { FStop = true; }));
  // There is nothing to stop until a report runs.
  btnStop->setEnabled(false);
}

void TfmFullStatus::getStatus() {
  // The report lets events run, so a second press can arrive while it runs.
  const ReentryGuard guard(FRunning);
  if (!guard.entered()) return;
  run([this] {
    // Other pages would reach the driver between this report's steps: they wait.
    const DriverBusyGate::Holder gate(windowTitle());
    FStop = false;
    bool windowClosed = false;
    PendingEvents events = pendingEventsOf(*this);
    btnStop->setEnabled(true);
    Memo->startReport();
    ReportWriter writer(FullStatusWidths, [this](const QString& line) { Memo->addLine(line); });
    FullStatusReport report(Driver(), writer,
                            {[&] { windowClosed = !events.process(); },
                             [&] { return FStop || windowClosed; }});
    if (report.run()) Memo->caretToStart();
  });
  // The action's end enables every button of the page, this one too.
  btnStop->setEnabled(false);
}

void TfmFullStatus::save() {
  ErrorReporter::guard(this, [this] {
    // The dialog asks before it overwrites a file.
    const auto fileName = MessageBoxes::chooseFile(
        this, {.mode = MessageBoxes::FileMode::Save,
               .caption = PageTexts::translate(QStringLiteral("Сохранить")),
               .fileName = {},
               .filter = PageTexts::translate(QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*.*)")),
               .defaultSuffix = {}});
    if (fileName) saveTextLines(*fileName, Memo->lines());
  });
}
