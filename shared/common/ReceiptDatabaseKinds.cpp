/*
 * Maps the receipt database's kinds 1 to 4 onto settlement signs through one table, searched
 * linearly both ways.
 */
#include "ReceiptDatabaseKinds.h"

namespace {

// The rows follow the database's order, so database 2 is sign 3 (расход) and database 3 is sign 2.
constexpr ReceiptDatabaseKind databaseKinds[] = {
    {1, IncomeSign},
    {2, ExpenseSign},
    {3, 2},
    {4, 4},
};

}  // namespace

std::int64_t databaseKindOfSettlementSign(std::int64_t sign) {
  for (const ReceiptDatabaseKind& entry : databaseKinds)
    if (entry.settlementSign == sign) return entry.code;
  return 0;
}

const SettlementSign* settlementSignOfDatabaseKind(std::int64_t kind) {
  for (const ReceiptDatabaseKind& entry : databaseKinds)
    if (entry.code == kind) return settlementSigns().find(entry.settlementSign);
  return nullptr;
}
