#pragma once

#include "CodeTable.h"

// One bit of an agent sign (tag 1057 of a receipt, 1222 of an item): what the user acts
// as in the settlement. It is named three ways: in full, as the register prints it on a
// receipt; as the receipt pages' check boxes caption it; and as the registration's report
// and the wizard's boxes abbreviate it.
struct AgentSign {
  std::int64_t code;
  QStringView text;              // "банковский платежный агент"
  QStringView caption;           // "Банк. пл. агент"
  QStringView registrationText;  // "Банк. плат. агент"
};

// Bits 1 to 64, lowest first.
const BitSetTable<AgentSign>& agentSigns();
