#include "ResultCodes.h"
#include "SalesFixture.h"
#include "SalesRegisters.h"

#include <array>

// The tax groups a classic close carries: on the model before the fiscal storage they take
// the receipt's discount given at the close, as a discount operation of those groups would;
// the other models spread it over every group and do not read them.
namespace {

using P = PropertyId;

class CloseTaxGroupsTest : public SalesTest {
 public:
  void useModel(const char* id) {
    configure([&](RegisterSettings& s) { s.profile = QString::fromLatin1(id); });
  }
  // An item of one tax group: the groups a close sent before are not the item's.
  std::int32_t saleIn(const char* price, std::int32_t group) {
    return run("Sale", {{P::Price, money(price)},
                        {P::Quantity, 1.0},
                        {P::Department, std::int32_t(1)},
                        {P::Tax1, group},
                        {P::Tax2, std::int32_t(0)},
                        {P::Tax3, std::int32_t(0)},
                        {P::Tax4, std::int32_t(0)},
                        {P::StringForPrinting, QStringLiteral("Товар")}});
  }
  // 120 in group 1 (VAT 22%) and 110 in group 2 (VAT 10%).
  void twoGroupReceipt() {
    ASSERT_EQ(saleIn("120", 1), 0);
    ASSERT_EQ(saleIn("110", 2), 0);
  }
  // A close paying 207 in cash, the receipt less 10%, with the tax groups given.
  std::int32_t closeWith(const char* method, std::array<std::int32_t, 4> taxes) {
    return run(method, {{P::Summ1, money("207")},
                        {P::DiscountOnCheck, 10.0},
                        {P::Tax1, taxes[0]},
                        {P::Tax2, taxes[1]},
                        {P::Tax3, taxes[2]},
                        {P::Tax4, taxes[3]},
                        {P::StringForPrinting, QString()}});
  }
  // The receipt's tax lines, as "НДС 22% =21.64".
  QStringList taxLines() {
    QStringList lines;
    for (const QString& line : tapeLines(newTape()))
      if (line.startsWith(u"НДС")) lines << line.simplified();
    return lines;
  }
};

struct CloseTaxCase {
  const char* profile;
  const char* method;
  std::array<std::int32_t, 4> taxes;
  const char* turnover1;
  const char* tax1;
  const char* turnover2;
  const char* tax2;
};

TEST_F(CloseTaxGroupsTest, TheDiscountAtTheCloseFallsOnTheGroupsTheModelGivesItTo) {
  const CloseTaxCase cases[] = {
      // Spread over both groups by their shares: 108 and 99.
      {"standard", "CloseCheck", {2, 0, 0, 0}, "108", "19.48", "99", "9.00"},
      {"standard", "CloseCheckEx", {0, 0, 0, 0}, "108", "19.48", "99", "9.00"},
      // The whole 23 on the groups the close names, nothing on the others.
      {"fiscalmemory", "CloseCheck", {2, 0, 0, 0}, "120", "21.64", "87", "7.91"},
      {"fiscalmemory", "CloseCheckEx", {0, 0, 0, 1}, "97", "17.49", "110", "10.00"},
      {"fiscalmemory", "CloseCheckWithKPK", {1, 2, 0, 0}, "97", "17.49", "87", "7.91"},
      {"fiscalmemory", "CloseCheck", {1, 1, 1, 0}, "97", "17.49", "110", "10.00"},
      // A discount without a tax group takes no group's tax.
      {"fiscalmemory", "CloseCheck", {0, 0, 0, 0}, "120", "21.64", "110", "10.00"},
  };
  using registers::taxAmounts;
  using registers::taxTurnover;
  constexpr ReceiptType sale = ReceiptType::Sale;
  for (const CloseTaxCase& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " " + c.method + " " + std::to_string(c.taxes[0]) +
                 std::to_string(c.taxes[1]) + std::to_string(c.taxes[2]) +
                 std::to_string(c.taxes[3]));
    useModel(c.profile);
    openShift();
    twoGroupReceipt();
    markTape();
    ASSERT_EQ(closeWith(c.method, c.taxes), 0);
    EXPECT_EQ(caller.Change(), Currency());
    EXPECT_EQ(cashRegister(registers::ReceiptAmounts), money("207"));
    EXPECT_EQ(cashRegister(taxTurnover(1, sale)), money(c.turnover1));
    EXPECT_EQ(cashRegister(taxAmounts(1, sale)), money(c.tax1));
    EXPECT_EQ(cashRegister(taxTurnover(2, sale)), money(c.turnover2));
    EXPECT_EQ(cashRegister(taxAmounts(2, sale)), money(c.tax2));
    EXPECT_EQ(taxLines(), (QStringList{QStringLiteral("НДС 22% =") + QString::fromLatin1(c.tax1),
                                       QStringLiteral("НДС 10% =") + QString::fromLatin1(c.tax2)}))
        << newTape().toStdString();
    ASSERT_EQ(run("PrintReportWithCleaning"), 0);
  }
}

TEST_F(CloseTaxGroupsTest, ACloseNamingAGroupTheReceiptCannotDiscountStaysOpen) {
  useModel("fiscalmemory");
  openShift();
  ASSERT_EQ(saleIn("100", 1), 0);
  const auto closeTaxedBy = [this](std::int32_t group) {
    return run("CloseCheck", {{P::Summ1, money("90")},
                              {P::DiscountOnCheck, 10.0},
                              {P::Tax1, group},
                              {P::Tax2, std::int32_t(0)},
                              {P::Tax3, std::int32_t(0)},
                              {P::Tax4, std::int32_t(0)}});
  };
  EXPECT_EQ(closeTaxedBy(7), result::InvalidParameters) << "the table has six groups";
  EXPECT_EQ(closeTaxedBy(2), result::DiscountExceedsTotal) << "group 2 sold nothing";
  EXPECT_EQ(mode(), 8) << "the receipt stays open";
  ASSERT_EQ(closeTaxedBy(1), 0);
  EXPECT_EQ(cashRegister(registers::taxTurnover(1, ReceiptType::Sale)), money("90"));

  ASSERT_EQ(run("PrintReportWithCleaning"), 0);
  useModel("standard");
  openShift();
  ASSERT_EQ(saleIn("100", 1), 0);
  EXPECT_EQ(closeTaxedBy(7), 0) << "the other models do not read the close's groups";
}

}  // namespace
