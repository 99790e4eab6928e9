/*
 * Forms the sale notification of a receipt. Each item line whose marking code classify accepts
 * becomes one 1059 structure. The structures go to addNotification together with the issued
 * document's number, fiscal sign and time and the current registration's INN and registration
 * number. A receipt with no such line adds nothing and returns Ok.
 */
#include "SaleNotification.h"

#include "Device.h"
#include "FiscalTagNumbers.h"
#include "ItemCodes.h"
#include "MarkingCode.h"
#include "Notifications.h"
#include "Receipt.h"
#include "ResultCodes.h"
#include "Storage.h"

namespace marking {
namespace {

// A quantity of 1500000 millionths is written as 1.500000.
constexpr int QuantityDecimals = 6;  // quantities are kept in millionths

fiscal::TlvWriter soldItem(const ReceiptLine& line, const MarkingCode& code) {
  using namespace fiscal::tag;
  fiscal::TlvWriter records;
  records.append(item_codes::productCodeRecord(code))
      .addNumber(ProductAssignedStatus, std::uint64_t(line.productStatus))
      .addFvln(Quantity, std::uint64_t(line.quantity), QuantityDecimals)
      .addNumber(MeasureUnit, std::uint64_t(line.measureUnit))
      .addMoney(ItemAmount, line.amount);
  return records;
}

}  // namespace

std::int32_t notifyMarkedSale(const Device& device, StateChange& change, const Receipt& receipt,
                              const fiscal::IssuedDocument& document) {
  fiscal::TlvWriter items;
  bool any = false;
  for (const ReceiptLine& line : receipt.lines) {
    // Lines that are not items, lines without a code and codes classify rejects are skipped
    // without refusing the receipt.
    if (line.kind != LineKind::Item || line.markingCode.isEmpty()) continue;
    const auto code = classify(line.markingCode);
    if (!code) continue;
    items.addStructure(fiscal::tag::Item, soldItem(line, *code));
    any = true;
  }
  if (!any) return result::Ok;
  const auto registration = fiscal::currentRegistration(device);
  // The registration is looked up only when there is something to notify, and without one the
  // receipt is refused with FNWrongState.
  if (!registration) return result::FNWrongState;
  const NotifiedReceipt notified{document.number,   document.fiscalSign,
                                 document.dateTime, calculationSign(receipt.type),
                                 registration->inn, registration->rnm};
  return addNotification(device.store, change, fiscal::Storage(device).serial(), notified, items);
}

}  // namespace marking
