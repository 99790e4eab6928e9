#include "SettlementCounters.h"

#include "DocumentTagRules.h"
#include "FiscalStorage.h"
#include "FiscalTagNumbers.h"

#include <array>
#include <utility>

namespace fiscal {
namespace {

using namespace tag;

// A receipt's amount and the counters' sum it adds to.
constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 12> summedAmounts = {{
    {CashAmount, CashTotal},
    {ElectronicAmount, ElectronicTotal},
    {PrepaymentAmount, PrepaymentTotal},
    {CreditAmount, CreditTotal},
    {CounterAmount, CounterTotal},
    {VatAmount22, VatTotal22},
    {VatAmount10, VatTotal10},
    {VatAmount122, VatTotal122},
    {VatAmount110, VatTotal110},
    {VatAmount0, VatTotal0},
    {VatAmountNone, VatTotalNone},
    {Total, GrandTotal},
}};

// By the sign of settlement (1054: 1 income, 2 its return, 3 expense, 4 its return): the
// receipts' counters, and the corrections' (or unconfirmed documents') ones.
constexpr std::array<std::uint16_t, 4> operationCounters = {IncomeCounters, IncomeReturnCounters,
                                                            ExpenseCounters, ExpenseReturnCounters};
constexpr std::array<std::uint16_t, 4> signCounters = {
    IncomeSignCounters, IncomeReturnSignCounters, ExpenseSignCounters, ExpenseReturnSignCounters};

// Receipts of one sign: how many and their sums, written as the structure's rows list the
// members (the format version does not change them).
struct SignTotals {
  std::uint32_t count = 0;
  std::array<std::uint64_t, summedAmounts.size()> sums{};

  void add(const std::vector<TlvRecord>& records) {
    ++count;
    for (std::size_t i = 0; i < summedAmounts.size(); ++i)
      if (const auto amount = TlvReader::find(records, summedAmounts[i].first))
        sums[i] += amount->number();
  }

  TlvWriter written(Structure structure) const {
    TlvWriter out;
    for (const TagRule& member : structureRules(structure)) {
      if (member.tag == SettlementCountBySign) {
        out.addNumber(member.tag, count);
        continue;
      }
      const auto summed = std::ranges::find(summedAmounts, member.tag,
                                            &std::pair<std::uint16_t, std::uint16_t>::second);
      if (summed != summedAmounts.end())
        out.addNumber(member.tag, sums[std::size_t(summed - summedAmounts.begin())]);
    }
    return out;
  }
};

// Documents counted in all and by sign of settlement.
struct SettlementTotals {
  std::uint32_t count = 0;
  std::array<SignTotals, 4> bySign;

  void add(const std::vector<TlvRecord>& records) {
    const auto operation = TlvReader::find(records, OperationType);
    const std::uint64_t sign = operation ? operation->number() : 0;
    if (sign < 1 || sign > bySign.size()) return;
    ++count;
    bySign[sign - 1].add(records);
  }

  // The operation counters of receipts (1129 to 1132).
  void writeOperations(TlvWriter& out) const {
    for (std::size_t i = 0; i < bySign.size(); ++i)
      out.addStructure(operationCounters[i], bySign[i].written(Structure::OperationCounters));
  }

  // The corrections' or unconfirmed documents' counters (1133, 1158): a count (1144) and the
  // counters by sign (1145, 1232, 1146, 1233).
  TlvWriter bySignOnly() const {
    TlvWriter out;
    out.addNumber(CorrectionOrUnconfirmedCount, count);
    for (std::size_t i = 0; i < bySign.size(); ++i)
      out.addStructure(signCounters[i], bySign[i].written(Structure::SignCounters));
    return out;
  }
};

bool isCorrection(int type) {
  return type == int(DocumentType::CorrectionReceipt) || type == int(DocumentType::CorrectionBso);
}

struct Counted {
  SettlementTotals receipts;
  SettlementTotals corrections;
  SettlementTotals all;
};

Counted counted(const Storage& storage, std::uint32_t first, std::uint32_t last) {
  Counted totals;
  for (std::uint32_t number = first; first > 0 && number <= last; ++number) {
    const auto document = storage.document(number);
    if (!document || !isReceipt(DocumentType(document->type))) continue;
    const auto records = TlvReader::parse(document->tlv);
    if (!records) continue;
    (isCorrection(document->type) ? totals.corrections : totals.receipts).add(*records);
    totals.all.add(*records);
  }
  return totals;
}

// The totals structure (1194, 1157): all receipts and corrections (1134), the receipts by
// operation and the corrections' counters.
TlvWriter totalsOf(const Counted& totals) {
  TlvWriter out;
  out.addNumber(SettlementCount, totals.all.count);
  totals.receipts.writeOperations(out);
  out.addStructure(CorrectionCounters, totals.corrections.bySignOnly());
  return out;
}

}  // namespace

TlvWriter shiftTotals(const Storage& storage) {
  const std::uint32_t opening = storage.shiftOpening();
  return totalsOf(counted(storage, opening == 0 ? 0 : opening + 1, storage.lastNumber()));
}

TlvWriter storageTotals(const Storage& storage) {
  return totalsOf(counted(storage, 1, storage.lastNumber()));
}

TlvWriter unconfirmedTotals(const Storage& storage) {
  return counted(storage, storage.lastConfirmed() + 1, storage.lastNumber()).all.bySignOnly();
}

}  // namespace fiscal
