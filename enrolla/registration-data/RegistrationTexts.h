#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace Enrolla {

// The texts of the registration record's small codes, as the registration report prints
// them. A code without a text gives an empty one.
QString ReasonCodeText(std::int32_t code);
QString FFDVersionText(std::int32_t code);

// The bit sets (tax systems, work modes, agent signs) are named by their tables
// (TaxSystems.h, WorkModes.h, AgentSigns.h).

// The record's format version codes that change what is asked and written: above "ФФД 1.05"
// the change reasons are sets; "ФФД 1.2" adds the marking server.
inline constexpr std::int32_t FormatWithReasonSets = 2;
inline constexpr std::int32_t FormatWithMarking = 4;

// Whether a registration states the set of change reasons (table 18, field 22): only a
// re-registration does, and only above "ФФД 1.05".
inline bool StatesChangeReasonSet(bool firstTime, std::int32_t format) {
  return !firstTime && format > FormatWithReasonSets;
}

// The tax service's web address: the default of the tax-authority field and of the X5
// pages, and the reference the OFD page compares an entry with.
inline constexpr QStringView OfficialTaxSiteURL = u"www.nalog.gov.ru";
// The sender address the X5 registration page offers until the user enters another.
inline constexpr QStringView DefaultSenderEmail = u"noreply@chek.nalog.ru";

}  // namespace Enrolla
