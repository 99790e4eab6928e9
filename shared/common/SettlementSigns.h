#pragma once

#include "CodeTable.h"

// The kind of settlement a receipt makes (tag 1054): 1 приход, 2 возврат прихода,
// 3 расход, 4 возврат расхода. The register's older commands know the same four kinds by
// another number and older names (CheckType of OpenCheck: 0 продажа, 1 покупка,
// 2 возврат продажи, 3 возврат покупки), and the register prints the older name. The
// pages that name a kind within a phrase keep the form the phrase wants.
struct SettlementSign {
  std::int64_t code;
  QStringView text;           // "Приход"
  int checkType;              // the older commands' number: 0
  QStringView checkTypeText;  // the older commands' name: "Продажа"
  QStringView correctionText;  // a correction of such a settlement: "Коррекция прихода"
  QStringView caption;         // the test receipts page's list: "возврат прихода"
  QStringView genitiveText;  // the totals' headings, "суммы возврата прихода"
  QStringView shortGenitiveText;  // the storage's document list, "чек возвр. прихода"
};

// Codes 1 to 4 in their order.
const CodeTable<SettlementSign>& settlementSigns();

// The two a correction made in one step may correct: a return is corrected item by item.
inline constexpr std::int64_t IncomeSign = 1;
inline constexpr std::int64_t ExpenseSign = 3;

// The sign the older commands' receipt type stands for; nullptr for a number other than 0
// to 3.
const SettlementSign* settlementSignOfCheckType(int checkType);

// The older commands' receipt types in their own order, 0 to 3, each {checkTypeText,
// checkType}: Item is a list's own entry type, as for CodeTable::items.
template <class Item>
std::vector<Item> checkTypeItems() {
  std::vector<Item> list;
  for (int checkType = 0; checkType < int(settlementSigns().entries().size()); ++checkType)
    list.push_back(Item{settlementSignOfCheckType(checkType)->checkTypeText.toString(), checkType});
  return list;
}
