#pragma once

#include <QString>

// The fiscal storage's life phases, as the bits of FNLifeState: set up, fiscal mode open,
// fiscal mode closed, every document handed to the OFD after closing.
namespace storage_phase {
constexpr int Setup = 1;
constexpr int FiscalMode = 3;
constexpr int Closed = 7;
constexpr int ArchiveSent = 15;

// The phase in words: "1 — настройка".
QString text(int lifeState);
}  // namespace storage_phase
