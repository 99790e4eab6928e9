/*
 * Turns the driver's nonzero result codes into FeroxError exceptions that carry the code and the
 * driver's own description.
 */
#include "FeroxDevice.h"

#include "FeroxError.h"

namespace Enrolla {

void TFeroxDevice::Check(std::int32_t resultCode) {
  if (resultCode != 0)
    throw FeroxError(QStringLiteral("%1, %2").arg(resultCode).arg(ResultCodeDescription()));
}

}  // namespace Enrolla
