#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class StateChange;
class StateStore;

// The storage's marking-code check results: the one code under check (checked, awaiting
// the caller's accept or decline) and the results the caller accepted, each waiting for
// the item it goes on. Both are kept in the state store under the storage's serial, so
// they survive a restart as the storage's memory does.
namespace marking {

// KMServerCheckingStatus: bit 0 the code was checked, bit 1 its check code is right,
// bit 2 the service checked the planned status, bit 3 it found the status right, bit 4
// the register made the result alone, without the service.
namespace checking_status {
constexpr int Checked = 1 << 0;
constexpr int CodeRight = 1 << 1;
constexpr int StatusChecked = 1 << 2;
constexpr int StatusRight = 1 << 3;
constexpr int Autonomous = 1 << 4;
}  // namespace checking_status

struct CheckResult {
  QByteArray code;
  int itemStatus = 0;      // the planned status the code was checked for (1 to 6)
  int checkingStatus = 0;  // the bits above
};

// The most accepted results the storage holds.
constexpr int MaxSavedResults = 100;

class CheckResults {
 public:
  CheckResults(const StateStore& store, const QString& storageSerial);

  std::optional<CheckResult> pending() const;
  std::vector<CheckResult> accepted() const;

  static void putPending(StateChange& change, const QString& storageSerial,
                         const CheckResult& result);
  static void dropPending(StateChange& change, const QString& storageSerial);
  static void putAccepted(StateChange& change, const QString& storageSerial,
                          const std::vector<CheckResult>& results);

 private:
  const StateStore& store_;
  QString serial_;
};

}  // namespace marking
