/*
 * Builds item-code records and puts them on the last item line of the open receipt. Both attach
 * paths load the receipt and find the item with lastItem, append TLV bytes to that line's tags and
 * stage the receipt in the caller's StateChange; nothing is committed here. attach wraps a
 * classified code in the ItemProductCode structure under a member tag from memberTag. For codes of
 * marked goods it also requires an accepted check result with the same bytes. It adds that
 * result's checking status as its own record and removes the result from the accepted list in the
 * same change. attachLegacy writes the caller's prepared bytes under ProductCode.
 */
#include "ItemCodes.h"

#include "Device.h"
#include "FiscalTagNumbers.h"
#include "Issuing.h"
#include "Receipt.h"
#include "ResultCodes.h"
#include "Storage.h"
#include "TagSending.h"
#include "Tlv.h"

#include <algorithm>

namespace marking::item_codes {
namespace {

// Members of 1163 by the kind of code.
std::uint16_t memberTag(const MarkingCode& code) {
  // GS1 DataMatrix codes split three ways: the short tobacco kind gives 1306, marked goods 1305
  // and the rest 1304. Any type not listed falls to 1300.
  switch (code.type) {
    case Ean8Code:
      return 1301;
    case Ean13Code:
      return 1302;
    case Itf14Code:
      return 1303;
    case Gs1DataMatrixCode:
      if (code.kind == code_kind::Short) return 1306;
      return code.marksGoods() ? 1305 : 1304;
    case FurCode:
      return 1307;
    case Egais20Code:
      return 1308;
    case Egais30Code:
      return 1309;
    default:
      return 1300;
  }
}

std::int32_t refuse(Device& device, std::int32_t code, const QString& reason) {
  device.refusalReason = reason;
  return code;
}

// The last item of the open receipt, or the refusing code.
std::variant<std::int32_t, ReceiptLine*> lastItem(Device& device, std::optional<Receipt>& receipt) {
  // The two refusals differ: no open receipt gives WrongMode, while a receipt without an item
  // gives FNWrongState.
  if (!receipt) return refuse(device, result::WrongMode, QStringLiteral("чек не открыт"));
  // Searching from the back finds the latest item and skips any non-item lines after it.
  const auto last =
      std::find_if(receipt->lines.rbegin(), receipt->lines.rend(),
                   [](const ReceiptLine& line) { return line.kind == LineKind::Item; });
  if (last == receipt->lines.rend())
    return refuse(device, result::FNWrongState, QStringLiteral("в чеке нет товара для кода"));
  // The pointer goes into receipt->lines, so it holds only while the caller's receipt lives and
  // its lines are not resized.
  return &*last;
}

}  // namespace

QByteArray productCodeRecord(const MarkingCode& code) {
  return fiscal::TlvWriter()
      .addStructure(fiscal::tag::ItemProductCode,
                    fiscal::TlvWriter().addBytes(memberTag(code), code.bytes))
      .bytes();
}

std::int32_t attach(Device& device, StateChange& change, const MarkingCode& code) {
  std::optional<Receipt> receipt = receipt_store::open(device.store);
  const auto found = lastItem(device, receipt);
  if (const auto* refused = std::get_if<std::int32_t>(&found)) return *refused;
  ReceiptLine& item = *std::get<ReceiptLine*>(found);
  // An item takes one code; a second is refused rather than replacing the first.
  if (!item.markingCode.isEmpty())
    return refuse(device, result::FNWrongState, QStringLiteral("у товара уже есть код"));
  // The length is checked against the chosen member tag before anything on the item changes.
  if (const std::int32_t refused = fiscal::checkTagLength(memberTag(code), code.bytes.size()))
    return refuse(device, refused,
                  QStringLiteral("длина кода не подходит реквизиту %1").arg(memberTag(code)));
  QByteArray records = productCodeRecord(code);
  if (code.marksGoods()) {
    const QString serial = fiscal::Storage(device).serial();
    std::vector<CheckResult> accepted = CheckResults(device.store, serial).accepted();
    // The match needs the exact bytes that were checked and accepted.
    const auto match = std::ranges::find(accepted, code.bytes, &CheckResult::code);
    if (match == accepted.end())
      return refuse(device, result::FNWrongState,
                    QStringLiteral("код маркировки не проверен или не принят "
                                   "(FNCheckItemBarcode, FNAcceptMakringCode)"));
    // markingCode and productStatus are set only for marked goods; other codes add tag records
    // alone.
    item.markingCode = code.bytes;
    item.productStatus = match->itemStatus;
    records.append(
        fiscal::TlvWriter()
            .addNumber(fiscal::tag::ItemCheckResult, std::uint64_t(match->checkingStatus))
            .bytes());
    // The used result is erased from the local copy and the shortened list is staged. The stored
    // list changes only if the caller's commit succeeds.
    accepted.erase(match);
    CheckResults::putAccepted(change, serial, accepted);
  }
  item.tags.append(records);
  receipt_store::save(change, *receipt);
  return result::Ok;
}

std::int32_t attachLegacy(Device& device, StateChange& change, const QByteArray& value) {
  std::optional<Receipt> receipt = receipt_store::open(device.store);
  const auto found = lastItem(device, receipt);
  if (const auto* refused = std::get_if<std::int32_t>(&found)) return *refused;
  // A refusal from checkItemTag is returned as is, with no reason set here.
  if (const std::int32_t refused = fiscal::checkItemTag(device, fiscal::tag::ProductCode))
    return refused;
  ReceiptLine& item = *std::get<ReceiptLine*>(found);
  item.tags.append(fiscal::TlvWriter().addBytes(fiscal::tag::ProductCode, value).bytes());
  receipt_store::save(change, *receipt);
  return result::Ok;
}

}  // namespace marking::item_codes
