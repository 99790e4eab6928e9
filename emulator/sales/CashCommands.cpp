/*
 * Carries out cash in, cash out and drawer opening. moveCash checks the amount and the shift and
 * prints the document before it touches any state, so a printing failure leaves the registers as
 * they were. The register updates, the printed lines and the drawer's opening then go into one
 * StateChange that sales::commit applies.
 */
#include "SalesCommands.h"

#include "CashDrawer.h"
#include "Device.h"
#include "PrintedDocument.h"
#include "ResultCodes.h"
#include "SalesRegisters.h"
#include "SalesSettings.h"
#include "SalesSupport.h"
#include "Shift.h"
#include "StateStore.h"

namespace cash_commands {
namespace {

// Cash put into the drawer (income) or taken out of it: printed, counted, drawer opened.
std::int32_t moveCash(Device& device, Call& call, bool income) {
  const Currency amount = call.properties.Summ1();
  // Amounts that validAmount rejects are refused, and so is zero.
  if (!sales::validAmount(amount) || amount == Currency()) return result::InvalidParameters;
  // shiftFresh returns a nonzero code when the operation is refused.
  if (const std::int32_t refused = sales::shiftFresh(device)) return refused;
  const Currency inHand = registers::cashAmount(device.store, registers::CashInHand);
  const SalesSettings settings = sales_settings::read(device);
  // Cash is checked only with cashControl on, so 600 out of 500 in hand is refused then and let
  // through otherwise.
  if (!income && settings.cashControl && amount > inHand) return result::NotEnoughCash;
  PrintedDocument document(device);
  document.header(device, sales::operatorOf(call.properties), shift::currentNumber(device.store))
      .centered(income ? QStringLiteral("ВНЕСЕНИЕ") : QStringLiteral("ВЫПЛАТА"))
      .amount(QStringLiteral("СУММА"), amount)
      .amount(QStringLiteral("НАЛИЧНОСТЬ В КАССЕ"), income ? inHand + amount : inHand - amount);
  if (const std::int32_t code = documents::print(device, document.lines())) return code;
  StateChange change;
  registers::Updates updates(device.store);
  updates.addCash(registers::CashInHand, income ? amount : -amount);
  updates.addCash(income ? registers::CashIncomes : registers::CashOutcomes, amount);
  updates.addCount(income ? registers::IncomeCount : registers::OutcomeCount);
  // Cash in and cash out both count as a document.
  updates.addCount(registers::DocumentsLow);
  updates.writeTo(change);
  documents::remember(change, document.lines());
  // The drawer opens on a cash move only when the settings ask for it.
  if (settings.drawerOnCashMoves) drawer_state::open(change, device.clock.now());
  return sales::commit(device, change);
}

}  // namespace

std::int32_t cashIncome(Device& device, Call& call) { return moveCash(device, call, true); }

std::int32_t cashOutcome(Device& device, Call& call) { return moveCash(device, call, false); }

std::int32_t openDrawer(Device& device, Call& call) {
  // Two drawer connectors, numbered from 0.
  const int drawer = call.properties.DrawerNumber();
  // Only 0 and 1 are accepted, and both open the same drawer state.
  if (drawer < 0 || drawer > 1) return result::InvalidParameters;
  StateChange change;
  drawer_state::open(change, device.clock.now());
  return sales::commit(device, change);
}

}  // namespace cash_commands
