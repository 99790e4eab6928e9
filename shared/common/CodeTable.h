#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

// The names of the values of one coded domain (tax systems, VAT rates, agent signs …), one
// table per domain that the register, the pages and the reports all read, so that a value
// is named alike wherever it is shown.

// One value and its names. A page whose own caption differs from the name keeps it in
// `caption`; where a caption is empty the name stands in for it.
struct CodeEntry {
  std::int64_t code;
  QStringView text;
  QStringView caption = {};
};

// "Неизвестно (N)": the name of a code a table does not hold.
QString unknownCodeText(std::int64_t code);

// A domain's values in table order. Entry is CodeEntry or a domain's own row with more
// columns; every row has `code` and `text`, and a column is a QStringView member of it.
template <class Entry = CodeEntry>
class CodeTable {
 public:
  using Column = QStringView Entry::*;

  constexpr explicit CodeTable(std::span<const Entry> entries) : entries_(entries) {}

  std::span<const Entry> entries() const { return entries_; }

  // Nullptr for a code the table does not hold.
  const Entry* find(std::int64_t code) const {
    for (const Entry& entry : entries_)
      if (entry.code == code) return &entry;
    return nullptr;
  }

  // The code's text in the column; unknownCodeText for a code the table does not hold.
  QString text(std::int64_t code, Column column = &Entry::text) const {
    const Entry* entry = find(code);
    return entry ? textOf(*entry, column) : unknownCodeText(code);
  }

  // The column's texts in table order.
  QStringList texts(Column column = &Entry::text) const {
    QStringList all;
    for (const Entry& entry : entries_) all << textOf(entry, column);
    return all;
  }

  // A list's entries in table order, each {text, code}: Item is the list's own entry type
  // (the form builder's ListEntry), so a page fills its list from the table in one call.
  template <class Item>
  std::vector<Item> items(Column column = &Entry::text) const {
    std::vector<Item> list;
    for (const Entry& entry : entries_)
      list.push_back(Item{textOf(entry, column), std::int32_t(entry.code)});
    return list;
  }

  // The column's text of a row; the name where the column leaves it empty.
  static QString textOf(const Entry& entry, Column column) {
    const QStringView text = entry.*column;
    return (text.isEmpty() ? entry.text : text).toString();
  }

 private:
  std::span<const Entry> entries_;
};

// A domain whose values are bits of one set (tags 1057, 1062 …): each row's code is a
// single bit, 1, 2, 4 …, and a value names every bit set in it.
template <class Entry = CodeEntry>
class BitSetTable : public CodeTable<Entry> {
 public:
  using typename CodeTable<Entry>::Column;

  constexpr explicit BitSetTable(std::span<const Entry> entries) : CodeTable<Entry>(entries) {}

  // The texts of the bits set in the value, lowest bit first; a bit the table does not
  // hold is named by unknownCodeText with the bit's own value ("Неизвестно (128)").
  QStringList names(std::uint64_t value, Column column = &Entry::text) const {
    QStringList set;
    for (; value != 0; value &= value - 1)
      set << this->text(std::int64_t(std::uint64_t(1) << std::countr_zero(value)), column);
    return set;
  }

  // The names joined by ", "; empty for a value with no bit set.
  QString joined(std::uint64_t value, Column column = &Entry::text) const {
    return names(value, column).join(QStringLiteral(", "));
  }

  // The number of a row's bit, 0 for code 1: what a row of check boxes is ordered by.
  static int bitOf(const Entry& entry) { return std::countr_zero(std::uint64_t(entry.code)); }

  // Every bit the table holds.
  std::uint64_t allBits() const {
    std::uint64_t bits = 0;
    for (const Entry& entry : this->entries()) bits |= std::uint64_t(entry.code);
    return bits;
  }
};
