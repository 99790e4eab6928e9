#pragma once

#include "SettlementSigns.h"

// The driver's receipt database numbers the four kinds of receipt its own way, in the
// older commands' order from 1: 1 приход, 2 расход, 3 возврат прихода, 4 возврат расхода.
// A document of any other number is no receipt.
struct ReceiptDatabaseKind {
  std::int64_t code;
  std::int64_t settlementSign;  // the kind's code in tag 1054
};

// The kind of settlement the database's kind stands for; nullptr for a document that is
// no receipt.
const SettlementSign* settlementSignOfDatabaseKind(std::int64_t kind);
// The database's kind of a receipt of the settlement sign (tag 1054); 0 for no receipt.
std::int64_t databaseKindOfSettlementSign(std::int64_t sign);
