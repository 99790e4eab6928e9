#include "TagHelpers.h"

#include "BusyRetry.h"

namespace {

// Tag value types as the driver's TagType numbers them.
constexpr std::int32_t TagTypeByte = 0;
constexpr std::int32_t TagTypeVLN = 3;
constexpr std::int32_t TagTypeUnixTime = 6;
constexpr std::int32_t TagTypeString = 7;

std::int32_t typeOf(const TagValue& value) {
  struct {
    std::int32_t operator()(const TagByte&) const { return TagTypeByte; }
    std::int32_t operator()(const TagString&) const { return TagTypeString; }
    std::int32_t operator()(const TagVLN&) const { return TagTypeVLN; }
    std::int32_t operator()(const TagUnixTime&) const { return TagTypeUnixTime; }
  } constexpr type;
  return std::visit(type, value);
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
