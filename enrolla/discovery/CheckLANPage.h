#pragma once

#include "CheckLanWorkTask.h"
#include "TParamPage.h"

class QLabel;
class QPushButton;
class QTimer;

namespace Enrolla {

// The step where the register is reached over the network after its network settings
// were written and it restarted. The check runs on its own thread; meanwhile the wizard's
// buttons and the driver settings stay locked, because the check reads the tables through
// the wizard's driver. The Ethernet and RNDIS pages differ only in their captions.
class TCheckLANPage : public TParamPage {
  Q_OBJECT

 public:
  explicit TCheckLANPage(PageClass pageClass, QWidget* parent = nullptr);
  // Stops the check and waits for it.
  ~TCheckLANPage() override;

  void FormShow() override;
  void CloseEvent() override;

  // Starts the check ("Повторить").
  void Start();
  // Stops it ("Остановить").
  void Stop();
  // What the timer does every 200 ms.
  void UpdateView();

  TCheckLANWorkTask& GetTask() { return Task; }

 private:
  void LockWizard(bool locked);
  void TaskCompleted();

  QLabel* lblStatus = nullptr;
  QPushButton* btnStart = nullptr;
  QPushButton* btnStop = nullptr;
  QTimer* Timer = nullptr;
  // Last, so that it is stopped and joined before anything it may touch goes.
  TCheckLANWorkTask Task;
};

}  // namespace Enrolla
