/*
 * Checks tags a caller sends and stages them into the document they belong to. A send runs
 * checkDocumentTag and checkTagLength, then stageDocumentRecords appends the encoded records to
 * the stored hex list of the open document or of the pending tags; sendDocumentTag commits that
 * one change. Nothing is staged when a check refuses.
 */
#include "TagSending.h"

#include "CommandOutputs.h"
#include "Device.h"
#include "DeviceModes.h"
#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "Storage.h"
#include "StorageKeys.h"
#include "Tlv.h"

#include <algorithm>

namespace fiscal {
namespace {

// The most tag data one document takes from the caller.
constexpr qsizetype MaxSentTagBytes = 32768;
// Numbers below this, such as 999, are refused as bad parameters.
constexpr int LowestTag = 1000;
// Tags the storage writes itself; a caller cannot send them.
constexpr std::uint16_t OwnTags[] = {tag::DateTime, tag::DocumentNumber, tag::StorageSerial,
                                     tag::FiscalSign};

}  // namespace

std::int32_t checkDocumentTag(const Device& device, int number) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  if (number < LowestTag || number > 0xFFFF) return result::FNBadParameters;
  if (std::ranges::find(OwnTags, std::uint16_t(number)) != std::end(OwnTags))
    return result::FNForbiddenTag;
  // A tag is taken while the storage has its own document open, the register is in its
  // open-document mode, or a correction receipt has been begun; otherwise FNWrongState.
  if (storage.openKind() == open_kind::None && mode::current(device) != mode::DocumentOpen &&
      !storage.correctionBegun())
    return result::FNWrongState;
  return result::Ok;
}

std::int32_t checkTagLength(int number, qsizetype size) {
  const FiscalTag* known = findFiscalTag(std::uint16_t(number));
  // Tags missing from the catalogue may carry up to 65535 bytes; known ones must fall between
  // their minimum and maximum.
  if (size > (known ? known->maxLength : MaxTlvValueSize)) return result::FNTlvTooLarge;
  if (known && size < known->minLength) return result::FNBadParameters;
  return result::Ok;
}

std::int32_t stageDocumentTag(const Device& device, std::uint16_t number, const QByteArray& value,
                              StateChange& change) {
  if (const std::int32_t refused = checkDocumentTag(device, number)) return refused;
  if (const std::int32_t refused = checkTagLength(number, value.size())) return refused;
  return stageDocumentRecords(device, TlvWriter().addBytes(number, value).bytes(), change);
}

std::int32_t stageDocumentRecords(const Device& device, const QByteArray& records,
                                  StateChange& change) {
  const Storage storage(device);
  const bool intoOpen = storage.openKind() != open_kind::None;
  QByteArray tags = intoOpen ? storage.openTags() : storage.pendingTags();
  tags.append(records);
  // The limit covers everything sent to the document so far: with 32000 bytes waiting, 800 more
  // are refused and nothing is staged.
  if (tags.size() > MaxSentTagBytes) return result::FNTlvTooLarge;
  const QString key =
      intoOpen ? keys::openTags(storage.serial()) : keys::pendingTags(storage.serial());
  change.put(key, QString::fromLatin1(tags.toHex()));
  return result::Ok;
}

std::int32_t sendDocumentTag(Device& device, std::uint16_t number, const QByteArray& value) {
  StateChange change;
  if (const std::int32_t refused = stageDocumentTag(device, number, value, change)) return refused;
  return commit(device, change);
}

}  // namespace fiscal
