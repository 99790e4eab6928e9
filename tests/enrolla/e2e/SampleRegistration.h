#pragma once

#include "TRegParams.h"

#include <QString>

// A first registration in format 1.2 of the register with this serial number, as a user
// of the data pages would enter it: an entrepreneur, the OFD and marking servers, the
// simplified tax system, no special work modes.
Enrolla::TRegParams sampleRegistration(const QString& kktSerial);
