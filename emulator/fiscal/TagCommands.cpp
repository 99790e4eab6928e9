/*
 * Carries the control's tag commands into the storage's document; each takes its input from the
 * call's properties and returns a result code, 0 on success. Texts are encoded to code page 866
 * and go through sendDocumentTag, which checks the tag, its length and that a document is open
 * before committing. Composite tags are built across calls by composite_tag, which keeps the
 * composite's number and members until sendStlvTag hands the finished value on. getTagDescription
 * and getTagAsTlv only fill output properties and stage no change.
 */
#include "FiscalCommands.h"

#include "CompositeTag.h"
#include "DeviceCall.h"
#include "CommandOutputs.h"
#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "HexText.h"
#include "ResultCodes.h"
#include "TagSending.h"
#include "TagValue.h"
#include "TagValueType.h"
#include "StateStore.h"
#include "Tlv.h"

namespace tag_commands {
namespace {

using fiscal::TlvWriter;
using fiscal::toCp866;
namespace tag = fiscal::tag;

std::int32_t sendText(Device& device, std::uint16_t number, const QString& text) {
  return fiscal::sendDocumentTag(device, number, toCp866(text));
}

}  // namespace

std::int32_t sendCustomerEmail(Device& device, Call& call) {
  return sendText(device, tag::BuyerContact, call.properties.CustomerEmail());
}

std::int32_t sendSenderEmail(Device& device, Call& call) {
  return sendText(device, tag::SenderEmail, call.properties.EmailAddress());
}

// The user's own attribute: a name and a value, both required, as one composite.
std::int32_t sendUserAttribute(Device& device, Call& call) {
  const QByteArray name = toCp866(call.properties.UserAttributeName());
  const QByteArray value = toCp866(call.properties.UserAttributeValue());
  // A name of only spaces is refused, while the value only has to be non-empty; each is then
  // checked against its own tag's length limits before the composite is built.
  if (name.trimmed().isEmpty() || value.isEmpty()) return result::FNBadParameters;
  for (const auto& [number, bytes] :
       {std::pair{tag::UserAttributeName, name}, std::pair{tag::UserAttributeValue, value}})
    if (const std::int32_t refused = fiscal::checkTagLength(number, bytes.size())) return refused;
  const TlvWriter members =
      TlvWriter().addBytes(tag::UserAttributeName, name).addBytes(tag::UserAttributeValue, value);
  return fiscal::sendDocumentTag(device, tag::UserAttribute, members.bytes());
}

std::int32_t beginStlvTag(Device& device, Call& call) {
  return composite_tag::begin(device, call.properties);
}

std::int32_t addTag(Device& device, Call& call) { return composite_tag::add(device, call.properties); }

std::int32_t sendStlvTag(Device& device, Call& call) {
  return composite_tag::send(device, call.properties,
                             [&device](std::uint16_t number, const QByteArray& value,
                                       StateChange& change) {
                               // The finished composite goes through the same checks as any sent
                               // tag and is staged into the change composite_tag passes in.
                               return fiscal::stageDocumentTag(device, number, value, change);
                             });
}

// Records the caller hands over already encoded: the whole list is checked (a list cut
// short, or any record the document could not take, refuses all of it) and added at once.
std::int32_t sendTlv(Device& device, Call& call) {
  const fiscal::TlvDecoding decoded = fiscal::TlvReader::decodeNested(call.properties.TLVData());
  if (!decoded.ok() || decoded.records.empty()) return result::FNBadParameters;
  for (const fiscal::TlvRecord& record : decoded.records) {
    // Each decoded record is checked before anything is staged, so a refusal leaves the document
    // as it was.
    if (const std::int32_t refused = fiscal::checkDocumentTag(device, record.tag)) return refused;
    if (const std::int32_t refused = fiscal::checkTagLength(record.tag, record.value.size()))
      return refused;
  }
  StateChange change;
  // The caller's bytes are staged as given, not re-encoded from the decoded records.
  const QByteArray records = call.properties.TLVData();
  if (const std::int32_t refused = fiscal::stageDocumentRecords(device, records, change))
    return refused;
  return fiscal::commit(device, change);
}

std::int32_t getTagDescription(Device&, Call& call) {
  const int number = call.properties.TagNumber();
  const fiscal::FiscalTag* known =
      number > 0 && number <= 0xFFFF ? fiscal::findFiscalTag(std::uint16_t(number)) : nullptr;
  if (!known) return result::FNNoData;
  call.properties.setTagType(std::int32_t(known->type));
  call.properties.setTagValueLength(known->maxLength);
  call.properties.setTagDescription(QString::fromUtf16(known->name));
  return result::Ok;
}

// A tag encoded as a whole record without sending it anywhere; for a composite, the one
// being built under that number with the members added so far.
std::int32_t getTagAsTlv(Device& device, Call& call) {
  const PropertyBag& in = call.properties;
  const int number = in.TagNumber();
  if (number < 1 || number > 0xFFFF) return result::FNBadParameters;
  QByteArray value;
  if (TagValueType(in.TagType()) == TagValueType::Stlv) {
    const auto members = composite_tag::built(device, number);
    if (const auto* refused = std::get_if<std::int32_t>(&members)) return *refused;
    value = std::get<QByteArray>(members);
  } else {
    const auto encoded = fiscal::tagValue(in);
    if (const auto* refused = std::get_if<std::int32_t>(&encoded)) return *refused;
    value = std::get<QByteArray>(encoded);
  }
  // The length limits are applied as sending would apply them; the record is returned both as
  // bytes and as hex text.
  if (const std::int32_t refused = fiscal::checkTagLength(number, value.size()))
    return refused;
  const QByteArray record = TlvWriter().addBytes(std::uint16_t(number), value).bytes();
  call.properties.setTLVData(record);
  call.properties.setTLVDataHex(bytesToHexText(record));
  return result::Ok;
}

}  // namespace tag_commands
