#pragma once

#include "TRegParams.h"

#include <QString>

namespace Enrolla {

// The servers of the record written into table 19, unchecked: the OFD's when the model
// has the OFD table, the marking server's in format 1.2. Throws FeroxError.
void WriteOFDServers(const TRegParams& params);

// The OFD setup's own work: the servers of the record written into the register (the
// OFD's, and in format 1.2 the marking server's), every value checked before the first is
// written. Throws FeroxError.
void WriteOFDConnection(const TRegParams& params);

// What the register holds now, read back for the user: "Сервер ОФД: host:port", and the
// marking server's line in format 1.2.
QString OFDConnectionSummary(const TRegParams& params);

}  // namespace Enrolla
