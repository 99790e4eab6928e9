/*
 * Implements the storage's marking-code commands. Each handler checks its preconditions and reads
 * the code from the call's properties. It then either refuses, leaving a reason in
 * device.refusalReason and returning a result code, or stages its edits in a StateChange and
 * commits them with fiscal::commit. A code goes through checkItemBarcode, which stores it as
 * pending with its check result. Then acceptMarkingCode moves it into the accepted list, or
 * declineMarkingCode drops it. sendItemBarcode then puts it on the last item through
 * item_codes::attach. Only one code is pending at a time, and getWorkStatus reports that state as
 * flags and counts.
 */
#include "MarkingCommands.h"

#include "CheckResults.h"
#include "CommandOutputs.h"
#include "Device.h"
#include "FiscalStorage.h"
#include "HexText.h"
#include "ItemCodes.h"
#include "MarkingCode.h"
#include "MarkingCrypto.h"
#include "MarkingService.h"
#include "Notifications.h"
#include "Receipt.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "Storage.h"

#include <algorithm>
#include <variant>

namespace code_commands {
namespace {

using namespace marking;

// MCCheckStatus.
constexpr int NoCodeUnderCheck = 1;
// getWorkStatus reports only two of these statuses: 1 when nothing is pending, and 4 when a
// checked code waits for a decision.
constexpr int AnswerReceived = 4;
// MCCommandFlags: bit 0 a code may be checked, bit 1 the code under check may be accepted
// or declined, bit 2 a code may be put on an item (a receipt with an item is open).
constexpr int MayCheck = 1 << 0;
constexpr int MayDecide = 1 << 1;
constexpr int MayPutOnItem = 1 << 2;
// MCStorageSize: the notification area under 50 %, to 80, to 90, over 90.
constexpr int fillBand(int percent) {
  // Worked bands: 49 gives 0, 50 gives 1, 79 gives 1, 80 gives 2, 90 still gives 2, and 91 gives
  // 3.
  return percent < 50 ? 0 : percent < 80 ? 1 : percent <= 90 ? 2 : 3;
}
// The older format's item code: at most 32 bytes, the marking type taking two; a GTIN
// goes in six bytes.
constexpr qsizetype LegacyCodeLimit = 32;
// This is 2^48 − 1, the most that six bytes hold; legacyCodeData refuses any GTIN above it,
// because its top bits would not fit the six bytes it writes.
constexpr std::uint64_t LargestSixByteNumber = 0xFFFFFFFFFFFFULL;

// Stores the reason and passes the result code through, so a handler can write return refuse(...)
// in one step.
std::int32_t refuse(Device& device, std::int32_t code, const QString& reason) {
  device.refusalReason = reason;
  return code;
}

// The code the caller sent: BarcodeHex when that is what it sent, else BarCode, whose
// characters must each be one byte.
std::variant<std::int32_t, QByteArray> sentCode(Device& device, const Call& call) {
  // BarcodeHex wins whenever it is carried, even if BarCode is set too; malformed hex is refused
  // with the parser's own error text.
  if (call.carries(PropertyId::BarcodeHex)) {
    const StrictHex hex = parseHexStrict(call.properties.BarcodeHex());
    if (!hex.ok()) return refuse(device, result::FNBadParameters, hex.error);
    return hex.bytes;
  }
  const QString text = call.properties.BarCode();
  // Characters above U+00FF are refused here, before toLatin1, so each remaining character maps to
  // exactly one byte.
  if (std::ranges::any_of(text, [](QChar c) { return c.unicode() > 0xFF; }))
    return refuse(device, result::FNBadParameters,
                  QStringLiteral("код содержит символы вне однобайтовой кодировки"));
  return text.toLatin1();
}

std::variant<std::int32_t, MarkingCode> classifiedCode(Device& device, const Call& call) {
  const auto bytes = sentCode(device, call);
  if (const auto* refused = std::get_if<std::int32_t>(&bytes)) return *refused;
  // classify gives none only for an empty code or one over MaxCodeLength bytes; any other bytes
  // come back as some kind of code, possibly unrecognised.
  const auto code = classify(std::get<QByteArray>(bytes));
  if (!code)
    return refuse(device, result::FNBadParameters,
                  QStringLiteral("код пуст или длиннее %1 байт").arg(MaxCodeLength));
  return *code;
}

crypto::LocalCheck reportClassification(const Device& device, PropertyBag& out,
                                        const MarkingCode& code) {
  // The expected key id and signature are derived from the installed storage's serial. The
  // classification and the local result are written out before any state change, so the caller
  // sees them even when a later step refuses.
  const crypto::LocalCheck local = crypto::checkLocally(code, fiscal::Storage(device).serial());
  out.setMarkingType(code.type);
  out.setMarkingTypeEx(code.extendedType);
  out.setMarkingType2(code.kind);
  out.setCheckItemLocalResult(local.result);
  out.setCheckItemLocalError(local.error);
  return local;
}

bool itemOpen(const Device& device) {
  const auto receipt = receipt_store::open(device.store);
  // True only when the open receipt already has an item line; an open receipt without items gives
  // false.
  return receipt && std::ranges::any_of(receipt->lines, [](const ReceiptLine& line) {
           return line.kind == LineKind::Item;
         });
}

std::int32_t requireRegistration(Device& device) {
  if (!fiscal::currentRegistration(device))
    return refuse(device, result::FNWrongState, QStringLiteral("ФН не в фискальном режиме"));
  return result::Ok;
}

// The code under check, or the refusing code.
std::variant<std::int32_t, CheckResult> pendingResult(Device& device) {
  // Result codes are tested as truth values: Ok is zero, and any other value is a refusal passed
  // straight back.
  if (const std::int32_t refused = requireRegistration(device)) return refused;
  const auto pending = CheckResults(device.store, fiscal::Storage(device).serial()).pending();
  if (!pending)
    return refuse(device, result::FNWrongState, QStringLiteral("нет кода маркировки на проверке"));
  return *pending;
}

std::variant<std::int32_t, QByteArray> legacyCodeData(Device& device, const Call& call) {
  const PropertyBag& in = call.properties;
  // For any type but GS1 DataMatrix the data is the sent code as is; for GS1 it is built from the
  // GTIN and SerialNumber properties instead.
  if (in.MarkingType() != Gs1DataMatrixCode) {
    const auto bytes = sentCode(device, call);
    if (const auto* refused = std::get_if<std::int32_t>(&bytes)) return *refused;
    return std::get<QByteArray>(bytes);
  }
  bool ok = false;
  // trimmed() lets surrounding spaces through; an empty or non-numeric GTIN fails toULongLong and
  // is refused.
  const std::uint64_t gtin = in.GTIN().trimmed().toULongLong(&ok);
  if (!ok || gtin > LargestSixByteNumber)
    return refuse(device, result::FNBadParameters,
                  QStringLiteral("GTIN должен быть числом не больше %1").arg(LargestSixByteNumber));
  const QString serial = in.SerialNumber();
  if (std::ranges::any_of(serial, [](QChar c) { return c.unicode() > 0xFF; }))
    return refuse(device, result::FNBadParameters,
                  QStringLiteral("серийный номер содержит символы вне однобайтовой кодировки"));
  QByteArray data;
  // Writes the GTIN big-endian over shifts 40, 32, 24, 16, 8 and 0. For example, GTIN 258 (0x102)
  // gives 00 00 00 00 01 02.
  for (int shift = 40; shift >= 0; shift -= 8) data.append(char((gtin >> shift) & 0xFF));
  return data + serial.toLatin1();
}

}  // namespace

std::int32_t sendItemCodeData(Device& device, Call& call) {
  // Without an installed storage the command fails with FNFailure and sets no reason.
  if (!fiscal::Storage(device).installed()) return result::FNFailure;
  const int type = call.properties.MarkingType();
  // The type must fit the two bytes that lead the value.
  if (type < 0 || type > 0xFFFF)
    return refuse(device, result::FNBadParameters, QStringLiteral("тип маркировки вне 0–65535"));
  const auto data = legacyCodeData(device, call);
  if (const auto* refused = std::get_if<std::int32_t>(&data)) return *refused;
  QByteArray value;
  // Layout: the type's high byte, its low byte, then the data. For example, type 0x1234 with data
  // "AB" gives 12 34 41 42.
  value.append(char(type >> 8)).append(char(type & 0xFF)).append(std::get<QByteArray>(data));
  // Data must take 1 to 30 bytes after the type. A six-byte GTIN leaves at most 24 of them for the
  // serial.
  if (value.size() <= 2 || value.size() > LegacyCodeLimit)
    return refuse(device, result::FNBadParameters,
                  QStringLiteral("код товара должен занимать от 1 до %1 байт после типа")
                      .arg(LegacyCodeLimit - 2));
  StateChange change;
  // attachLegacy only stages the receipt, so nothing is stored unless the commit below succeeds.
  if (const std::int32_t refused = item_codes::attachLegacy(device, change, value)) return refused;
  return fiscal::commit(device, change);
}

std::int32_t sendItemBarcode(Device& device, Call& call) {
  if (!fiscal::Storage(device).installed()) return result::FNFailure;
  const auto code = classifiedCode(device, call);
  if (const auto* refused = std::get_if<std::int32_t>(&code)) return *refused;
  reportClassification(device, call.properties, std::get<MarkingCode>(code));
  call.properties.setKMServerErrorCode(-1);  // no online check here
  // Outside a receipt the code is only recognised; inside one it goes on the last item.
  if (!receipt_store::isOpen(device.store)) return result::Ok;
  StateChange change;
  // attach refuses when the receipt has no item or the item already has a code. It also refuses
  // when the length does not suit the member tag, or when a code of marked goods has no accepted
  // result.
  if (const std::int32_t refused = item_codes::attach(device, change, std::get<MarkingCode>(code)))
    return refused;
  return fiscal::commit(device, change);
}

std::int32_t checkItemBarcode(Device& device, Call& call) {
  if (const std::int32_t refused = requireRegistration(device)) return refused;
  const int itemStatus = call.properties.ItemStatus();
  // The planned status is stored with the result and later becomes the item's productStatus in
  // attach.
  if (itemStatus < 1 || itemStatus > 6)
    return refuse(device, result::FNBadParameters,
                  QStringLiteral("планируемый статус товара (ItemStatus) должен быть от 1 до 6"));
  const QString serial = fiscal::Storage(device).serial();
  // A second check is refused until the pending code is accepted, declined or cleared by
  // clearBuffer.
  if (CheckResults(device.store, serial).pending())
    return refuse(device, result::FNWrongState,
                  QStringLiteral("предыдущий код ждёт решения: примите или отвергните его"));
  const auto code = classifiedCode(device, call);
  if (const auto* refused = std::get_if<std::int32_t>(&code)) return *refused;
  const MarkingCode& checked = std::get<MarkingCode>(code);
  const crypto::LocalCheck local = reportClassification(device, call.properties, checked);
  // The online check's checkingStatus is what gets stored; the reply code and the service's
  // records only go back to the caller.
  const OnlineCheck online = checkOnline(device.fiscal.settings.markingService, checked, local);
  StateChange change;
  // The pending record holds the code's bytes, the planned status and the checking bits. Accepting
  // copies this record unchanged into the list.
  CheckResults::putPending(change, serial, {checked.bytes, itemStatus, online.checkingStatus});
  // If the commit fails, no code is pending and the online-check outputs stay unset.
  if (const std::int32_t code = fiscal::commit(device, change)) return code;
  PropertyBag& out = call.properties;
  out.setKMServerErrorCode(online.replyCode);
  out.setKMServerCheckingStatus(online.checkingStatus);
  out.setTLVDataHex(bytesToHexText(online.serviceRecords));
  return result::Ok;
}

std::int32_t acceptMarkingCode(Device& device, Call& call) {
  const auto pending = pendingResult(device);
  if (const auto* refused = std::get_if<std::int32_t>(&pending)) return *refused;
  const QString serial = fiscal::Storage(device).serial();
  std::vector<CheckResult> accepted = CheckResults(device.store, serial).accepted();
  // The limit is checked before the pending code is dropped, so a refused accept leaves the code
  // pending. After clearBuffer or sales use up results, the same code can be accepted.
  if (int(accepted.size()) >= MaxSavedResults)
    return refuse(device, result::FNArchiveFull,
                  QStringLiteral("сохранено %1 результатов проверки: очистите их или продайте "
                                 "товары")
                      .arg(MaxSavedResults));
  const CheckResult& result = std::get<CheckResult>(pending);
  // The list keeps accept order; attach takes the first result whose bytes match the code.
  accepted.push_back(result);
  StateChange change;
  // Dropping the pending code and saving the longer list are staged together and reach the store
  // in the same commit.
  CheckResults::dropPending(change, serial);
  CheckResults::putAccepted(change, serial, accepted);
  if (const std::int32_t code = fiscal::commit(device, change)) return code;
  call.properties.setKMServerCheckingStatus(result.checkingStatus);
  return result::Ok;
}

std::int32_t declineMarkingCode(Device& device, Call& call) {
  const auto pending = pendingResult(device);
  if (const auto* refused = std::get_if<std::int32_t>(&pending)) return *refused;
  StateChange change;
  CheckResults::dropPending(change, fiscal::Storage(device).serial());
  if (const std::int32_t code = fiscal::commit(device, change)) return code;
  // Declining reports the checking bits of the result it discards.
  call.properties.setKMServerCheckingStatus(std::get<CheckResult>(pending).checkingStatus);
  return result::Ok;
}

// Drops the pending code and every accepted result; it needs registration but not a pending code.
std::int32_t clearBuffer(Device& device, Call&) {
  if (const std::int32_t refused = requireRegistration(device)) return refused;
  const QString serial = fiscal::Storage(device).serial();
  StateChange change;
  CheckResults::dropPending(change, serial);
  CheckResults::putAccepted(change, serial, {});
  return fiscal::commit(device, change);
}

std::int32_t getWorkStatus(Device& device, Call& call) {
  const fiscal::Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const CheckResults results(device.store, storage.serial());
  const Notifications notifications(device.store, storage.serial());
  const bool pending = results.pending().has_value();
  const bool registered = fiscal::currentRegistration(device).has_value();
  const auto receipt = receipt_store::open(device.store);
  // Only attach sets markingCode, and only for codes of marked goods, so this counts the receipt's
  // marked items.
  const auto marked =
      receipt
          ? std::ranges::count_if(
                receipt->lines, [](const ReceiptLine& line) { return !line.markingCode.isEmpty(); })
          : 0;
  PropertyBag& out = call.properties;
  out.setMCCheckStatus(pending ? AnswerReceived : NoCodeUnderCheck);
  out.setMCNotificationStatus(marked > 0 ? 1 : 0);
  // Example: registered, nothing pending, and an open receipt with an item give 1|4 = 5. While a
  // code is pending, MayDecide (2) is set and MayCheck is withheld.
  out.setMCCommandFlags((registered && !pending ? MayCheck : 0) | (pending ? MayDecide : 0) |
                        (itemOpen(device) ? MayPutOnItem : 0));
  out.setMCCheckResultSavedCount(std::int32_t(results.accepted().size()));
  out.setMCRealizationCount(std::int32_t(marked));
  out.setMCStorageSize(fillBand(notifications.fillPercentage()));
  out.setMessageCount(std::int32_t(notifications.unconfirmedCount()));
  return result::Ok;
}

}  // namespace code_commands
