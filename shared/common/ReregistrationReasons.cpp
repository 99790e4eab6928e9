#include "ReregistrationReasons.h"

namespace {

// The storage's replacement stands first: sameStorageReasons are the rows after it.
constexpr CodeEntry reasonEntries[] = {
    {StorageReplacementReason, u"Замена ФН"},
    {2, u"Замена ОФД"},
    {3, u"Изменение реквизитов"},
    {4, u"Изменение настроек ККТ"},
};

}  // namespace

const CodeTable<>& reregistrationReasons() {
  static const CodeTable<> table{reasonEntries};
  return table;
}

std::span<const CodeEntry> sameStorageReasons() { return std::span(reasonEntries).subspan(1); }
