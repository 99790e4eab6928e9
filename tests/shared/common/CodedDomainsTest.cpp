/*
 * Checks the coded domains shared by the pages against fixed expected codes and texts. Each test
 * reads one domain through its accessor and looks codes up with find, text and names. It compares
 * the lists built by texts, items and numberedItems. Bit-set domains also go through
 * expectSingleDistinctBits and allBits, so that a register's value splits bit by bit with no
 * overlap and no gap. Where two numberings name the same kind, as driver and document codes of VAT
 * rates or check types and database kinds of settlement signs, both lookups must return the same
 * entry pointer, not just equal text.
 */
#include "AgentSigns.h"
#include "ChangeReasons.h"
#include "CorrectionTypes.h"
#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "NumberedText.h"
#include "PaymentItemSigns.h"
#include "PaymentMethodSigns.h"
#include "ReceiptDatabaseKinds.h"
#include "ReregistrationReasons.h"
#include "SettlementSigns.h"
#include "TaxSystems.h"
#include "VatRates.h"
#include "WorkModes.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

namespace {

// Every bit of a set's table is one bit, and none stands twice.
template <class Entry>
void expectSingleDistinctBits(const BitSetTable<Entry>& table) {
  // Codes seen so far; insert's second member is false on a repeat, which is how a code standing
  // twice is caught.
  std::set<std::int64_t> seen;
  for (const Entry& entry : table.entries()) {
    // A code of zero or one with two bits set fails here: 0x3 is refused, 0x4 passes.
    EXPECT_TRUE(std::has_single_bit(std::uint64_t(entry.code))) << entry.code;
    EXPECT_TRUE(seen.insert(entry.code).second) << entry.code;
  }
}

// A list's entry as the form builder takes it: {text, code}.
struct ListItem {
  QString text;
  std::int32_t code;
  // The defaulted equality compares text and code member by member, so EXPECT_EQ can compare whole
  // vectors of items.
  bool operator==(const ListItem&) const = default;
};

TEST(TaxSystems, AreTheSixSystemsTheRegisterAcceptsWithTheNarrowListsCaptions) {
  expectSingleDistinctBits(taxSystems());
  // 0x3F is bits 0 to 5 set: six single-bit entries that together leave no bit of that range
  // unnamed.
  EXPECT_EQ(taxSystems().allBits(), 0x3Fu);
  EXPECT_EQ(taxSystems().texts(),
            (QStringList{"ОСН", "УСН доход", "УСН доход минус расход", "ЕНВД", "ЕСХН", "ПСН"}));
  // The caption column holds the narrow list's shorter forms, while the text column keeps the full
  // names checked above.
  EXPECT_EQ(taxSystems().texts(&CodeEntry::caption),
            (QStringList{"ОСН", "УСНД", "УСНДМР", "ЕНВД", "ЕСХН", "ПСН"}));
  // 0b100001 sets bits 0 and 5, the first and the last system, joined with ", " lowest bit first.
  EXPECT_EQ(taxSystems().joined(0b100001), "ОСН, ПСН");
  // 0x48 is 0x40 | 0x08: bit 3 is the fourth system, ЕНВД, and bit 6 (value 64) lies outside
  // allBits, so it is named by its value.
  EXPECT_EQ(taxSystems().joined(0x48), "ЕНВД, Неизвестно (64)");
}

TEST(AgentSigns, NameEachBitInFullOnTheCaptionsAndInTheRegistration) {
  expectSingleDistinctBits(agentSigns());
  // 0x7F is seven agent bits, one for each of the seven captions checked below.
  EXPECT_EQ(agentSigns().allBits(), 0x7Fu);
  // 0b10001 sets bits 0 and 4, so the first and the fifth entries are named, in that order.
  EXPECT_EQ(agentSigns().names(0b10001), (QStringList{"банковский платежный агент", "поверенный"}));
  EXPECT_EQ(agentSigns().texts(&AgentSign::caption),
            (QStringList{"Банк. пл. агент", "Банк. пл. субагент", "Пл. агент", "Пл. субагент",
                         "Поверенный", "Комиссионер", "Агент"}));
  // AgentSign has a registrationText column of its own; 0b1100 picks bits 2 and 3, the third and
  // fourth agents.
  EXPECT_EQ(agentSigns().joined(0b1100, &AgentSign::registrationText),
            "Плат. агент, Плат. субагент");
}

TEST(VatRates, DriverAndDocumentCodesNameTheSameRates) {
  // Each row pairs a driver code with the rate's document code; the two numberings differ for
  // codes 3 to 6, so driver code 3 (0%) is document code 5.
  const struct {
    int code;
    QString name;
    int hundredths;
    int documentCode;
    QString numbered;
  } cases[] = {
      {1, "НДС 22%", 2200, 1, "1. НДС 22%"},
      {2, "НДС 10%", 1000, 2, "2. НДС 10%"},
      {3, "НДС 0%", 0, 5, "3. НДС 0%"},
      {4, "БЕЗ НДС", 0, 6, "4. БЕЗ НДС"},
      {5, "НДС 22/122", 2200, 3, "5. НДС 22/122"},
      {6, "НДС 10/110", 1000, 4, "6. НДС 10/110"},
      {7, "НДС 5%", 500, 7, "7. НДС 5%"},
      {8, "НДС 7%", 700, 8, "8. НДС 7%"},
      {9, "НДС 5/105", 500, 9, "9. НДС 5/105"},
      {10, "НДС 7/107", 700, 10, "10.НДС 7/107"},
  };
  // Sizes are asserted first, so a table with a rate that no case names fails here instead of
  // passing unnoticed.
  ASSERT_EQ(vatRates().entries().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // find returns nullptr for an unknown code; the ASSERT ends the test before the dereference
    // below.
    const VatRate* rate = vatRates().find(c.code);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->text.toString(), c.name);
    EXPECT_EQ(rate->hundredths, c.hundredths);
    // Compared as pointers: the lookup by document code must land on the very entry found by
    // driver code.
    EXPECT_EQ(vatRateOfDocumentCode(c.documentCode), rate);
    // The expected text for code 10 shows "10." with no blank before the name, while codes 1 to 9
    // have one.
    EXPECT_EQ(numberedVatRateText(*rate), c.numbered);
  }
  // Document code 11 maps to no rate, and driver code 11 falls back to the unknown text.
  EXPECT_EQ(vatRateOfDocumentCode(11), nullptr);
  EXPECT_EQ(vatRates().text(11), "Неизвестно (11)");
}

// The tags of the sums of VAT name the rate the register applies, as the table of rates
// names it: a tag saying 20% of a sum taken at 22% would be read wrong by anyone.
TEST(VatRates, TheCataloguesVatSumsNameTheTablesRates) {
  using namespace fiscal::tag;
  // Each tag of a VAT sum is paired with the document code of the rate it must name; the 122 and
  // 110 tags go with document codes 3 and 4.
  const struct {
    std::uint16_t tag;
    int documentCode;
  } sums[] = {{VatAmount22, 1}, {VatAmount10, 2}, {VatAmount122, 3}, {VatAmount110, 4},
              {VatTotal22, 1},  {VatTotal10, 2},  {VatTotal122, 3},  {VatTotal110, 4}};
  for (const auto& sum : sums) {
    SCOPED_TRACE(sum.tag);
    const fiscal::FiscalTag* known = fiscal::findFiscalTag(sum.tag);
    ASSERT_NE(known, nullptr);
    // The dereference relies on document codes 1 to 4 all being known, which the test above
    // checks.
    const QString rate = vatRateOfDocumentCode(sum.documentCode)->text.toString();
    // For "НДС 22/122" this yields "22/122", which the tag name must end with.
    const QString figure = rate.section(u' ', 1);  // "22%" of "НДС 22%"
    // The blank before the figure matters: a name ending in "122%" does not end in " 22%".
    EXPECT_TRUE(QString::fromUtf16(known->name).endsWith(u' ' + figure))
        << QString::fromUtf16(known->name).toStdString() << " / " << rate.toStdString();
  }
}

// Each place names a mode in its own words; a register's byte holds no bit the tables do
// not name.
TEST(WorkModes, NameEveryBitOfBothBytesInEachPlacesWords) {
  expectSingleDistinctBits(workModes());
  expectSingleDistinctBits(extendedWorkModes());
  // 0xFF for both tables means all eight bits of each byte have an entry.
  EXPECT_EQ(workModes().allBits(), 0xFFu);
  EXPECT_EQ(extendedWorkModes().allBits(), 0xFFu);
  // Each case pairs a table with a pointer to one of WorkMode's four text columns, so one loop
  // covers every column of both bytes. The last case, 0x110, reaches past the byte: bit 4 is
  // named, bit 8 (256) is not in the table and comes out by its value.
  const struct {
    const BitSetTable<WorkMode>& table;
    QStringView WorkMode::*column;
    std::uint64_t value;
    QStringList names;
  } cases[] = {
      {workModes(), &WorkMode::text, 0b1001, {"Шифрование", "Применение в сфере услуг"}},
      {workModes(),
       &WorkMode::caption,
       0b11100000,
       {"Применение в Интернет ", "ККТ в обществ. питании*",
        "Опт. торговля с организациями и ИП*"}},
      {workModes(),
       &WorkMode::wizardCaption,
       0b11000100,
       {"Автоматический режим", "ККТ в общественном питании (ФФД 1.2 + ОСУ)",
        "Опт. торговля с организациями и ИП (ФФД 1.2 + ОСУ)"}},
      {workModes(),
       &WorkMode::registrationText,
       0b101000,
       {"Примен. в сф. услуг", "Примен. в Интернет"}},
      {extendedWorkModes(),
       &WorkMode::text,
       0b10001010,
       {"Признак проведения азартных игр", "Признак установки принтера в автомате",
        "ККТ с торговым автоматом (1.2)"}},
      {extendedWorkModes(),
       &WorkMode::caption,
       0b10001001,
       {"Продажа подакцизн. товара", "Призн. устан. принтера в автомате",
        "ККТ с торговым автоматом (1.2) *"}},
      {extendedWorkModes(),
       &WorkMode::wizardCaption,
       0b110001,
       {"Продажа подакцизных товаров", "Торговля маркиров. товарами (ФФД 1.2)",
        "Ломбардная деятельность (ФФД 1.2)"}},
      {extendedWorkModes(),
       &WorkMode::registrationText,
       0b1010000,
       {"Торговля маркированными товарами", "Страховая деятельность"}},
      {workModes(), &WorkMode::text, 0x110, {"Режим БСО", "Неизвестно (256)"}},
  };
  for (const auto& c : cases) {
    // The trace is the expected names, since the value alone does not say which table or column a
    // case uses.
    SCOPED_TRACE(c.names.join(", ").toStdString());
    EXPECT_EQ(c.table.names(c.value, c.column), c.names);
  }
}

// The register, the fiscalization page and the wizard ask for the automat's number by this
// bit; a constant off by one would ask it for the services mode.
TEST(WorkModes, TheAutomaticModesConstantIsTheTablesAutomaticBit) {
  const WorkMode* automatic = workModes().find(AutomaticWorkMode);
  ASSERT_NE(automatic, nullptr);
  EXPECT_EQ(automatic->text.toString(), "Автоматический режим");
  // bitOf gives the entry's bit index, not its value: the automatic mode's code is 4, as the
  // wizard case 0b11000100 shows, so its bit is 2.
  EXPECT_EQ(BitSetTable<WorkMode>::bitOf(*automatic), AutomaticModeBit);
  // Pinned to 2 as well, so changing the table and the constant together still fails here.
  EXPECT_EQ(AutomaticModeBit, 2);
}

// The older commands number the same four kinds of receipt their own way; a receipt opened
// as one is signed as the other. The pages name a kind in the form their phrase wants.
TEST(SettlementSigns, NameTheFourKindsInBothNumberingsAndTheirCorrections) {
  // checkType is the older commands' number of the same kind: sign 1 is check type 0, and signs 2
  // and 3 swap places, expense being check type 1 and the return of income check type 2.
  const struct {
    int code;
    QString name;
    int checkType;
    QString checkTypeName;
    QString correction;
    QString caption;
    QString genitive;
    QString shortGenitive;
  } cases[] = {
      {1, "Приход", 0, "Продажа", "Коррекция прихода", "приход", "прихода", "прихода"},
      {2, "Возврат прихода", 2, "Возврат продажи", "Коррекция возврата прихода", "возврат прихода",
       "возврата прихода", "возвр. прихода"},
      {3, "Расход", 1, "Покупка", "Коррекция расхода", "расход", "расхода", "расхода"},
      {4, "Возврат расхода", 3, "Возврат покупки", "Коррекция возврата расхода", "возврат расхода",
       "возврата расхода", "возвр. расхода"},
  };
  ASSERT_EQ(settlementSigns().entries().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const SettlementSign* sign = settlementSigns().find(c.code);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(settlementSigns().text(c.code), c.name);
    // Pointer equality again: the lookup by check type must return the entry found by code.
    EXPECT_EQ(settlementSignOfCheckType(c.checkType), sign);
    EXPECT_EQ(sign->checkTypeText.toString(), c.checkTypeName);
    EXPECT_EQ(sign->correctionText.toString(), c.correction);
    // caption, genitiveText and shortGenitiveText are the forms a page's phrase needs; the short
    // genitive differs only for the two returns.
    EXPECT_EQ(settlementSigns().text(c.code, &SettlementSign::caption), c.caption);
    EXPECT_EQ(settlementSigns().text(c.code, &SettlementSign::genitiveText), c.genitive);
    EXPECT_EQ(settlementSigns().text(c.code, &SettlementSign::shortGenitiveText), c.shortGenitive);
  }
  // IncomeSign and ExpenseSign must be codes 1 and 3.
  EXPECT_EQ(settlementSigns().text(IncomeSign), "Приход");
  EXPECT_EQ(settlementSigns().text(ExpenseSign), "Расход");
  // Check types outside 0 to 3 find no sign, on both sides of the range.
  EXPECT_EQ(settlementSignOfCheckType(4), nullptr);
  EXPECT_EQ(settlementSignOfCheckType(-1), nullptr);
  EXPECT_EQ(settlementSigns().text(0), "Неизвестно (0)");
  EXPECT_EQ(settlementSigns().items<ListItem>(),
            (std::vector<ListItem>{
                {"Приход", 1}, {"Возврат прихода", 2}, {"Расход", 3}, {"Возврат расхода", 4}}));
  // checkTypeItems lists in check-type order, so purchase comes before the return of a sale,
  // unlike the items by code above.
  EXPECT_EQ(checkTypeItems<ListItem>(),
            (std::vector<ListItem>{
                {"Продажа", 0}, {"Покупка", 1}, {"Возврат продажи", 2}, {"Возврат покупки", 3}}))
      << "the older commands' order";
}

// The database numbers purchase before the return of a sale, as the older commands do; a
// database that named its kind 2 "Возврат прихода" would list every purchase as a return.
TEST(ReceiptDatabaseKinds, StandForTheSettlementsInTheOlderCommandsOrder) {
  // Kind 1 is income, kind 2 expense, kind 3 sign 2 and kind 4 sign 4.
  const struct {
    int kind;
    std::int64_t sign;
  } cases[] = {{1, IncomeSign}, {2, ExpenseSign}, {3, 2}, {4, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(settlementSignOfDatabaseKind(c.kind), settlementSigns().find(c.sign));
    // Database kind n is check type n − 1 for every kind, so kind 2 is check type 1, expense.
    EXPECT_EQ(settlementSignOfDatabaseKind(c.kind), settlementSignOfCheckType(c.kind - 1));
  }
  // Zero, one past the range and a negative kind all give nullptr.
  for (const int other : {0, 5, -1}) EXPECT_EQ(settlementSignOfDatabaseKind(other), nullptr);
}

// The storage's replacement is stated by the register itself; the lists of a
// re-registration that keeps its storage offer the other three.
TEST(ReregistrationReasons, NameTheFourReasonsAndOfferThreeWithoutANewStorage) {
  // numberedItems prefixes each text with its code and a period; StorageReplacementReason must be
  // code 1.
  EXPECT_EQ(numberedItems<ListItem>(reregistrationReasons()),
            (std::vector<ListItem>{{"1. Замена ФН", StorageReplacementReason},
                                   {"2. Замена ОФД", 2},
                                   {"3. Изменение реквизитов", 3},
                                   {"4. Изменение настроек ККТ", 4}}));
  QList<std::int64_t> sameStorage;
  // The codes are collected in the order sameStorageReasons yields them, so the comparison checks
  // order as well as membership.
  for (const CodeEntry& reason : sameStorageReasons()) sameStorage << reason.code;
  EXPECT_EQ(sameStorage, (QList<std::int64_t>{2, 3, 4}));
  // Both neighbours of the range 1 to 4 fall back to the unknown text.
  EXPECT_EQ(reregistrationReasons().text(0), "Неизвестно (0)");
  EXPECT_EQ(reregistrationReasons().text(5), "Неизвестно (5)");
}

TEST(CorrectionTypes, NameBothTypesAndKeepTheListsOwnCaption) {
  EXPECT_EQ(correctionTypes().text(SelfMadeCorrection), "Самостоятельно");
  EXPECT_EQ(correctionTypes().text(CorrectionByOrder), "По предписанию");
  // Numbering comes from the code, so this list starts at 0; the caption differs from the text and
  // is compared character for character, trailing blank included.
  EXPECT_EQ(numberedItems<ListItem>(correctionTypes(), &CodeEntry::caption),
            (std::vector<ListItem>{{"0. Cамостоятельно ", 0}, {"1. По предписанию", 1}}));
  EXPECT_EQ(correctionTypes().text(2), "Неизвестно (2)");
}

TEST(PaymentItemSigns, NumberTheSubjectsWithoutTwentyEightAndTwentyNine) {
  // Only the first and last items are pinned here; the gap at 28 and 29 is checked by the lookups
  // below.
  const std::vector<ListItem> items = numberedItems<ListItem>(paymentItemSigns());
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front(), (ListItem{"1. Товар", GoodsItemSign}));
  EXPECT_EQ(items.back(), (ListItem{"33. ТМ", 33}));
  const struct {
    int code;
    QString name;
    QString caption;
    bool marked;
  } cases[] = {
      {10, "Платеж", "Платеж", false},
      {18, "Туристический налог", "Курортный сбор", false},
      {27, "Выдача ДС", "Выдача ДС", false},
      {28, "Неизвестно (28)", "Неизвестно (28)", false},
      {29, "Неизвестно (29)", "Неизвестно (29)", false},
      {30, "АТНМ", "АТНМ", true},
      {33, "ТМ", "ТМ", true},
      {34, "Неизвестно (34)", "Неизвестно (34)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(paymentItemSigns().text(c.code), c.name);
    // Code 18 has a caption of its own that differs from its text; the other known codes show
    // their text as caption.
    EXPECT_EQ(paymentItemSigns().text(c.code, &CodeEntry::caption), c.caption);
    // Among the codes checked, only 30 and 33 are marked subjects; unknown codes are not.
    EXPECT_EQ(isMarkedSubject(c.code), c.marked);
  }
}

TEST(PaymentMethodSigns, NumberTheSevenMethods) {
  // The list runs 1 to 7 with no gap; FullPaymentMethod must be code 4.
  EXPECT_EQ(numberedItems<ListItem>(paymentMethodSigns()),
            (std::vector<ListItem>{{"1. Предоплата 100%", 1},
                                   {"2. Частичная предоплата", 2},
                                   {"3. Аванс", 3},
                                   {"4. Полный расчет", FullPaymentMethod},
                                   {"5. Частичный расчет и кредит", 5},
                                   {"6. Передача в кредит", 6},
                                   {"7. Оплата кредита", 7}}));
  // Both neighbours of the range 1 to 7 fall back.
  EXPECT_EQ(paymentMethodSigns().text(0), "Неизвестно (0)");
  EXPECT_EQ(paymentMethodSigns().text(8), "Неизвестно (8)");
}

// A set's bits 22 to 30 carry no reason: the table names them as unknown, the reports
// leave them out.
TEST(ChangeReasons, HoldBitsZeroToTwentyOneAndThirtyOne) {
  expectSingleDistinctBits(changeReasons());
  // 0x803FFFFF is bits 0 to 21 plus bit 31.
  EXPECT_EQ(changeReasons().allBits(), 0x803FFFFFu);
  // number() is one-based: the entry numbered n has code 1 << (n − 1), so the reason in bit 31 is
  // number 32.
  for (const ChangeReason& reason : changeReasons().entries())
    EXPECT_EQ(std::uint64_t(reason.code), std::uint64_t(1) << (reason.number() - 1));
  // 0x80400000 sets bit 22 (4194304), named as unknown, and bit 31.
  EXPECT_EQ(changeReasons().names(0x80400000u),
            (QStringList{"Неизвестно (4194304)", "Иные причины"}));
  // changeReasonTexts drops the unknown bit instead of naming it.
  EXPECT_EQ(changeReasonTexts(0x80400000u), QStringList{"Иные причины"});
}

}  // namespace
