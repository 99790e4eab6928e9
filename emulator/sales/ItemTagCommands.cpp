/*
 * Attaches the caller's own fiscal tags to the last item of the open receipt, for three commands:
 * a single tag, a composite tag passed through composite_tag::send, and a block of TLV records.
 * Each command builds one StateChange. The receipt is read from the store, the tag is appended as
 * a TLV record to the newest Item line, and the whole receipt is saved back and committed, so a
 * refused tag leaves the stored receipt untouched. The shared checks are the tag number (1000 or
 * more), the tag's length, an open receipt that holds an item, and a 512-byte cap on the item's
 * records.
 */
#include "SalesCommands.h"

#include "CompositeTag.h"
#include "Device.h"
#include "Issuing.h"
#include "Receipt.h"
#include "ResultCodes.h"
#include "SalesSupport.h"
#include "StateStore.h"
#include "TagSending.h"
#include "TagValue.h"
#include "Tlv.h"

#include <algorithm>
#include <variant>

namespace item_tag_commands {
namespace {

// The most of the caller's own records one item carries, within what an item (1059) holds.
constexpr qsizetype MaxItemTagBytes = 512;
// Tag numbers below this are refused with FNBadParameters before the length or the receipt is
// looked at.
constexpr int LowestTag = 1000;

// Adds the tag to the item last registered in the open receipt.
std::int32_t stageItemTag(std::optional<Receipt>& receipt, std::uint16_t number,
                          const QByteArray& value) {
  if (number < LowestTag) return result::FNBadParameters;
  if (const std::int32_t refused = fiscal::checkTagLength(number, value.size())) return refused;
  if (!receipt) return result::WrongMode;
  // The search runs from the end, so discounts, charges or cancellations added after the item do
  // not hide it; a receipt with no Item line gives FNWrongState.
  const auto last = std::find_if(receipt->lines.rbegin(), receipt->lines.rend(),
                                 [](const ReceiptLine& line) { return line.kind == LineKind::Item; });
  if (last == receipt->lines.rend()) return result::FNWrongState;
  // The work is done on a copy, so a record that would pass the cap leaves the line as it was; for
  // example, 500 bytes already held plus a 20-byte record makes 520, which is refused.
  QByteArray tags = last->tags;
  tags.append(fiscal::TlvWriter().addBytes(number, value).bytes());
  if (tags.size() > MaxItemTagBytes) return result::FNTlvTooLarge;
  last->tags = tags;
  return result::Ok;
}

// This is the store-backed form: it checks the tag against the device, reads the open receipt and,
// on success, writes the whole receipt into the change; nothing is committed here.
std::int32_t stageItemTag(Device& device, std::uint16_t number, const QByteArray& value,
                          StateChange& change) {
  if (const std::int32_t refused = fiscal::checkItemTag(device, number)) return refused;
  std::optional<Receipt> receipt = receipt_store::open(device.store);
  if (const std::int32_t refused = stageItemTag(receipt, number, value)) return refused;
  receipt_store::save(change, *receipt);
  return result::Ok;
}

}  // namespace

std::int32_t sendTagOperation(Device& device, Call& call) {
  const auto value = fiscal::tagValue(call.properties);
  if (const auto* refused = std::get_if<std::int32_t>(&value)) return *refused;
  const int number = call.properties.TagNumber();
  // The number must fit the 16 bits of the cast below; larger values would wrap.
  if (number > 0xFFFF) return result::FNBadParameters;
  StateChange change;
  if (const std::int32_t refused =
          stageItemTag(device, std::uint16_t(number), std::get<QByteArray>(value), change))
    return refused;
  return sales::commit(device, change);
}

std::int32_t sendStlvTagOperation(Device& device, Call& call) {
  return composite_tag::send(device, call.properties,
                             [&device](std::uint16_t number, const QByteArray& value,
                                       StateChange& change) {
                               // The staging used for a single tag is handed to
                               // composite_tag::send as its callback.
                               return stageItemTag(device, number, value, change);
                             });
}

std::int32_t sendTlvOperation(Device& device, Call& call) {
  const fiscal::TlvDecoding decoded = fiscal::TlvReader::decodeNested(call.properties.TLVData());
  if (!decoded.ok() || decoded.records.empty()) return result::FNBadParameters;
  StateChange change;
  // Each record is staged onto the receipt as the change already holds it.
  std::optional<Receipt> receipt = receipt_store::open(device.store);
  // Records are staged one by one onto the same in-memory receipt, so each later record counts the
  // earlier ones toward the 512-byte cap. The first refusal returns before anything is saved or
  // committed, so the block is taken whole or not at all.
  for (const fiscal::TlvRecord& record : decoded.records) {
    if (const std::int32_t refused = fiscal::checkItemTag(device, record.tag)) return refused;
    if (const std::int32_t refused = stageItemTag(receipt, record.tag, record.value))
      return refused;
  }
  if (receipt) receipt_store::save(change, *receipt);
  return sales::commit(device, change);
}

}  // namespace item_tag_commands
