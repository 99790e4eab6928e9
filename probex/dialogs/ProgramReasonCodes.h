#pragma once

class TfmReasonCodes;

// The change-reason dialog the program keeps for the whole run, its boxes kept between
// runs: every page that asks for reasons opens this one, so that what was chosen last
// time is offered again.
namespace program_reason_codes {

// Nullptr until the program made its dialog, and after the dialog is gone.
TfmReasonCodes* current();
void set(TfmReasonCodes* dialog);

}  // namespace program_reason_codes
