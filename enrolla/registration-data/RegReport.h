#pragma once

#include "TRegParams.h"
#include "TSlip.h"

namespace Enrolla {

// The registration report: the registration data as label-value lines, with the signed
// document's date, number and fiscal sign above them when withHeading.
void BuildRegReport(TSlip& slip, const TRegParams& params, bool withHeading);

}  // namespace Enrolla
