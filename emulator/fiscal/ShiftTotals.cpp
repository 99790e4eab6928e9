/*
 * Builds the shift totals by walking every stored document after the one that opened the shift.
 * Each receipt's TLV body is parsed and added to one of two SettlementTotals, one for receipts and
 * one for corrections. SettlementTotals sorts a receipt by its operation type into one of four
 * OperationTotals. Each OperationTotals counts its receipts and sums twelve amount tags into fixed
 * slots. Writing runs the other way: each OperationTotals emits its count and its sums under the
 * total tags paired in summedAmounts. Each SettlementTotals emits its count and four nested
 * structures, and the corrections are nested once more under their own tag.
 */
#include "ShiftTotals.h"

#include "FiscalStorage.h"
#include "FiscalTagNumbers.h"

#include <array>
#include <utility>

namespace fiscal {
namespace {

using namespace tag;

// A receipt's amount and the counter's sum it adds to, in the order a counter lists them.
constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 12> summedAmounts = {{
    {CashAmount, CashTotal},
    {ElectronicAmount, ElectronicTotal},
    {PrepaymentAmount, PrepaymentTotal},
    {CreditAmount, CreditTotal},
    {CounterAmount, CounterTotal},
    {VatAmount20, VatTotal20},
    {VatAmount10, VatTotal10},
    {VatAmount120, VatTotal120},
    {VatAmount110, VatTotal110},
    {VatAmount0, VatTotal0},
    {VatAmountNone, VatTotalNone},
    {Total, GrandTotal},
}};

// The counters of one operation type (1054: 1 income, 2 its return, 3 expense, 4 its
// return), in the type's order.
constexpr std::array<std::uint16_t, 4> operationCounters = {IncomeCounters, IncomeReturnCounters,
                                                            ExpenseCounters, ExpenseReturnCounters};

// Counts the receipts of one operation type; sums[i] holds the running total for summedAmounts[i],
// so both arrays share one index.
struct OperationTotals {
  std::uint32_t count = 0;
  std::array<std::uint64_t, summedAmounts.size()> sums{};

  // A receipt that lacks an amount tag adds nothing to that slot but is still counted; for
  // example, a receipt with only cash 500 and total 500 adds 500 to sums[0] and 500 to sums[11].
  void add(const std::vector<TlvRecord>& records) {
    ++count;
    for (std::size_t i = 0; i < summedAmounts.size(); ++i)
      if (const auto amount = TlvReader::find(records, summedAmounts[i].first))
        sums[i] += amount->number();
  }

  // Emits the count first, then all twelve sums in summedAmounts order, zeros included.
  TlvWriter written() const {
    TlvWriter out;
    out.addNumber(SettlementCountBySign, count);
    for (std::size_t i = 0; i < summedAmounts.size(); ++i)
      out.addNumber(summedAmounts[i].second, sums[i]);
    return out;
  }
};

// Receipts (or corrections) counted in all and by operation type.
struct SettlementTotals {
  std::uint32_t count = 0;
  std::array<OperationTotals, operationCounters.size()> byOperation;

  void add(const std::vector<TlvRecord>& records) {
    const auto operation = TlvReader::find(records, OperationType);
    const std::uint64_t type = operation ? operation->number() : 0;
    // A receipt with no operation type (read as 0) or a type above 4 is left out of the count and
    // out of every sum.
    if (type < 1 || type > byOperation.size()) return;
    ++count;
    byOperation[type - 1].add(records);
  }

  // Appends into the caller's writer and returns it, so the result can be passed straight on as a
  // nested structure.
  TlvWriter& writeInto(TlvWriter& out) const {
    out.addNumber(SettlementCount, count);
    for (std::size_t i = 0; i < byOperation.size(); ++i)
      out.addStructure(operationCounters[i], byOperation[i].written());
    return out;
  }
};

// Correction receipts and correction BSOs go to the corrections totals; every other receipt type
// goes to the receipts totals.
bool isCorrection(int type) {
  return type == int(DocumentType::CorrectionReceipt) || type == int(DocumentType::CorrectionBso);
}

}  // namespace

TlvWriter shiftTotals(const Storage& storage) {
  SettlementTotals receipts;
  SettlementTotals corrections;
  const std::uint32_t opening = storage.shiftOpening();
  // When no shift opening is stored (0), the loop runs no times and every count stays zero.
  // Otherwise it covers each number after the opening up to the last, skipping documents that are
  // missing, not receipts, or unparsable.
  for (std::uint32_t number = opening + 1; opening > 0 && number <= storage.lastNumber();
       ++number) {
    const auto document = storage.document(number);
    if (!document || !isReceipt(DocumentType(document->type))) continue;
    const auto records = TlvReader::parse(document->tlv);
    if (!records) continue;
    (isCorrection(document->type) ? corrections : receipts).add(*records);
  }
  TlvWriter totals;
  receipts.writeInto(totals);
  TlvWriter correctionTotals;
  // The corrections' counters are written into their own writer and nested as one structure after
  // the receipts' counters.
  totals.addStructure(CorrectionCounters, corrections.writeInto(correctionTotals));
  return totals;
}

}  // namespace fiscal
