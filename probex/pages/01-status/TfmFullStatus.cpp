/*
 * Builds a full report of the register with FullStatusReport inside a StoppableStep, adding each
 * line to the memo as soon as the writer produces it. The memo's lines are saved to a text file on
 * request. The report gets two callbacks from the step: one pumps the event queue between
 * requests, and the other tells it whether the step was stopped.
 */
#include "TfmFullStatus.h"

#include "ErrorReporter.h"
#include "FullStatusReport.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "ReportMemo.h"
#include "ReportWriter.h"
#include "TDriver.h"
#include "TextFiles.h"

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
  btnStop = FStep.addStopButton(form, QStringLiteral("btnStop"),
                                QStringLiteral("Прервать получение состояния"));
}

void TfmFullStatus::getStatus() {
  FStep.run(*btnStop, [this] {
    Memo->startReport();
    ReportWriter writer(FullStatusWidths, [this](const QString& line) { Memo->addLine(line); });
    // Pumping events keeps the window drawn and lets a press of the stop button be seen while the
    // report still runs.
    FullStatusReport report(Driver(), writer,
                            {[this] { FStep.processEvents(); }, [this] { return FStep.ended(); }});
    // The caret goes back to the first line only when run returns true; otherwise the memo stays
    // where the last line left it.
    if (report.run()) Memo->caretToStart();
  });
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
