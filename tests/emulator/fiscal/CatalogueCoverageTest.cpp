/*
 * Drives one fiscal storage through a whole life, from registration to the closing of the fiscal
 * mode. It then reads every issued document back as TLV and checks each tag, nested ones included,
 * against the fiscal tag catalogue: the tag must have a row, and its value length must lie within
 * that row's limits. It also requires the documents to cover a fixed set of document types and
 * reach a given list of tags. The helpers build administrator requests for storage-table fields, a
 * fractional-quantity sale, and the four payment sums.
 */
#include "FiscalFixture.h"

#include "FiscalTagCatalogue.h"
#include "Tlv.h"

#include <set>

namespace {

using P = PropertyId;

// Writes to row 1 of table 18, the table where the documented addresses place Inn and
// ChangeReasons; text goes as the string property, anything else as the integer one.
wire::Properties writeStorageField(std::int32_t field, const DriverValue& value) {
  const PropertyId property =
      std::holds_alternative<QString>(value) ? P::ValueOfFieldString : P::ValueOfFieldInteger;
  return asAdmin({{P::TableNumber, std::int32_t(18)},
                  {P::RowNumber, std::int32_t(1)},
                  {P::FieldNumber, field},
                  {property, value}});
}

// A quantity of 1.25 makes the sum fractional: a price of 120 gives 150.
wire::Properties fractionalItem(const char* price) {
  return asAdmin({{P::Price, Currency::fromString(QString::fromLatin1(price))},
                  {P::Quantity, 1.25},
                  {P::Department, std::int32_t(1)},
                  {P::Tax1, std::int32_t(1)},
                  {P::StringForPrinting, QStringLiteral("Товар")}});
}

// Cash goes in Summ1 and card in Summ2; Summ3 and Summ4 are always sent as zero rather than left
// out.
wire::Properties payments(const char* cash, const char* card) {
  return asAdmin({{P::Summ1, Currency::fromString(QString::fromLatin1(cash))},
                  {P::Summ2, Currency::fromString(QString::fromLatin1(card))},
                  {P::Summ3, Currency()},
                  {P::Summ4, Currency()}});
}

class CatalogueCoverage : public FiscalTest {
 public:
  // The whole life of a storage: a registration with every detail and work mode, shifts,
  // receipts of both formats, a correction, a settlement report, a re-registration and
  // the closing of the fiscal mode.
  void workThroughALife() {
    // Starts from a fresh storage so documents are numbered from 1 and the loop in the test covers
    // exactly this life.
    resetStorage();
    // The user's details are written to the storage table before registration so the registration
    // report carries them.
    const std::pair<std::int32_t, DriverValue> details[] = {
        {7, QStringLiteral("ООО \"Ромашка\"")},      {8, QStringLiteral("Старший кассир")},
        {9, QStringLiteral("г. Тула, ул. Мира, 1")}, {10, QStringLiteral("ООО \"Оператор\"")},
        {12, QStringLiteral("7704211201")},          {14, QStringLiteral("Магазин")},
        {15, QStringLiteral("shop@example.com")},    {21, std::int32_t(0x0F)},
    };
    for (const auto& [field, value] : details)
      ASSERT_EQ(result("WriteTable", writeStorageField(field, value)), 0) << field;
    // Table 24 field 1 is the AutomatNumber place, so the automat number also reaches the
    // registration.
    ASSERT_EQ(result("WriteTable", asAdmin({{P::TableNumber, std::int32_t(24)},
                                            {P::RowNumber, std::int32_t(1)},
                                            {P::FieldNumber, std::int32_t(1)},
                                            {P::ValueOfFieldString, QStringLiteral("A-17")}})),
              0);
    ASSERT_EQ(result("FNBuildRegistrationReport", registration(QString::fromUtf16(Inn), 1, 0x3F)),
              0);

    ASSERT_EQ(result("OpenSession", asAdmin()), 0);
    // The customer-address tag is sent while the receipt is open, between the sale and its
    // closing.
    ASSERT_EQ(result("Sale", fractionalItem("120")), 0);
    ASSERT_EQ(result("FNSendTag", asAdmin({{P::TagNumber, std::int32_t(1008)},
                                           {P::TagType, std::int32_t(7)},
                                           {P::TagValueStr, QStringLiteral("buyer@example.com")}})),
              0);
    ASSERT_EQ(result("CloseCheck", payments("100", "100")), 0);
    // The second receipt uses the newer-format operations.
    ASSERT_EQ(result("OpenCheckNDS20", asAdmin({{P::CheckType, std::int32_t(0)}})), 0);
    ASSERT_EQ(result("FNOperation", asAdmin({{P::CheckType, std::int32_t(1)},
                                             {P::Price, Currency::fromString(u"50")},
                                             {P::Quantity, 2.0},
                                             {P::Tax1, std::int32_t(7)},
                                             {P::PaymentTypeSign, std::int32_t(4)},
                                             {P::PaymentItemSign, std::int32_t(1)},
                                             {P::Department, std::int32_t(0)},
                                             {P::StringForPrinting, QStringLiteral("Услуга")}})),
              0);
    ASSERT_EQ(result("FNCloseCheckEx", asAdmin({{P::Summ1, Currency::fromString(u"100")},
                                                {P::Summ2, Currency()},
                                                {P::TaxType, std::int32_t(1)}})),
              0);
    // The correction receipt begins, takes its tag, and is then built with its sums.
    ASSERT_EQ(result("FNBeginCorrectionReceipt", asAdmin()), 0);
    ASSERT_EQ(result("FNSendTag", asAdmin({{P::TagNumber, std::int32_t(1179)},
                                           {P::TagType, std::int32_t(7)},
                                           {P::TagValueStr, QStringLiteral("0")}})),
              0);
    ASSERT_EQ(result("FNBuildCorrectionReceipt2", asAdmin({{P::Summ1, Currency::fromString(u"300")},
                                                           {P::Summ2, Currency::fromString(u"100")},
                                                           {P::Summ3, Currency::fromString(u"200")},
                                                           {P::Summ4, Currency()},
                                                           {P::Summ5, Currency()},
                                                           {P::Summ6, Currency()},
                                                           {P::Summ7, Currency::fromString(u"50")},
                                                           {P::CorrectionType, std::int32_t(1)},
                                                           {P::CalculationSign, std::int32_t(1)},
                                                           {P::TaxType, std::int32_t(1)}})),
              0);
    ASSERT_EQ(result("PrintReportWithCleaning", asAdmin()), 0);
    ASSERT_EQ(result("FNBuildCalculationStateReport", asAdmin()), 0);
    // Field 22 (ChangeReasons) gets bit 3, that is 8, before the re-registration, which also sends
    // reason code 3.
    ASSERT_EQ(result("WriteTable", writeStorageField(22, std::int32_t(1 << 3))), 0);
    auto reregistration = registration(QString::fromUtf16(Inn), 2, 0x3F);
    reregistration.push_back({P::RegistrationReasonCode, std::int32_t(3)});
    ASSERT_EQ(result("FNBuildReregistrationReport", reregistration), 0);
    // Closing the fiscal mode is the last document, so it comes after everything else the life
    // issues.
    ASSERT_EQ(result("FNCloseFiscalMode", asAdmin()), 0);
  }

  // Every document as the storage hands it out, record by record.
  QByteArray documentBytes(std::uint32_t number) {
    // EXPECT rather than ASSERT, since this function returns a value; reading then continues until
    // the first nonzero result, and each record's bytes are appended in order.
    EXPECT_EQ(
        result("FNRequestFiscalDocumentTLV", asAdmin({{P::DocumentNumber, std::int32_t(number)}})),
        0);
    QByteArray bytes;
    while (result("FNReadFiscalDocumentTLV", asAdmin()) == 0) bytes += caller.TLVData();
    return bytes;
  }
};

// Walks records and those nested in them, checking each against the catalogue.
void checkAgainstCatalogue(const std::vector<fiscal::TlvRecord>& records,
                           std::set<std::uint16_t>& seen) {
  // Every tag met, nested ones too, goes into seen before its check, so the coverage list at the
  // end counts tags even from failing records.
  for (const fiscal::TlvRecord& record : records) {
    seen.insert(record.tag);
    const fiscal::FiscalTag* known = fiscal::findFiscalTag(record.tag);
    if (!known) {
      ADD_FAILURE() << "tag " << record.tag << " has no row in the catalogue";
      continue;
    }
    EXPECT_GE(record.value.size(), known->minLength) << record.tag;
    EXPECT_LE(record.value.size(), known->maxLength) << record.tag;
    // An STLV record must contain records, and those are checked the same way recursively.
    if (known->type == TagValueType::Stlv) {
      EXPECT_FALSE(record.nested.empty()) << record.tag;
      checkAgainstCatalogue(record.nested, seen);
    }
  }
}

TEST_F(CatalogueCoverage, EveryTagTheRegisterWritesHasItsRowAndKeepsItsLimits) {
  workThroughALife();
  std::set<std::uint16_t> seen;
  std::set<std::uint16_t> kinds;
  const std::uint32_t last = lastDocumentNumber();
  // At least nine documents are needed for the life above to have been issued in full.
  ASSERT_GE(last, 9u);
  for (std::uint32_t number = 1; number <= last; ++number) {
    SCOPED_TRACE(number);
    const fiscal::TlvDecoding decoded = fiscal::TlvReader::decodeNested(documentBytes(number));
    ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
    // DocumentType was set by the request made inside documentBytes, so it belongs to this
    // document.
    kinds.insert(std::uint16_t(caller.DocumentType()));
    checkAgainstCatalogue(decoded.records, seen);
  }
  EXPECT_EQ(kinds, (std::set<std::uint16_t>{1, 2, 3, 5, 6, 11, 21, 31}));
  // The flow reaches the registration's details and flags, items, payments and taxes.
  for (const std::uint16_t tag : {1001, 1008, 1036, 1048, 1059, 1023, 1102, 1173, 1205, 1290})
    EXPECT_TRUE(seen.contains(tag)) << tag;
}

}  // namespace
