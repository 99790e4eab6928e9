#include "FiscalCommands.h"

#include "CompositeTag.h"
#include "DeviceCall.h"
#include "FiscalTagNumbers.h"
#include "ResultCodes.h"
#include "TagSending.h"
#include "Tlv.h"

namespace tag_commands {
namespace {

using fiscal::TlvWriter;
using fiscal::toCp866;

constexpr std::uint16_t CustomerContact = 1008;
constexpr std::uint16_t UserAttribute = 1084;
constexpr std::uint16_t UserAttributeName = 1085;
constexpr std::uint16_t UserAttributeValue = 1086;

std::int32_t sendText(Device& device, std::uint16_t number, const QString& text) {
  return fiscal::sendDocumentTag(device, number, toCp866(text));
}

}  // namespace

std::int32_t sendCustomerEmail(Device& device, Call& call) {
  return sendText(device, CustomerContact, call.properties.CustomerEmail());
}

std::int32_t sendSenderEmail(Device& device, Call& call) {
  return sendText(device, fiscal::tag::SenderEmail, call.properties.EmailAddress());
}

// The user's own attribute: a name and a value, both required, as one composite.
std::int32_t sendUserAttribute(Device& device, Call& call) {
  const QByteArray name = toCp866(call.properties.UserAttributeName());
  const QByteArray value = toCp866(call.properties.UserAttributeValue());
  if (name.trimmed().isEmpty() || value.isEmpty()) return result::FNBadParameters;
  for (const auto& [number, bytes] : {std::pair{UserAttributeName, name},
                                      std::pair{UserAttributeValue, value}})
    if (const std::int32_t refused = fiscal::checkTagLength(number, bytes.size())) return refused;
  const TlvWriter members =
      TlvWriter().addBytes(UserAttributeName, name).addBytes(UserAttributeValue, value);
  return fiscal::sendDocumentTag(device, UserAttribute, members.bytes());
}

std::int32_t beginStlvTag(Device& device, Call& call) {
  return composite_tag::begin(device, call.properties);
}

std::int32_t addTag(Device& device, Call& call) { return composite_tag::add(device, call.properties); }

std::int32_t sendStlvTag(Device& device, Call& call) {
  return composite_tag::send(device, call.properties,
                             [&device](std::uint16_t number, const QByteArray& value,
                                       StateChange& change) {
                               return fiscal::stageDocumentTag(device, number, value, change);
                             });
}

}  // namespace tag_commands
