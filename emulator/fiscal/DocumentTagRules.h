#pragma once

#include "FiscalStorage.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// What the fiscal data formats 1.05, 1.1 and 1.2 ask of each kind of fiscal document and of
// each structure inside one: the tags it carries and how. The rows are data
// (document-tags.tsv, built into the register); the storage completes, checks and trims
// every document it signs by them, and docs/emulator.md says what was chosen where the
// format leaves room.
namespace fiscal {

// The format versions as the register's tables and tag 1209 number them.
namespace format_version {
constexpr int V105 = 2;
constexpr int V11 = 3;
constexpr int V12 = 4;
}  // namespace format_version

// A tag's place in a document of one version.
enum class Presence : char {
  Absent,       // not in the document
  PrintedOnly,  // on the printed form, not in the document the storage signs
  Optional,
  Conditional,  // in the document when its condition holds
  Required,
};

// One tag of a document (or of a structure) in each of the three versions.
struct TagRule {
  std::uint16_t tag;
  std::array<Presence, 3> places;  // 1.05, 1.1, 1.2

  Presence in(int version) const;
  // Whether the document the storage signs carries the tag in the version.
  bool signedIn(int version) const;
};

// The structures whose members the format lists.
enum class Structure {
  Item,                // 1059
  CorrectionBasis,     // 1174
  Totals,              // 1194, 1157
  OperationCounters,   // 1129 to 1132
  CorrectionCounters,  // 1133, 1158
  SignCounters,        // 1145, 1146, 1232, 1233
};

bool knownFormatVersion(int version);
// "1.05", "1.1" or "1.2".
QString formatVersionName(int version);

// The rows of a document of the kind; a tag they do not name does not belong in it.
std::span<const TagRule> documentRules(DocumentType type);
std::span<const TagRule> structureRules(Structure structure);
// The structure whose rows a tag's members follow; nullopt for a tag that is no such one.
std::optional<Structure> structureOf(std::uint16_t tag);

// The place of one tag by the rows: Absent when they do not name it.
Presence presenceOf(std::span<const TagRule> rules, int version, std::uint16_t tag);

// The rows as written in document-tags.tsv.
std::string_view documentTagTable();

}  // namespace fiscal
