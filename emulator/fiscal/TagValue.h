#pragma once

#include <QByteArray>

#include <cstdint>
#include <variant>

class PropertyBag;

namespace fiscal {

// The value of a tag as the control describes it (TagType and the TagValue… properties),
// in the fiscal data format's bytes; or the code that refuses it. Composite tags (type 8)
// are built with their own commands and are refused here.
std::variant<std::int32_t, QByteArray> tagValue(const PropertyBag& in);

}  // namespace fiscal
