/*
 * Closes receipts and opens a shift through the fixture, then reads the stored fiscal document
 * back as TLV records and checks the tags it carries. Document-level sums and flags are looked up
 * directly among the records. Each item sits inside a 1059 record whose value is itself a TLV
 * list, so it has to be parsed a second time. documentRecords needs the document number answered
 * by the closing or opening call, so each test first asserts that call succeeded.
 */
#include "SalesFixture.h"

#include "ResultCodes.h"
#include "Tlv.h"

#include <map>

namespace {

using P = PropertyId;

// The records of a stored fiscal document, read back the way a caller reads them.
std::vector<fiscal::TlvRecord> all(const std::vector<fiscal::TlvRecord>& records,
                                   std::uint16_t tag) {
  // TlvReader::find yields one record; this helper instead keeps every record with the tag, in
  // stored order, so a document with several items yields one entry per item.
  std::vector<fiscal::TlvRecord> found;
  for (const fiscal::TlvRecord& record : records)
    if (record.tag == tag) found.push_back(record);
  return found;
}

TEST_F(SalesTest, TheReceiptDocumentCarriesItemsTotalsPaymentsAndTaxes) {
  openShift();
  // A price of 120 at quantity 1.5 makes an item sum of 180.
  ASSERT_EQ(run("Sale", {{P::Price, money("120")},
                         {P::Quantity, 1.5},
                         {P::Department, std::int32_t(1)},
                         {P::Tax1, std::int32_t(1)},
                         {P::StringForPrinting, QStringLiteral("Сыр")}}),
            0);
  // 100 cash plus 100 card passes the 180 total by 20, and that 20 comes back as change out of the
  // cash.
  const auto closed = call(
      "CloseCheck",
      asAdmin({{P::Summ1, money("100")}, {P::Summ2, money("100")}, {P::DiscountOnCheck, 0.0}}));
  ASSERT_EQ(closed.result, 0);
  ASSERT_EQ(caller.Change(), money("20"));
  const auto records = documentRecords(*this, valueOf<std::int32_t>(closed, P::DocumentNumber));
  // The expected sums trace back to the sale: 120 × 1.5 = 180; cash 100 less 20 change = 80; card
  // 100. The tax inside 180 at group 1's 22% is 180 × 22 / 122 = 32.459…, which rounds to 32.46.
  const std::map<std::uint16_t, Currency> sums = {
      {1020, money("180")}, {1031, money("80")}, {1081, money("100")}, {1102, money("32.46")}};
  for (const auto& [tag, sum] : sums) {
    const auto record = fiscal::TlvReader::find(records, tag);
    ASSERT_TRUE(record) << tag;
    EXPECT_EQ(record->money(), sum) << tag;
  }
  EXPECT_EQ(fiscal::TlvReader::find(records, 1054)->number(), 1u) << "income";
  const auto items = all(records, 1059);
  ASSERT_EQ(items.size(), 1u);
  // The item record's value is a nested TLV list and is parsed again to reach its own tags.
  const auto item = fiscal::TlvReader::parse(items[0].value);
  ASSERT_TRUE(item);
  // The item keeps the name, the 180 sum, the 120 price and the Tax1 number that was passed to
  // Sale.
  EXPECT_EQ(fiscal::TlvReader::find(*item, 1030)->text(), u"Сыр");
  EXPECT_EQ(fiscal::TlvReader::find(*item, 1043)->money(), money("180"));
  EXPECT_EQ(fiscal::TlvReader::find(*item, 1079)->money(), money("120"));
  EXPECT_EQ(fiscal::TlvReader::find(*item, 1199)->number(), 1u);
  EXPECT_EQ(fiscal::TlvReader::find(*item, 1023)->value, QByteArray::fromHex("010f"))
      << "1.5 as one decimal and 15";
}

TEST_F(SalesTest, ANewerFormatItemCarriesItsSignsMeasureAndGivenTax) {
  openShift();
  // CheckType 3 opens the receipt, and 400 × 0.25 = 100 is the item sum. With TaxValueEnabled, the
  // given 9.10 is carried as the item's tax, even though 10% included in 100 would come to 9.09.
  ASSERT_EQ(run("FNOperation", {{P::CheckType, std::int32_t(3)},
                                {P::Price, money("400")},
                                {P::Quantity, 0.25},
                                {P::Tax1, std::int32_t(2)},
                                {P::TaxValueEnabled, true},
                                {P::TaxValue, money("9.10")},
                                {P::PaymentTypeSign, std::int32_t(1)},
                                {P::PaymentItemSign, std::int32_t(4)},
                                {P::MeasureUnit, std::int32_t(11)},
                                {P::StringForPrinting, QStringLiteral("Кофе, кг")}}),
            0);
  // A cash deposit is refused with WrongMode while a receipt is open, and the receipt still closes
  // afterwards.
  ASSERT_EQ(run("CashIncome", {{P::Summ1, money("100")}}), result::WrongMode);
  // The whole 100 is paid by card, and the TaxType of 1 reappears under tag 1055.
  const auto closed = call(
      "FNCloseCheckEx",
      asAdmin({{P::Summ1, money("0")}, {P::Summ2, money("100")}, {P::TaxType, std::int32_t(1)}}));
  ASSERT_EQ(closed.result, 0);
  const auto records = documentRecords(*this, valueOf<std::int32_t>(closed, P::DocumentNumber));
  EXPECT_EQ(fiscal::TlvReader::find(records, 1054)->number(), 3u) << "expense";
  EXPECT_EQ(fiscal::TlvReader::find(records, 1055)->number(), 1u);
  EXPECT_EQ(fiscal::TlvReader::find(records, 1103)->money(), money("9.10"));
  const auto item = fiscal::TlvReader::parse(all(records, 1059).at(0).value);
  ASSERT_TRUE(item);
  // The item carries the PaymentTypeSign, PaymentItemSign and MeasureUnit that were passed in,
  // along with the given tax.
  EXPECT_EQ(fiscal::TlvReader::find(*item, 1214)->number(), 1u);
  EXPECT_EQ(fiscal::TlvReader::find(*item, 1212)->number(), 4u);
  EXPECT_EQ(fiscal::TlvReader::find(*item, 2108)->number(), 11u);
  EXPECT_EQ(fiscal::TlvReader::find(*item, 1200)->money(), money("9.10"));
}

TEST_F(SalesTest, AnItemNameLongerThanTheFormatTakesIsCutInTheDocument) {
  openShift();
  // Sale accepts a 4096-character name; only the stored document cuts it, to its first 128
  // characters.
  ASSERT_EQ(run("Sale", {{P::Price, money("1")},
                         {P::Quantity, 1.0},
                         {P::StringForPrinting, QString(4096, u'Я')}}),
            0);
  const auto closed = call("CloseCheck", asAdmin({{P::Summ1, money("1")}}));
  ASSERT_EQ(closed.result, 0);
  const auto records = documentRecords(*this, valueOf<std::int32_t>(closed, P::DocumentNumber));
  const auto item = fiscal::TlvReader::parse(all(records, 1059).at(0).value);
  ASSERT_TRUE(item);
  EXPECT_EQ(fiscal::TlvReader::find(*item, 1030)->text(), QString(128, u'Я'));
}

TEST_F(SalesTest, ShiftDocumentsCarryTheShiftNumber) {
  // Opening the first shift produces a document of its own, holding shift number 1.
  const auto opened = call("OpenSession", asAdmin());
  ASSERT_EQ(opened.result, 0);
  const auto records = documentRecords(*this, valueOf<std::int32_t>(opened, P::DocumentNumber));
  const auto shift = fiscal::TlvReader::find(records, 1038);
  ASSERT_TRUE(shift);
  EXPECT_EQ(shift->number(), 1u);
  // Looking up the opening document by its number reports its type as 2 through DocumentType.
  ASSERT_EQ(run("FNFindDocument",
                {{P::DocumentNumber, valueOf<std::int32_t>(opened, P::DocumentNumber)}}),
            0);
  EXPECT_EQ(caller.DocumentType(), 2);
}

}  // namespace
