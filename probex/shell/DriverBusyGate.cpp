/*
 * One process-wide gate lets only one page operation use the driver at a time. It is an optional
 * owner caption under a mutex: a Holder claims it on construction and clears it on destruction,
 * and heldBy reports who holds it now.
 */
#include "DriverBusyGate.h"

#include "FeroxError.h"
#include "PageTexts.h"

#include <mutex>
#include <utility>

namespace {

// A function-local static, so the gate exists from its first use on.
struct GateState {
  std::mutex mutex;
  std::optional<QString> owner;
};

GateState& gate() {
  static GateState state;
  return state;
}

}  // namespace

DriverBusyGate::Holder::Holder(const QString& ownerCaption) {
  const std::lock_guard lock(gate().mutex);
  // A second claim fails at once and names the page that holds the gate.
  if (gate().owner) throw FeroxError(busyMessage(*gate().owner));
  gate().owner = ownerCaption;
}

// The moved-from holder gives up its claim, so only one destructor clears the owner.
DriverBusyGate::Holder::Holder(Holder&& other) noexcept
    : FHolds(std::exchange(other.FHolds, false)) {}

DriverBusyGate::Holder::~Holder() {
  if (!FHolds) return;
  const std::lock_guard lock(gate().mutex);
  gate().owner.reset();
}

std::optional<QString> DriverBusyGate::heldBy() {
  const std::lock_guard lock(gate().mutex);
  return gate().owner;
}

QString DriverBusyGate::busyMessage(const QString& ownerCaption) {
  return PageTexts::translate(
             QStringLiteral("Драйвер занят: выполняется операция на странице «%1». Дождитесь её "
                            "окончания или остановите её."))
      .arg(ownerCaption);
}
