#pragma once

#include "TParamPage.h"
#include "WorkTypes.h"

#include <QDateTime>

#include <functional>

class QLabel;
class QPushButton;

namespace Enrolla {

// The state check that must pass before a registration, a re-registration or the
// closing of the fiscal storage archive: a storage in the phase the work needs, a closed
// shift, nothing waiting for the fiscal data operator, the register's clock in step with
// the computer's. Each subclass is the
// check before one kind of work; "Далее >" is enabled only once the check passes.
class TfmCheckStatus : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmCheckStatus(PageClass pageClass, QWidget* parent = nullptr);

  void FormShow() override;

  // The computer's clock; tests set a fixed one.
  void SetClock(std::function<QDateTime()> clock) { FClock = std::move(clock); }

 private:
  void UpdateStatus();
  // The work the check is for: its page's, or the registration the record asks for.
  WorkType CheckedWork() const;
  void ShowTimes();
  void CloseSession();
  void SyncTime();
  void SkipCheck();
  // The date and time of the storage's last document; none before the first document.
  QDateTime LastDocumentDateTime();

  std::function<QDateTime()> FClock = [] { return QDateTime::currentDateTime(); };
  QLabel* lblTimeKKT = nullptr;
  QLabel* lblTimePC = nullptr;
  QLabel* lblTimeDiff = nullptr;
  QLabel* lblOFDStatus = nullptr;
  QPushButton* btnUpdate = nullptr;
  QPushButton* btnCloseSession = nullptr;
  QPushButton* btnSyncTime = nullptr;
  QPushButton* btnSkip = nullptr;
};

}  // namespace Enrolla
