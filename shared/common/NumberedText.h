#pragma once

#include "CodeTable.h"

// "4. Полный расчет": how a list whose entries lead with their code captions an entry.
QString numberedText(std::int64_t code, QStringView text);

// A list's entries in table order, each {numberedText of the code and the column's text,
// code}: Item is the list's own entry type, as for CodeTable::items.
template <class Item, class Entry>
std::vector<Item> numberedItems(const CodeTable<Entry>& table,
                                typename CodeTable<Entry>::Column column = &Entry::text) {
  std::vector<Item> list;
  for (const Entry& entry : table.entries())
    list.push_back(
        Item{numberedText(entry.code, table.textOf(entry, column)), std::int32_t(entry.code)});
  return list;
}
