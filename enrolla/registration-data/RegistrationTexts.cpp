/*
 * Turns the record's format and reason codes into report texts: a format code indexes a fixed
 * list, a reason code is looked up in the re-registration table, and any code outside them gives
 * an empty text.
 */
#include "RegistrationTexts.h"

#include "ReregistrationReasons.h"

#include <array>

namespace Enrolla {
namespace {

constexpr std::array<QStringView, 5> FFDTexts = {u"ФФД 1.0 beta", u"ФФД 1.0 new", u"ФФД 1.05",
                                                 u"ФФД 1.1", u"ФФД 1.2"};

template <std::size_t N>
QString textOf(const std::array<QStringView, N>& texts, std::int32_t index) {
  if (index < 0 || index >= std::int32_t(N)) return {};
  return texts[std::size_t(index)].toString();
}

}  // namespace

QString ReasonCodeText(std::int32_t code) {
  const CodeEntry* reason = reregistrationReasons().find(code);
  return reason ? reason->text.toString() : QString();
}

QString FFDVersionText(std::int32_t code) { return textOf(FFDTexts, code); }

}  // namespace Enrolla
