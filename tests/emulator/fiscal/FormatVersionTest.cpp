#include "FiscalFixture.h"

#include "DocumentTagRules.h"
#include "FiscalTagCatalogue.h"
#include "FiscalTagNumbers.h"
#include "ResultCodes.h"
#include "Tlv.h"

#include <set>
#include <tuple>

namespace {

using P = PropertyId;
using fiscal::DocumentType;
using fiscal::Presence;

Currency money(const char* text) { return Currency::fromString(QString::fromLatin1(text)); }

wire::Properties item(const char* price) {
  return asAdmin({{P::Price, money(price)},
                  {P::Quantity, 1.0},
                  {P::Department, std::int32_t(1)},
                  {P::Tax1, std::int32_t(1)},
                  {P::StringForPrinting, QStringLiteral("Товар")}});
}

wire::Properties cash(const char* amount) {
  return asAdmin({{P::Summ1, money(amount)},
                  {P::Summ2, Currency()},
                  {P::Summ3, Currency()},
                  {P::Summ4, Currency()}});
}

wire::Properties formatVersionField(int version) {
  return asAdmin({{P::TableNumber, std::int32_t(17)},
                  {P::RowNumber, std::int32_t(1)},
                  {P::FieldNumber, std::int32_t(17)},
                  {P::ValueOfFieldInteger, std::int32_t(version)}});
}

// A storage's life under one format version: registered with it, then the register's
// version setting moved to another, which only the re-registration takes up.
struct VersionCase {
  int registered;
  int reregistered;
};

class FormatVersionTest : public FiscalTest, public ::testing::WithParamInterface<VersionCase> {
 public:
  void workThroughALife() {
    resetStorage();
    ASSERT_EQ(result("WriteTable", formatVersionField(GetParam().registered)), 0);
    ASSERT_EQ(result("FNBuildRegistrationReport", registration(QString::fromUtf16(Inn), 1, 0x0B)),
              0);
    ASSERT_EQ(result("WriteTable", formatVersionField(GetParam().reregistered)), 0);
    ASSERT_EQ(result("OpenSession", asAdmin()), 0);
    ASSERT_EQ(result("Sale", item("120")), 0);
    ASSERT_EQ(result("CloseCheck", cash("120")), 0);
    ASSERT_EQ(result("ReturnSale", item("20")), 0);
    ASSERT_EQ(result("CloseCheck", cash("20")), 0);
    // The basis as a caller sends it: the corrected settlement's date and the order's
    // number, one by one; the storage gathers them into 1174.
    ASSERT_EQ(result("FNBeginCorrectionReceipt", asAdmin()), 0);
    ASSERT_EQ(result("FNSendTag", asAdmin({{P::TagNumber, std::int32_t(1178)},
                                           {P::TagType, std::int32_t(6)},
                                           {P::TagValueDateTime, deviceNow().addDays(-1)}})),
              0);
    ASSERT_EQ(result("FNSendTag", asAdmin({{P::TagNumber, std::int32_t(1179)},
                                           {P::TagType, std::int32_t(7)},
                                           {P::TagValueStr, QStringLiteral("ЗГ-17")}})),
              0);
    ASSERT_EQ(result("FNBuildCorrectionReceipt2", asAdmin({{P::Summ1, money("300")},
                                                           {P::Summ2, money("300")},
                                                           {P::Summ3, Currency()},
                                                           {P::Summ4, Currency()},
                                                           {P::Summ5, Currency()},
                                                           {P::Summ6, Currency()},
                                                           {P::CorrectionType, std::int32_t(0)},
                                                           {P::CalculationSign, std::int32_t(1)},
                                                           {P::TaxType, std::int32_t(1)}})),
              0);
    ASSERT_EQ(result("PrintReportWithCleaning", asAdmin()), 0);
    ASSERT_EQ(result("FNBuildCalculationStateReport", asAdmin()), 0);
    auto reregistration = registration(QString::fromUtf16(Inn), 1, 0x0B);
    reregistration.push_back({P::RegistrationReasonCode, std::int32_t(4)});
    ASSERT_EQ(result("FNBuildReregistrationReport", reregistration), 0);
    ASSERT_EQ(result("FNCloseFiscalMode", asAdmin()), 0);
  }

  std::vector<fiscal::TlvRecord> document(std::uint32_t number) {
    EXPECT_EQ(
        result("FNRequestFiscalDocumentTLV", asAdmin({{P::DocumentNumber, std::int32_t(number)}})),
        0);
    QByteArray bytes;
    while (result("FNReadFiscalDocumentTLV", asAdmin()) == 0) bytes += caller.TLVData();
    const fiscal::TlvDecoding decoded = fiscal::TlvReader::decodeNested(bytes);
    EXPECT_TRUE(decoded.ok()) << decoded.error.toStdString();
    return decoded.records;
  }
};

bool has(const std::vector<fiscal::TlvRecord>& records, std::uint16_t tag) {
  return fiscal::TlvReader::find(records, tag).has_value();
}

// The record is a tag of the catalogue within its type and length: a fixed-length text at
// its full length, the fiscal sign in six bytes.
void checkAgainstCatalogue(const fiscal::TlvRecord& record) {
  const fiscal::FiscalTag* known = fiscal::findFiscalTag(record.tag);
  ASSERT_NE(known, nullptr) << record.tag;
  EXPECT_GE(record.value.size(), known->minLength) << record.tag;
  EXPECT_LE(record.value.size(), known->maxLength) << record.tag;
  EXPECT_EQ(known->type == TagValueType::Stlv, !record.nested.empty()) << record.tag;
}

// The records hold every tag the rows make mandatory and none that the rows leave out of
// the signed document (absent in the version, printed only, or not named); each record
// within its type and length; structures' members held to their own rows alike.
void checkAgainstRules(const std::vector<fiscal::TlvRecord>& records,
                       std::span<const fiscal::TagRule> rules, int version) {
  for (const fiscal::TagRule& rule : rules)
    if (rule.in(version) == Presence::Required) {
      EXPECT_TRUE(has(records, rule.tag)) << "lacks " << rule.tag;
    }
  for (const fiscal::TlvRecord& record : records) {
    const auto rule = std::ranges::find(rules, record.tag, &fiscal::TagRule::tag);
    EXPECT_TRUE(rule != rules.end() && rule->signedIn(version)) << "has " << record.tag;
    checkAgainstCatalogue(record);
    if (const auto structure = fiscal::structureOf(record.tag))
      checkAgainstRules(record.nested, fiscal::structureRules(*structure), version);
  }
}

// The counters the storage keeps over a shift, as its documents state them.
struct ShiftSeen {
  std::uint32_t opening = 0;
  std::uint64_t shiftNumber = 0;
  std::uint64_t receipts = 0;
};

std::uint64_t numberOf(const std::vector<fiscal::TlvRecord>& records, std::uint16_t tag) {
  const auto found = fiscal::TlvReader::find(records, tag);
  return found ? found->number() : 0;
}

// The shift's totals of the life above: a sale of 120 and a return of 20, in cash, and a
// correction of 300 of income.
void checkShiftTotals(const std::vector<fiscal::TlvRecord>& records, int version) {
  using namespace fiscal::tag;
  const auto totals = fiscal::TlvReader::find(records, ShiftTotals);
  ASSERT_EQ(totals.has_value(), version != fiscal::format_version::V105);
  if (!totals) return;
  const auto& nested = totals->nested;
  EXPECT_EQ(numberOf(nested, SettlementCount), 3u) << "the receipts and the correction";
  // Per operation type: how many, the grand total, the cash.
  const std::tuple<std::uint16_t, std::uint64_t, std::uint64_t, std::uint64_t> operations[] = {
      {IncomeCounters, 1, 12000, 12000},
      {IncomeReturnCounters, 1, 2000, 2000},
      {ExpenseCounters, 0, 0, 0},
      {ExpenseReturnCounters, 0, 0, 0}};
  for (const auto& [counters, count, total, cash] : operations) {
    const auto found = fiscal::TlvReader::find(nested, counters);
    ASSERT_TRUE(found.has_value()) << counters;
    EXPECT_EQ(numberOf(found->nested, SettlementCountBySign), count) << counters;
    EXPECT_EQ(numberOf(found->nested, GrandTotal), total) << counters;
    EXPECT_EQ(numberOf(found->nested, CashTotal), cash) << counters;
  }
  const auto corrections = fiscal::TlvReader::find(nested, CorrectionCounters);
  ASSERT_TRUE(corrections.has_value());
  EXPECT_EQ(numberOf(corrections->nested, CorrectionOrUnconfirmedCount), 1u);
  const auto correctedIncome = fiscal::TlvReader::find(corrections->nested, IncomeSignCounters);
  ASSERT_TRUE(correctedIncome.has_value());
  EXPECT_EQ(numberOf(correctedIncome->nested, SettlementCountBySign), 1u);
  EXPECT_EQ(numberOf(correctedIncome->nested, GrandTotal), 30000u);
  // One shift in the storage's life: its totals are the storage's.
  const auto lifetime = fiscal::TlvReader::find(records, StorageTotals);
  ASSERT_TRUE(lifetime.has_value());
  EXPECT_EQ(lifetime->value, totals->value);
}

void checkCounters(const std::vector<fiscal::TlvRecord>& records, DocumentType type,
                   std::uint32_t number, int version, ShiftSeen& shift) {
  using namespace fiscal::tag;
  if (type == DocumentType::OpenShift) shift = {number, numberOf(records, ShiftNumber), 0};
  if (fiscal::isReceipt(type)) {
    EXPECT_EQ(numberOf(records, ShiftNumber), shift.shiftNumber);
    EXPECT_EQ(numberOf(records, ReceiptInShift), ++shift.receipts);
    EXPECT_EQ(numberOf(records, TaxSystem), 1u);
  }
  if (type == DocumentType::CorrectionReceipt) {
    const auto basis = fiscal::TlvReader::find(records, CorrectionBasis);
    ASSERT_TRUE(basis.has_value());
    EXPECT_TRUE(fiscal::TlvReader::find(basis->nested, CorrectedDate).has_value());
    EXPECT_EQ(fiscal::TlvReader::find(basis->nested, TaxOrderNumber)->text(), u"ЗГ-17");
  }
  if (type == DocumentType::CloseShift) {
    EXPECT_EQ(numberOf(records, ShiftNumber), shift.shiftNumber);
    EXPECT_EQ(numberOf(records, ShiftReceiptCount), shift.receipts);
    EXPECT_EQ(numberOf(records, ShiftDocumentCount), number - shift.opening + 1);
    checkShiftTotals(records, version);
  }
}

TEST_P(FormatVersionTest, EveryDocumentCarriesWhatItsVersionRequiresAndNothingItDoesNotKnow) {
  workThroughALife();
  const std::uint32_t last = lastDocumentNumber();
  std::multiset<int> kinds;
  ShiftSeen shift;
  int version = GetParam().registered;
  for (std::uint32_t number = 1; number <= last; ++number) {
    SCOPED_TRACE(number);
    const auto records = document(number);
    const auto type = DocumentType(caller.DocumentType());
    kinds.insert(int(type));
    if (type == DocumentType::Reregistration) version = GetParam().reregistered;
    SCOPED_TRACE(version);
    const auto stated = fiscal::TlvReader::find(records, fiscal::tag::FormatVersion);
    ASSERT_TRUE(stated.has_value());
    EXPECT_EQ(int(stated->number()), version) << "the version holds until re-registration";
    checkAgainstRules(records, fiscal::documentRules(type), version);
    checkCounters(records, type, number, version, shift);
    // The user's INN of ten digits fills its twelve characters with spaces, and reads back
    // as given.
    const auto inn = fiscal::TlvReader::find(records, fiscal::tag::UserInn);
    ASSERT_TRUE(inn.has_value());
    EXPECT_EQ(inn->value, QByteArray("1234567894  "));
    EXPECT_EQ(inn->text(), QString::fromUtf16(Inn));
  }
  EXPECT_EQ(kinds, (std::multiset<int>{1, 2, 3, 3, 31, 5, 21, 11, 6}));
}

// The printed forms of the shift's documents (its opening, two receipts, the correction,
// its closing) state the version the storage signed them in.
TEST_P(FormatVersionTest, PrintedDocumentsStateTheirFormatVersion) {
  workThroughALife();
  const QString expected = fiscal::formatVersionName(GetParam().registered);
  int printed = 0;
  for (const QString& line : tape().split(u'\n')) {
    if (!line.startsWith(QStringLiteral("ФФД "))) continue;
    ++printed;
    EXPECT_TRUE(line.endsWith(u' ' + expected)) << line.toStdString();
  }
  EXPECT_EQ(printed, 5);
  // The user's details the format prints without signing them head the shift reports.
  for (const char* title : {"ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ", "ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"})
    EXPECT_TRUE(tape().contains(
        QStringLiteral("%1\nООО \"Демонстрация\"\nАдрес расчетов: ").arg(QString::fromUtf8(title))))
        << title;
}

INSTANTIATE_TEST_SUITE_P(Versions, FormatVersionTest,
                         ::testing::Values(VersionCase{2, 4}, VersionCase{3, 2},
                                           VersionCase{4, 3}));

// What the storage cannot fill, the caller must give: a receipt of a register registered
// with two tax systems names its own, and tags its version does not know are refused.
TEST_F(FiscalTest, ADocumentLackingARequiredTagOrCarryingAnUnknownOneIsNotIssued) {
  resetStorage();
  ASSERT_EQ(result("WriteTable", formatVersionField(fiscal::format_version::V105)), 0);
  ASSERT_EQ(result("FNBuildRegistrationReport", registration(QString::fromUtf16(Inn), 0x03)), 0);
  ASSERT_EQ(result("OpenSession", asAdmin()), 0);
  const std::uint32_t before = lastDocumentNumber();
  ASSERT_EQ(result("Sale", item("10")), 0);
  const wire::MethodAnswer lacking = call("CloseCheck", cash("10"));
  EXPECT_EQ(lacking.result, result::FNBadParameters) << "no tax system (1055)";
  EXPECT_TRUE(valueOf<QString>(lacking, P::ResultCodeDescription)
                  .contains(QStringLiteral("нет реквизита 1055")));
  EXPECT_EQ(lastDocumentNumber(), before);

  const QByteArray buyer = fiscal::TlvWriter().add(1227, QStringLiteral("Покупатель")).bytes();
  ASSERT_EQ(result("FNSendTag", asAdmin({{P::TagNumber, std::int32_t(fiscal::tag::BuyerInfo)},
                                         {P::TagType, std::int32_t(9)},
                                         {P::TagValueBin, buyer}})),
            0);
  auto withTaxSystem = cash("10");
  withTaxSystem.push_back({P::TaxType, std::int32_t(2)});
  const wire::MethodAnswer forbidden = call("FNCloseCheckEx", withTaxSystem);
  EXPECT_EQ(forbidden.result, result::FNForbiddenTag) << "1256 is not a tag of 1.05";
  EXPECT_TRUE(valueOf<QString>(forbidden, P::ResultCodeDescription)
                  .contains(QStringLiteral("реквизит 1256")));
  EXPECT_EQ(lastDocumentNumber(), before);
  ASSERT_EQ(result("FNCancelDocument", asAdmin()), 0);
  EXPECT_EQ(result("FNCloseCheckEx", withTaxSystem), 0);
  EXPECT_EQ(lastDocumentNumber(), before + 1);
}

// The rows of the documents name the sums of VAT as the tag catalogue does, by the rate the
// register applies: the two must not drift apart when a rate changes.
TEST(DocumentTagRows, NameTheSumsOfVatAsTheCatalogueDoes) {
  const QStringList lines = QString::fromUtf8(fiscal::documentTagTable()).split(u'\n');
  int compared = 0;
  for (const QString& line : lines) {
    const QStringList row = line.split(u'\t');
    if (line.startsWith(u'#') || row.size() != 6) continue;
    const fiscal::FiscalTag* known = fiscal::findFiscalTag(std::uint16_t(row[1].toUInt()));
    if (!known || !QString::fromUtf16(known->name).contains(u"НДС")) continue;
    ++compared;
    EXPECT_EQ(row[5], QString::fromUtf16(known->name)) << line.toStdString();
  }
  EXPECT_GT(compared, 0) << "the rows name no sum of VAT";
}

}  // namespace
