/*
 * Sends one tag through the driver: putTag sets TagNumber, the value and its TagType, then calls
 * the given method, while callTag sets only TagNumber. The variant's alternative picks both the
 * TagType number and which value property is set. The policy orders TagType before or after the
 * value, and decides whether the call is repeated through callWhileBusy before checkResult sees
 * its code.
 */
#include "TagHelpers.h"

#include "BusyRetry.h"
#include "TagValueType.h"

namespace {

// The TagType number the driver takes for the value.
std::int32_t typeOf(const TagValue& value) {
  struct {
    TagValueType operator()(const TagByte&) const { return TagValueType::Byte; }
    TagValueType operator()(const TagString&) const { return TagValueType::String; }
    TagValueType operator()(const TagVLN&) const { return TagValueType::Vln; }
    TagValueType operator()(const TagUnixTime&) const { return TagValueType::UnixTime; }
  } constexpr type;
  return std::int32_t(std::visit(type, value));
}

void setValue(TFerox& driver, const TagValue& value) {
  struct {
    TFerox& driver;
    void operator()(const TagByte& byte) const { driver.setTagValueInt(byte.value); }
    void operator()(const TagString& string) const { driver.setTagValueStr(string.text); }
    void operator()(const TagVLN& number) const { driver.setTagValueVLN(number.text); }
    void operator()(const TagUnixTime& time) const { driver.setTagValueDateTime(time.moment); }
  } const set{driver};
  std::visit(set, value);
}

// The method is a member pointer into TFerox, called on this driver on each attempt.
void invokeChecked(TFerox& driver, const DriverPolicy& policy, TagMethod method) {
  const std::int32_t resultCode =
      policy.retryBusy ? callWhileBusy([&] { return (driver.*method)(); }) : (driver.*method)();
  checkResult(driver, policy, resultCode);
}

}  // namespace

void putTag(TFerox& driver, const DriverPolicy& policy, TagMethod method, std::int32_t tag,
            const TagValue& value) {
  driver.setTagNumber(tag);
  if (policy.tagTypeFirst) driver.setTagType(typeOf(value));
  setValue(driver, value);
  if (!policy.tagTypeFirst) driver.setTagType(typeOf(value));
  invokeChecked(driver, policy, method);
}

void callTag(TFerox& driver, const DriverPolicy& policy, TagMethod method, std::int32_t tag) {
  driver.setTagNumber(tag);
  invokeChecked(driver, policy, method);
}
