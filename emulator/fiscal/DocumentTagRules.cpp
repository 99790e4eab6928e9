/*
 * Reads a tab-separated table of which tags each document kind and structure carries under each
 * format version, and answers lookups on it. The table text is parsed once, on the first lookup,
 * into rows grouped by their first cell, each holding a tag number and one presence code per
 * version. documentRules and structureRules map document types and structures to group names, and
 * structureOf maps a structure's tag to its structure. presenceOf and TagRule::in give a tag's
 * place for a version. A malformed row or a missing group stops the program.
 */
#include "DocumentTagRules.h"

#include "FiscalTagNumbers.h"

#include <QtGlobal>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace fiscal {
namespace {

constexpr char Separator = '\t';
constexpr std::size_t VersionCount = 3;

// The rows of every document and structure, by the name the table gives it.
using RuleTables = std::map<std::string, std::vector<TagRule>, std::less<>>;

// Each presence is one letter, or '-' for absent; anything else, including an empty cell, is not a
// presence.
std::optional<Presence> placeOf(std::string_view code) {
  if (code == "R") return Presence::Required;
  if (code == "C") return Presence::Conditional;
  if (code == "O") return Presence::Optional;
  if (code == "P") return Presence::PrintedOnly;
  if (code == "-") return Presence::Absent;
  return std::nullopt;
}

// Splits at every tab and keeps empty cells: two tabs in a row yield an empty cell between them,
// and a line with no tab yields itself as one cell.
std::vector<std::string_view> cells(std::string_view line) {
  std::vector<std::string_view> out;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(Separator, start);
    out.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// The table is the register's own, built in: a row it cannot read is a fault of the build,
// stopped at once rather than signing documents by half the rules.
[[noreturn]] void badRow(int line, std::string_view row) {
  qFatal("document-tags.tsv, line %d: cannot read \"%.*s\"", line, int(row.size()), row.data());
}

// The cells are the group name, the tag number, then one presence code per version in the order
// 1.05, 1.1, 1.2. The number must parse completely as decimal and lie between 1 and 0xFFFF.
TagRule ruleOf(const std::vector<std::string_view>& row, int line, std::string_view text) {
  TagRule rule{};
  const std::string number(row[1]);
  char* end = nullptr;
  const unsigned long tag = std::strtoul(number.c_str(), &end, 10);
  if (number.empty() || *end != '\0' || tag == 0 || tag > 0xFFFF) badRow(line, text);
  rule.tag = std::uint16_t(tag);
  for (std::size_t i = 0; i < VersionCount; ++i) {
    const auto place = placeOf(row[2 + i]);
    if (!place) badRow(line, text);
    rule.places[i] = *place;
  }
  return rule;
}

RuleTables parse(std::string_view table) {
  RuleTables tables;
  int line = 0;
  // Line numbers count from 1 and include skipped lines, so a fatal message points at the table's
  // line as written. A last line without a newline is still read.
  for (std::size_t start = 0; start < table.size();) {
    const std::size_t end = std::min(table.find('\n', start), table.size());
    const std::string_view text = table.substr(start, end - start);
    start = end + 1;
    ++line;
    // Blank lines and lines starting with '#' are skipped.
    if (text.empty() || text.front() == '#') continue;
    const auto row = cells(text);
    // Every row needs exactly six cells: name, number, three presences and one more.
    if (row.size() != 2 + VersionCount + 1) badRow(line, text);
    // Rows with the same name collect in table order, which is the order presenceOf and the checks
    // in DocumentCompletion search them.
    tables[std::string(row[0])].push_back(ruleOf(row, line, text));
  }
  return tables;
}

std::span<const TagRule> rulesNamed(std::string_view kind) {
  // Parsed once, on the first call, and shared by every later one.
  static const RuleTables tables = parse(documentTagTable());
  const auto found = tables.find(kind);
  if (found == tables.end())
    qFatal("document-tags.tsv has no rows for \"%.*s\"", int(kind.size()), kind.data());
  return found->second;
}

}  // namespace

Presence TagRule::in(int version) const {
  // Any version other than 1.05 and 1.1, including 1.2 and 0, takes the third column.
  if (version == format_version::V105) return places[0];
  if (version == format_version::V11) return places[1];
  return places[2];
}

bool TagRule::signedIn(int version) const {
  const Presence place = in(version);
  return place != Presence::Absent && place != Presence::PrintedOnly;
}

bool knownFormatVersion(int version) {
  // Relies on the version constants being ordered, so any value from 1.05 to 1.2 inclusive counts.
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
  // Unknown versions are named by their number.
  return QString::number(version);
}

std::span<const TagRule> documentRules(DocumentType type) {
  switch (type) {
    case DocumentType::Registration:
      return rulesNamed("registration");
    case DocumentType::Reregistration:
      return rulesNamed("reregistration");
    case DocumentType::OpenShift:
      return rulesNamed("open-shift");
    case DocumentType::CloseShift:
      return rulesNamed("close-shift");
    case DocumentType::Receipt:
    case DocumentType::Bso:
      // Receipts and BSOs share one group, as do the two kinds of correction.
      return rulesNamed("receipt");
    case DocumentType::CorrectionReceipt:
    case DocumentType::CorrectionBso:
      return rulesNamed("correction");
    case DocumentType::CalculationState:
      return rulesNamed("calculation-state");
    case DocumentType::CloseFiscalMode:
      return rulesNamed("close-fiscal-mode");
    case DocumentType::OperatorConfirmation:
      return rulesNamed("operator-confirmation");
  }
  // Reached only for values outside the enumeration, which then have no rules.
  return {};
}

std::span<const TagRule> structureRules(Structure structure) {
  switch (structure) {
    case Structure::Item:
      return rulesNamed("item");
    case Structure::CorrectionBasis:
      return rulesNamed("correction-basis");
    case Structure::Totals:
      return rulesNamed("totals");
    case Structure::OperationCounters:
      return rulesNamed("operation-counters");
    case Structure::CorrectionCounters:
      return rulesNamed("correction-counters");
    case Structure::SignCounters:
      return rulesNamed("sign-counters");
  }
  return {};
}

std::optional<Structure> structureOf(std::uint16_t number) {
  using namespace tag;
  switch (number) {
    case Item:
      return Structure::Item;
    case CorrectionBasis:
      return Structure::CorrectionBasis;
    // Shift and storage totals share one structure's rows, as do correction counters and the
    // unconfirmed totals.
    case ShiftTotals:
    case StorageTotals:
      return Structure::Totals;
    case IncomeCounters:
    case IncomeReturnCounters:
    case ExpenseCounters:
    case ExpenseReturnCounters:
      return Structure::OperationCounters;
    case CorrectionCounters:
    case UnconfirmedTotals:
      return Structure::CorrectionCounters;
    case IncomeSignCounters:
    case ExpenseSignCounters:
    case IncomeReturnSignCounters:
    case ExpenseReturnSignCounters:
      return Structure::SignCounters;
  }
  // Any other tag has no member rows, so its members are neither filtered nor checked.
  return std::nullopt;
}

Presence presenceOf(std::span<const TagRule> rules, int version, std::uint16_t tag) {
  const auto found = std::ranges::find(rules, tag, &TagRule::tag);
  // A tag the rows do not list is absent.
  return found == rules.end() ? Presence::Absent : found->in(version);
}

}  // namespace fiscal
