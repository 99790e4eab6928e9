#pragma once

#include "TRegParams.h"

namespace Enrolla {

// Registers or re-registers the register with the record: checks every detail first
// (nothing is written while one is wrong), writes the details into the register's tables
// and has the fiscal storage build the report. Throws FeroxError on failure; a failure
// after the first write names the details already written, which the register keeps,
// and a failure once the report is begun cancels it.
void Fiscalize(const TRegParams& params);

}  // namespace Enrolla
