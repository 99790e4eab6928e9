#pragma once

#include "CodeTable.h"

// The one reason a re-registration states (tag 1101, RegistrationReasonCode): 1 Замена ФН,
// 2 Замена ОФД, 3 Изменение реквизитов, 4 Изменение настроек ККТ. The newer formats state a
// set of reasons besides it (ChangeReasons.h).
const CodeTable<>& reregistrationReasons();

// The reason of a re-registration with a new storage: the register states it by itself.
inline constexpr std::int64_t StorageReplacementReason = 1;

// The reasons a re-registration that keeps its storage chooses from, 2 to 4 in table order.
std::span<const CodeEntry> sameStorageReasons();
