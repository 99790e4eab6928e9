#pragma once

#include "DriverPolicy.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

// Tags of the fiscal data format over the contract, for either program by its policy:
// TagNumber, the value with its TagType, then the driver method, checked by the policy
// (and repeated while the register is busy, where the policy says so).

// The driver method that takes the tag: FNAddTag (a member of the structured tag being
// built), FNSendTag, FNSendTagOperation (a tag of the item operation), FNBeginSTLVTag,
// FNSendSTLVTag or FNSendSTLVTagOperation.
using TagMethod = std::int32_t (TFerox::*)();

// A tag's value, by the kind the tag holds.
struct TagByte {
  std::int32_t value;
};
struct TagString {
  QString text;
};
struct TagVLN {
  QString text;
};
struct TagUnixTime {
  QDateTime moment;
};
using TagValue = std::variant<TagByte, TagString, TagVLN, TagUnixTime>;

// Sets the tag's number and value and calls the method.
void putTag(TFerox& driver, const DriverPolicy& policy, TagMethod method, std::int32_t tag,
            const TagValue& value);
// Sets only the tag's number and calls the method: the structured tag's calls.
void callTag(TFerox& driver, const DriverPolicy& policy, TagMethod method, std::int32_t tag);
