#pragma once

#include "TRegParams.h"

#include <QByteArray>
#include <QString>

// A first registration in format 1.2 of the register with this serial number, as a user
// of the data pages would enter it: an entrepreneur, the OFD and marking servers, the
// simplified tax system, no special work modes.
Enrolla::TRegParams sampleRegistration(const QString& kktSerial);

// The registration-parameter file the chain's system prepares for X5 mode from the
// registration p describes: lines "key: value" in windows-1251 with CR LF ends.
QByteArray x5RegistrationParameterFile(const Enrolla::TRegParams& p);
