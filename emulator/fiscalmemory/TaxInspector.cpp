/*
 * Checks the tax inspector's password against the one in force and keeps the stored block flag in
 * step with the latest attempt. Other commands call refuseWhileBlocked and are refused while the
 * flag is set.
 */
#include "TaxInspector.h"

#include "CommandTable.h"
#include "Device.h"
#include "FiscalMemory.h"
#include "ResultCodes.h"
#include "StateStore.h"

#include <algorithm>

namespace tax_inspector {
namespace {

// What a blocked register still answers besides the inspector's own commands: the status,
// which tells the program why it is blocked.
constexpr std::string_view StatusMethods[] = {"GetECRStatus", "GetShortECRStatus",
                                              "GetDeviceMetrics"};

}  // namespace

std::int32_t admit(Device& device, Call& call) {
  const std::int64_t password = call.properties.Password();
  const bool right = password == fiscal_memory::taxPassword(device.store);
  // The flag is rewritten only when it disagrees with the outcome. A wrong password on an
  // unblocked register sets it, and a right one on a blocked register clears it. Before the first
  // registration the password in force is 0.
  if (right == fiscal_memory::isBlocked(device.store)) {
    StateChange change;
    fiscal_memory::setBlocked(change, !right);
    if (!device.store.commit(change)) return result::StorageFailure;
  }
  if (!right) {
    device.refusalReason = QStringLiteral(
        "неверный пароль налогового инспектора: ККТ заблокирована до ввода правильного пароля");
    return result::WrongPassword;
  }
  call.properties.setEnteredTaxPassword(std::int32_t(password));
  return result::Ok;
}

std::int32_t refuseWhileBlocked(const Device& device, const Command& command) {
  // Only models with fiscal memory are ever blocked here; tax-inspector commands and the listed
  // status methods still pass.
  if (!device.profile->fiscalMemory || !fiscal_memory::isBlocked(device.store)) return result::Ok;
  if (command.access == Access::TaxInspector ||
      std::ranges::find(StatusMethods, command.method) != std::end(StatusMethods))
    return result::Ok;
  return result::BlockedByTaxPassword;
}

}  // namespace tax_inspector
