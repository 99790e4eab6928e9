/*
 * Builds one composite tag across several calls, keeping its state in the store under the
 * storage's serial. begin stores the tag number and clears the body, and add appends each member
 * as TLV to a hex-encoded body. send hands the number and body to a Delivery within the same
 * change and clears both, while built returns the body and leaves the state alone. add, send and
 * built all answer FNWrongState until begin has run.
 */
#include "CompositeTag.h"

#include "CommandOutputs.h"
#include "Device.h"
#include "FiscalTagCatalogue.h"
#include "PropertyBag.h"
#include "ResultCodes.h"
#include "StateStore.h"
#include "Storage.h"
#include "StorageKeys.h"
#include "TagSending.h"
#include "TagValue.h"
#include "TagValueType.h"
#include "Tlv.h"

namespace composite_tag {
namespace {

using namespace fiscal;

// Tag numbers below 1000 are refused for both the composite and its members.
constexpr int LowestTag = 1000;

bool isComposite(int number) {
  const FiscalTag* known = findFiscalTag(std::uint16_t(number));
  // A number missing from the catalogue counts as composite, so begin accepts any such number from
  // 1000 to 65535.
  return !known || known->type == TagValueType::Stlv;
}

int begunNumber(const Storage& storage, const Device& device) {
  // A stored 0 or no entry means nothing has begun; begin never stores 0, since it refuses numbers
  // below 1000.
  return int(device.store.number(keys::compositeTag(storage.serial())).value_or(0));
}

QByteArray members(const Storage& storage, const Device& device) {
  // Gives empty bytes when no member has been added yet.
  return QByteArray::fromHex(
      device.store.value(keys::compositeBody(storage.serial())).value_or(QString()).toLatin1());
}

}  // namespace

std::int32_t begin(Device& device, const PropertyBag& in) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const int number = in.TagNumber();
  if (number < LowestTag || number > 0xFFFF || !isComposite(number))
    return result::FNBadParameters;
  StateChange change;
  change.put(keys::compositeTag(storage.serial()), number);
  // Beginning again drops any members not yet sent, even when they were for the same tag.
  change.remove(keys::compositeBody(storage.serial()));
  return commit(device, change);
}

std::int32_t add(Device& device, const PropertyBag& in) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const int composite = begunNumber(storage, device);
  if (composite == 0) return result::FNWrongState;
  const int number = in.TagNumber();
  // A member is a plain tag: composites nest only where the register builds them itself.
  if (number < LowestTag || number > 0xFFFF || TagValueType(in.TagType()) == TagValueType::Stlv)
    return result::FNBadParameters;
  const auto value = tagValue(in);
  // tagValue yields either a refusal code, which is answered as it stands, or the member's bytes.
  if (const auto* refused = std::get_if<std::int32_t>(&value)) return *refused;
  const auto& bytes = std::get<QByteArray>(value);
  if (const std::int32_t refused = checkTagLength(number, bytes.size())) return refused;
  QByteArray body = members(storage, device);
  body.append(TlvWriter().addBytes(std::uint16_t(number), bytes).bytes());
  // The whole body is checked against the composite tag's limit. On refusal nothing is stored, and
  // the body keeps its earlier members.
  if (const std::int32_t refused = checkTagLength(composite, body.size())) return refused;
  StateChange change;
  change.put(keys::compositeBody(storage.serial()), QString::fromLatin1(body.toHex()));
  return commit(device, change);
}

std::int32_t send(Device& device, const PropertyBag& in, const Delivery& deliver) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const int composite = begunNumber(storage, device);
  if (composite == 0) return result::FNWrongState;
  // send must name the begun tag; any other number refuses and leaves the composite pending.
  if (in.TagNumber() != composite) return result::FNBadParameters;
  StateChange change;
  // Delivery stages its records into the same change. If it refuses, nothing is committed and the
  // composite stays begun, so send can be tried again.
  if (const std::int32_t refused =
          deliver(std::uint16_t(composite), members(storage, device), change))
    return refused;
  change.remove(keys::compositeTag(storage.serial()));
  change.remove(keys::compositeBody(storage.serial()));
  return commit(device, change);
}

std::variant<std::int32_t, QByteArray> built(const Device& device, int number) {
  const Storage storage(device);
  if (!storage.installed()) return result::FNFailure;
  const int composite = begunNumber(storage, device);
  if (composite == 0) return result::FNWrongState;
  if (number != composite) return result::FNBadParameters;
  // Reading leaves the composite begun, so a later add or send still sees the same body.
  return members(storage, device);
}

}  // namespace composite_tag
