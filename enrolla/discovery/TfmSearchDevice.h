#pragma once

#include "SearchDeviceIntf.h"
#include "SerialPorts.h"
#include "TParamPage.h"

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTimer;

namespace Enrolla {

// Makes the probe for one port; the search page makes one per port it searches.
using SearchDeviceFactory = std::function<ISearchDevicePtr()>;

// The step where registers are looked for on every serial port of the computer at once,
// each port probed at every rate on its own thread, and in this process when the control
// is set to its embedded virtual register; the user picks one of those found.
class TfmSearchDevice : public TParamPage {
  Q_OBJECT

 public:
  explicit TfmSearchDevice(QWidget* parent = nullptr);
  ~TfmSearchDevice() override;

  void FormShow() override;
  void Next() override;
  void Prev() override;
  void Home() override;
  void CloseEvent() override;

  // The probes made from now on; the default probes with a driver control of their own.
  static SearchDeviceFactory SetSearchDeviceFactory(SearchDeviceFactory factory);

  // Probes every port (the show handler and "Повторить поиск").
  void Start();
  // Asks every probe to stop and lets them end.
  void Stop();
  // What the timer does every 100 ms: the status, the buttons and the registers found.
  void UpdateView();

 private:
  // Stops every probe, then waits for all of them: they end together, not one by one.
  void ReleaseProbes();
  void StartProbe(const TSearchParamsRec& params);
  // The probe whose register the list item shows.
  ISearchDevice* ProbeOfItem(const QListWidgetItem& item) const;
  void ConnectMainDriver(const ISearchDevice& probe);
  void SetSearching(bool searching);

  QLabel* lblStatus = nullptr;
  QProgressBar* gifProgress = nullptr;
  QListWidget* lvDevices = nullptr;
  QLabel* lblNext = nullptr;
  QPushButton* btnStop = nullptr;
  QPushButton* btnStart = nullptr;
  QTimer* Timer = nullptr;
  TSerialPorts FPorts;
  std::vector<ISearchDevicePtr> FSearchDevices;
};

}  // namespace Enrolla
