/*
 * Holds the four settlement kinds with their older command numbers and name forms. It serves them
 * as a code table, or by looking up the older receipt type.
 */
#include "SettlementSigns.h"

namespace {

// Rows stand in tag 1054 order, 1 to 4, while checkType runs 0, 2, 1, 3. That is why the older
// type is found by search rather than by index.
constexpr SettlementSign signEntries[] = {
    {IncomeSign, u"Приход", 0, u"Продажа", u"Коррекция прихода", u"приход", u"прихода", u"прихода"},
    {2, u"Возврат прихода", 2, u"Возврат продажи", u"Коррекция возврата прихода",
     u"возврат прихода", u"возврата прихода", u"возвр. прихода"},
    {ExpenseSign, u"Расход", 1, u"Покупка", u"Коррекция расхода", u"расход", u"расхода",
     u"расхода"},
    {4, u"Возврат расхода", 3, u"Возврат покупки", u"Коррекция возврата расхода",
     u"возврат расхода", u"возврата расхода", u"возвр. расхода"},
};

}  // namespace

const CodeTable<SettlementSign>& settlementSigns() {
  static const CodeTable<SettlementSign> table{signEntries};
  return table;
}

// A checkType outside 0 to 3 matches no row and gives nullptr.
const SettlementSign* settlementSignOfCheckType(int checkType) {
  for (const SettlementSign& sign : signEntries)
    if (sign.checkType == checkType) return &sign;
  return nullptr;
}
