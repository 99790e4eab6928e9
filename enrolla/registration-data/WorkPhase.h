#pragma once

#include "TRegParams.h"
#include "WorkTypes.h"

#include <QString>

#include <cstdint>

namespace Enrolla {

// Why the fiscal storage in this life phase (FNLifeState) cannot take this work, with what
// to do instead, in words for the user; empty when it can. A registration needs a storage
// that is set up and not yet registered, a re-registration on the same storage and the
// closing of its archive need one in fiscal mode; the other kinds of work need no phase.
QString WorkPhaseProblem(WorkType work, std::int32_t lifeState);

// The kind of registration a record asks for: a new register, a re-registration on the
// same storage or with a new one.
WorkType WorkTypeOfRecord(const TRegParams& params);

}  // namespace Enrolla
