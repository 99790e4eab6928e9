#pragma once

#include "Currency.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class StateChange;
class StateStore;
struct Device;

// The fiscal memory of the model before the fiscal storage: written once and never
// erased, it keeps each registration by the tax inspector and, after the first one, the
// totals of every shift closed. The protected journal (ЭКЛЗ) is activated with each
// registration. Records live in the register's state store beside everything else.
namespace fiscal_memory {

constexpr int MaxFiscalizations = 16;
constexpr int MaxShifts = 2100;

struct Fiscalization {
  int number = 0;             // from 1
  std::int64_t password = 0;  // the tax inspector's password set by it
  QString rnm;
  QString inn;
  int sessionNumber = 0;  // the last shift closed before it
  QDate date;
  QString eklzNumber;  // the journal activated with it
};

// A shift's totals by receipt type: sale, purchase, return of sale, return of purchase.
using Totals = std::array<Currency, 4>;

struct ShiftRecord {
  int number = 0;
  QDate date;
  Totals totals{};
};

int fiscalizationCount(const StateStore& store);
std::optional<Fiscalization> fiscalization(const StateStore& store, int number);
void addFiscalization(StateChange& change, const StateStore& store, const Fiscalization& record);

// The shifts recorded, oldest first; empty before the first registration.
std::vector<ShiftRecord> shifts(const StateStore& store);
// Called by the report with clearing, within its change: on a registered fiscal-memory
// model the closing shift's totals are written. False when the memory is full.
bool recordShift(const Device& device, StateChange& change, int shiftNumber);

// The tax inspector's password now in force (0 before the first registration).
std::int64_t taxPassword(const StateStore& store);
// A wrong tax inspector password blocks the register until the right one is given.
bool isBlocked(const StateStore& store);
void setBlocked(StateChange& change, bool blocked);

// The decimal places of amounts: 2, or 0 after SetPointPosition chose none.
int decimals(const Device& device);
void setDecimals(StateChange& change, int decimals);

// The serial number the service engineer entered (empty until then).
QString serialNumber(const Device& device);

}  // namespace fiscal_memory
