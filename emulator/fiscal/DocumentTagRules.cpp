#include "DocumentTagRules.h"

#include "FiscalTagNumbers.h"

#include <algorithm>
#include <array>

namespace fiscal {
namespace {

using namespace tag;
constexpr Presence R = Presence::Required;
constexpr Presence O = Presence::Optional;
constexpr Presence X = Presence::Forbidden;

// Each table below is one kind of document: a row per tag, a column per version
// (1.05, 1.1, 1.2). The rows several kinds share are held once and joined.
template <std::size_t N, std::size_t M>
constexpr std::array<TagRule, N + M> operator+(const std::array<TagRule, N>& first,
                                               const std::array<TagRule, M>& second) {
  std::array<TagRule, N + M> joined{};
  std::ranges::copy(first, joined.begin());
  std::ranges::copy(second, joined.begin() + N);
  return joined;
}

// The storage's own records, the format version and the user's details: every document.
constexpr auto storageRows = std::to_array<TagRule>({
    {StorageSerial, R, R, R},
    {DocumentNumber, R, R, R},
    {tag::DateTime, R, R, R},
    {FiscalSign, R, R, R},
    {FormatVersion, R, R, R},
    {UserInn, R, R, R},
    {RegistrationNumber, R, R, R},
    {UserName, R, R, R},
    {SettlementAddress, R, R, R},
    {SettlementPlace, R, R, R},
});

// The registration's details and the work-mode flags, each flag written as 0 or 1.
constexpr auto registrationRows = storageRows + std::to_array<TagRule>({
                                                    {Cashier, R, R, R},
                                                    {CashierInn, O, O, O},
                                                    {RegisterSerial, R, R, R},
                                                    {OfdInn, O, O, O},
                                                    {OfdName, O, O, O},
                                                    {TaxAuthoritySite, R, R, R},
                                                    {SenderEmail, O, O, O},
                                                    {AutomatNumber, O, O, O},
                                                    {TaxSystems, R, R, R},
                                                    {Encryption, R, R, R},
                                                    {AutonomousMode, R, R, R},
                                                    {AutomaticMode, R, R, R},
                                                    {ServicesMode, R, R, R},
                                                    {BsoMode, R, R, R},
                                                    {InternetMode, R, R, R},
                                                    {ExciseGoods, R, R, R},
                                                    {Gambling, R, R, R},
                                                    {Lottery, R, R, R},
                                                    {PrinterInAutomat, R, R, R},
                                                    {UsageConditions, X, X, R},
                                                    {RegisterVersion, R, R, R},
                                                    {RegisterFormatVersion, R, R, R},
                                                    {StorageFormatVersion, R, R, R},
                                                });

// A receipt's and a correction receipt's settlement: counters, operation and payments.
constexpr auto settlementRows = storageRows + std::to_array<TagRule>({
                                                  {ShiftNumber, R, R, R},
                                                  {ReceiptInShift, R, R, R},
                                                  {Cashier, R, R, R},
                                                  {CashierInn, O, O, O},
                                                  {OperationType, R, R, R},
                                                  {TaxSystem, R, R, R},
                                                  {Total, R, R, R},
                                                  {CashAmount, R, R, R},
                                                  {ElectronicAmount, R, R, R},
                                                  {PrepaymentAmount, R, R, R},
                                                  {CreditAmount, R, R, R},
                                                  {CounterAmount, R, R, R},
                                                  {VatAmount20, O, O, O},
                                                  {VatAmount10, O, O, O},
                                                  {VatAmount0, O, O, O},
                                                  {VatAmountNone, O, O, O},
                                                  {VatAmount120, O, O, O},
                                                  {VatAmount110, O, O, O},
                                                  {BuyerInfo, X, X, O},
                                                  {ReceiptIndustryData, X, X, O},
                                                  {ReceiptOperationData, X, X, O},
                                              });

constexpr auto registrationRules = registrationRows + std::to_array<TagRule>({
                                                          {ReasonCode, X, X, X},
                                                          {ChangeReasons, X, X, X},
                                                      });

// The simple reason code leaves the format with 1.2, which states reasons as a bit set;
// the register keeps writing it there as an allowed extra, since its fiscalization
// result reports it.
constexpr auto reregistrationRules = registrationRows + std::to_array<TagRule>({
                                                            {ReasonCode, R, R, O},
                                                            {ChangeReasons, X, R, R},
                                                        });

constexpr auto openShiftRules = storageRows + std::to_array<TagRule>({
                                                  {ShiftNumber, R, R, R},
                                                  {Cashier, R, R, R},
                                                  {CashierInn, O, O, O},
                                              });

constexpr auto closeShiftRules = storageRows + std::to_array<TagRule>({
                                                   {ShiftNumber, R, R, R},
                                                   {Cashier, R, R, R},
                                                   {CashierInn, O, O, O},
                                                   {ShiftDocumentCount, R, R, R},
                                                   {ShiftReceiptCount, R, R, R},
                                                   {UnconfirmedCount, R, R, R},
                                                   {FirstUnconfirmedDate, O, O, O},
                                                   {StorageExhausted, R, R, R},
                                                   {StorageReplaceUrgent, R, R, R},
                                                   {StorageMemoryFull, R, R, R},
                                                   {OfdTimeout, R, R, R},
                                                   {ShiftTotals, X, R, R},
                                               });

constexpr auto receiptRules = settlementRows + std::to_array<TagRule>({{Item, R, R, R}});

// A correction states its basis (1174: what was corrected, when, by which order). Items
// came into corrections with 1.1.
constexpr auto correctionRules = settlementRows + std::to_array<TagRule>({
                                                      {CorrectionType, R, R, R},
                                                      {CorrectionBasis, R, R, R},
                                                      {Item, X, O, O},
                                                  });

constexpr auto calculationStateRules = storageRows + std::to_array<TagRule>({
                                                         {UnconfirmedCount, R, R, R},
                                                         {FirstUnconfirmedDate, O, O, O},
                                                     });

constexpr auto closeFiscalModeRules = storageRows + std::to_array<TagRule>({
                                                        {Cashier, O, O, O},
                                                        {CashierInn, O, O, O},
                                                    });

// The OFD's confirmation of one document: the document's number and storage, the
// ticket's date-time and the OFD's sign and INN. The format has carried the same
// tags since 1.05; the format version is not among them, as the confirmation is the
// OFD's and not a document of the register's version.
constexpr auto operatorConfirmationRules = std::to_array<TagRule>({
    {StorageSerial, R, R, R},
    {DocumentNumber, R, R, R},
    {tag::DateTime, R, R, R},
    {OfdInn, R, R, R},
    {OperatorSign, R, R, R},
    {FormatVersion, X, X, X},
    {FiscalSign, X, X, X},
});

// An item: its name, price, quantity, amount, VAT, the signs of subject and method; the
// measure of quantity as a code is 1.2's.
constexpr auto itemRowsTable = std::to_array<TagRule>({{ItemName, R, R, R},
                                                       {Price, R, R, R},
                                                       {Quantity, R, R, R},
                                                       {ItemAmount, R, R, R},
                                                       {VatRate, R, R, R},
                                                       {ItemVat, O, O, O},
                                                       {MethodSign, R, R, R},
                                                       {SubjectSign, R, R, R},
                                                       {MeasureUnit, X, X, R},
                                                       {ItemIndustryData, X, X, O},
                                                       {FractionalMarkedQuantity, X, X, O}});

}  // namespace

Presence TagRule::in(int version) const {
  if (version == format_version::V105) return v105;
  if (version == format_version::V11) return v11;
  return v12;
}

bool knownFormatVersion(int version) {
  return version >= format_version::V105 && version <= format_version::V12;
}

QString formatVersionName(int version) {
  switch (version) {
    case format_version::V105:
      return QStringLiteral("1.05");
    case format_version::V11:
      return QStringLiteral("1.1");
    case format_version::V12:
      return QStringLiteral("1.2");
  }
  return QString::number(version);
}

std::span<const TagRule> documentRules(DocumentType type) {
  switch (type) {
    case DocumentType::Registration:
      return registrationRules;
    case DocumentType::Reregistration:
      return reregistrationRules;
    case DocumentType::OpenShift:
      return openShiftRules;
    case DocumentType::CloseShift:
      return closeShiftRules;
    case DocumentType::Receipt:
    case DocumentType::Bso:
      return receiptRules;
    case DocumentType::CorrectionReceipt:
    case DocumentType::CorrectionBso:
      return correctionRules;
    case DocumentType::CalculationState:
      return calculationStateRules;
    case DocumentType::CloseFiscalMode:
      return closeFiscalModeRules;
    case DocumentType::OperatorConfirmation:
      return operatorConfirmationRules;
  }
  return {};
}

std::span<const TagRule> itemRules() { return itemRowsTable; }

std::optional<Presence> presenceOf(std::span<const TagRule> rules, int version, std::uint16_t tag) {
  const auto found = std::ranges::find(rules, tag, &TagRule::tag);
  if (found == rules.end()) return std::nullopt;
  return found->in(version);
}

}  // namespace fiscal
