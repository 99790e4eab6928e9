#pragma once

#include "FiscalStorage.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// What the fiscal data formats 1.05, 1.1 and 1.2 ask of each kind of fiscal document: the
// tags it must carry, may carry and must not carry. The storage completes, checks and
// trims every document it signs by these rules; docs/emulator.md says where they come from.
namespace fiscal {

// The format versions as the register's tables and tag 1209 number them.
namespace format_version {
constexpr int V105 = 2;
constexpr int V11 = 3;
constexpr int V12 = 4;
}  // namespace format_version

enum class Presence : char { Forbidden, Optional, Required };

// One tag of a document (or of an item) in each of the three versions.
struct TagRule {
  std::uint16_t tag;
  Presence v105;
  Presence v11;
  Presence v12;

  Presence in(int version) const;
};

bool knownFormatVersion(int version);
// "1.05", "1.1" or "1.2".
QString formatVersionName(int version);

// The rows a document of the kind is held to; a tag they do not name is one the caller
// may add of its own (sent with FNSendTag) and the rules leave alone.
std::span<const TagRule> documentRules(DocumentType type);
// The same for the records of an item (tag 1059) inside a receipt.
std::span<const TagRule> itemRules();

// The rule for one tag, nullopt when the rows do not name it.
std::optional<Presence> presenceOf(std::span<const TagRule> rules, int version, std::uint16_t tag);

}  // namespace fiscal
