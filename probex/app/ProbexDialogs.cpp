/*
 * Creates the three dialogs kept for the whole run, each parented to the main window, and
 * registers the reason-codes dialog with program_reason_codes. It then translates every dialog and
 * fills its fields from one settings store. The destructor does the reverse: it stores the fields
 * of the dialogs still alive, commits them and deletes the dialogs. kept() is the list both ends
 * walk; a dialog already destroyed with its parent drops out of it because its QPointer reads
 * null.
 */
#include "ProbexDialogs.h"

#include "ControlValues.h"
#include "ErrorReporter.h"
#include "ProgramReasonCodes.h"
#include "Translation.h"

#include <QSettings>

ProbexDialogs::ProbexDialogs(QWidget& mainWindow, const ProbexPaths& paths)
    : FPaths(paths),
      FReasonCodes(new TfmReasonCodes(&mainWindow)),
      FExPayments2(new TfmExPayments2(&mainWindow)),
      FExPayments(new TfmExPayments(&mainWindow)) {
  program_reason_codes::set(FReasonCodes);
  const auto settings = FPaths.openSettings();
  for (QDialog* dialog : kept()) {
    Translation::translateForm(*dialog);
    ControlValues::restore(*dialog, *settings);
  }
  // The extra sums are kept as the texts typed; one that no longer reads is reported and
  // the program goes on without it.
  for (ExtraPaymentsDialog* summs : {static_cast<ExtraPaymentsDialog*>(FExPayments2),
                                     static_cast<ExtraPaymentsDialog*>(FExPayments)})
    ErrorReporter::guard(&mainWindow, [summs] { summs->readRestoredTexts(); });
}

ProbexDialogs::~ProbexDialogs() {
  const std::vector<QDialog*> dialogs = kept();
  // When all three dialogs are already gone, no store is opened and nothing is written.
  if (dialogs.empty()) return;
  const auto settings = FPaths.openSettings();
  for (QDialog* dialog : dialogs) ControlValues::store(*dialog, *settings);
  ErrorReporter::guard(nullptr, [&] { ProbexPaths::commitSettings(*settings); });
  for (QDialog* dialog : dialogs) delete dialog;
}

std::vector<QDialog*> ProbexDialogs::kept() const {
  std::vector<QDialog*> dialogs;
  for (QDialog* dialog : {static_cast<QDialog*>(FReasonCodes), static_cast<QDialog*>(FExPayments2),
                          static_cast<QDialog*>(FExPayments)})
    if (dialog) dialogs.push_back(dialog);
  return dialogs;
}
