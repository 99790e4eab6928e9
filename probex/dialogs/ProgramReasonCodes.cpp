/*
 * Holds the single reason-codes dialog in a QPointer, so current() turns nullptr once that dialog
 * object is destroyed.
 */
#include "ProgramReasonCodes.h"

#include "TfmReasonCodes.h"

#include <QPointer>

namespace program_reason_codes {
namespace {

QPointer<TfmReasonCodes>& kept() {
  static QPointer<TfmReasonCodes> dialog;
  return dialog;
}

}  // namespace

TfmReasonCodes* current() { return kept(); }

void set(TfmReasonCodes* dialog) { kept() = dialog; }

}  // namespace program_reason_codes
