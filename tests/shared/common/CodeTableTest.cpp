#include "CodeTable.h"

#include <gtest/gtest.h>

namespace {

// A domain of its own, so that the cases do not hang on the names of a real one.
constexpr CodeEntry colourEntries[] = {
    {1, u"Красный"},
    {2, u"Зеленый", u"Зел."},
    {8, u"Синий"},
};
const BitSetTable<> colours{colourEntries};

// A row of a domain with a column of its own.
struct Sign {
  std::int64_t code;
  QStringView text;
  QStringView printed;
};
constexpr Sign signEntries[] = {{5, u"пять", u"ПЯТЬ"}, {3, u"три", {}}};
const CodeTable<Sign> signs{signEntries};

// The form builder's list entry stands for any {text, code} a list takes.
struct Item {
  QString text;
  std::int32_t code;
  bool operator==(const Item&) const = default;
};

TEST(CodeTable, NamesAKnownCodeAndFallsBackForAnUnknownOne) {
  const struct {
    std::int64_t code;
    QString name;
    QString caption;
  } cases[] = {
      {1, "Красный", "Красный"},  // no caption of its own: the name stands in
      {2, "Зеленый", "Зел."},
      {4, "Неизвестно (4)", "Неизвестно (4)"},
      {-1, "Неизвестно (-1)", "Неизвестно (-1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(colours.text(c.code), c.name);
    EXPECT_EQ(colours.text(c.code, &CodeEntry::caption), c.caption);
    EXPECT_EQ(colours.find(c.code) != nullptr, !c.name.startsWith(u"Неизвестно"));
  }
  EXPECT_EQ(signs.text(5, &Sign::printed), "ПЯТЬ");
  EXPECT_EQ(signs.text(3, &Sign::printed), "три");
}

TEST(CodeTable, ListsKeepTheTablesOrderAndCarryTheCodes) {
  EXPECT_EQ(colours.texts(), (QStringList{"Красный", "Зеленый", "Синий"}));
  EXPECT_EQ(colours.texts(&CodeEntry::caption), (QStringList{"Красный", "Зел.", "Синий"}));
  EXPECT_EQ(colours.items<Item>(&CodeEntry::caption),
            (std::vector<Item>{{"Красный", 1}, {"Зел.", 2}, {"Синий", 8}}));
  EXPECT_EQ(signs.items<Item>(), (std::vector<Item>{{"пять", 5}, {"три", 3}}))
      << "table order, not the order of the codes";
}

TEST(BitSetTable, NamesTheBitsSetLowestFirstAndEveryUnknownBitByItsValue) {
  const struct {
    std::uint64_t value;
    QStringList names;
  } cases[] = {
      {0, {}},
      {1, {"Красный"}},
      {0b1011, {"Красный", "Зеленый", "Синий"}},
      {0b1100, {"Неизвестно (4)", "Синий"}},
      {0b10000001, {"Красный", "Неизвестно (128)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(colours.names(c.value), c.names);
    EXPECT_EQ(colours.joined(c.value), c.names.join(", "));
  }
  EXPECT_EQ(colours.joined(0b11, &CodeEntry::caption), "Красный, Зел.");
  EXPECT_EQ(colours.allBits(), 0b1011u);
}

}  // namespace
