#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <variant>

struct Device;
class PropertyBag;
class StateChange;

// A composite tag (STLV) is built in steps: begun with its number, given its members one
// by one, then sent whole to the document or to the item last registered. The register
// keeps the one being built with the storage, so that a failed step leaves it as it was.
namespace composite_tag {

// Begins the composite TagNumber names, dropping one left unfinished.
std::int32_t begin(Device& device, const PropertyBag& in);
// Adds the tag the properties describe (TagNumber, TagType, TagValue…) as a member.
std::int32_t add(Device& device, const PropertyBag& in);
// Hands the composite named by TagNumber to deliver (number, value), which stages where it
// goes into the change; the composite is forgotten in the same change.
using Delivery = std::function<std::int32_t(std::uint16_t, const QByteArray&, StateChange&)>;
std::int32_t send(Device& device, const PropertyBag& in, const Delivery& deliver);
// The members of the composite begun under number, kept as they are; or the refusal when
// none is begun (FNWrongState) or another one is (FNBadParameters).
std::variant<std::int32_t, QByteArray> built(const Device& device, int number);

}  // namespace composite_tag
