#pragma once

#include "CodeTable.h"

#include <bit>

// One bit of the register's work modes (WorkMode, the low byte of tag 1290) or of its
// extended work modes (WorkModeEx, the byte above it). The places that show a bit name it
// each in its own words, so that the name fits the place.
struct WorkMode {
  std::int64_t code;
  QStringView text;  // the storage pages' reports: "Применение в сфере услуг"
  QStringView caption;  // the fiscalization page's boxes: "ККТ в обществ. питании*"
  QStringView wizardCaption;  // the wizard's boxes: "... (ФФД 1.2 + ОСУ)"
  QStringView registrationText;  // the wizard's registration report: "Примен. в сф. услуг"
};

// Bits 1 to 128: encryption, autonomous, automatic, services, strict reporting forms,
// Internet, catering, wholesale.
const BitSetTable<WorkMode>& workModes();

// The automatic mode: a register in it works inside an automat and states the automat's
// number when it is registered. The bit's number is what a row of boxes is indexed by.
inline constexpr std::int64_t AutomaticWorkMode = 4;
inline constexpr int AutomaticModeBit = std::countr_zero(std::uint64_t(AutomaticWorkMode));
// Bits 1 to 128: excise goods, gambling, lottery, printer in an automat, marked goods,
// pawnshop, insurance, vending machine.
const BitSetTable<WorkMode>& extendedWorkModes();
