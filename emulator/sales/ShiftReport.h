#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>

struct Device;

namespace fiscal {
struct IssuedDocument;
}

// The texts of the shift's reports, built from the registers as they stand.
namespace shift_report {

// The report without clearing (X) or, with the closing document, with clearing (Z).
QStringList totals(const Device& device, int operatorNumber,
                   const fiscal::IssuedDocument* closingDocument);
QStringList departments(const Device& device, int operatorNumber);
QStringList taxes(const Device& device, int operatorNumber);
QStringList operationRegisters(const Device& device, int operatorNumber);
QStringList cashiers(const Device& device, int operatorNumber);
QStringList hours(const Device& device, int operatorNumber);
QStringList wares(const Device& device, int operatorNumber);

}  // namespace shift_report
