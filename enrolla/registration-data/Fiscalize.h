#pragma once

#include "TRegParams.h"

namespace Enrolla {

// Registers or re-registers the register with the record: checks the storage's phase and
// every detail first (nothing is written while one is wrong), writes the details into the
// register's tables and has the fiscal storage build the report. Throws FeroxError on
// failure; a failure once the report is begun cancels it, and a failure after the first
// write puts every written field back as it was (the message names any it could not).
void Fiscalize(const TRegParams& params);

}  // namespace Enrolla
