/*
 * Searches for registers by running one probe per serial port, plus one for the embedded register
 * when the control is set to it, and lists those found for the user to pick. Start makes the
 * probes through a replaceable factory and starts a 100 ms timer. UpdateView polls every probe's
 * state, adds each successful one to the list once and stops the timer when all have finished. A
 * list item holds its probe's position in FSearchDevices, so the vector must keep its order while
 * items remain. Next connects the main driver with the picked probe's settings and refuses old
 * firmware.
 */
#include "TfmSearchDevice.h"

#include "ConnectionTypes.h"
#include "FeroxBaudrate.h"
#include "FeroxError.h"
#include "FeroxSearchDevice.h"
#include "TController.h"
#include "WizardDriver.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Enrolla {
namespace {

// Timer period in milliseconds for polling the probes.
constexpr int UpdateInterval = 100;
constexpr std::int32_t ProbeTimeout = 300;
// Registers with firmware older than this answer the wizard's commands differently.
const QDateTime OldestFirmware(QDate(2018, 10, 24), QTime(0, 0));

// The control's own connection as its settings keep it: a control just made starts there.
bool controlSetToEmbeddedRegister() { return TFerox().ConnectionType() == connection::Embedded; }

// Made on first use; by default each call yields a new TFeroxSearchDevice.
SearchDeviceFactory& searchDeviceFactory() {
  static SearchDeviceFactory factory = [] { return std::make_unique<TFeroxSearchDevice>(); };
  return factory;
}

}  // namespace

// Returns the factory it replaces, so a caller can put it back later.
SearchDeviceFactory TfmSearchDevice::SetSearchDeviceFactory(SearchDeviceFactory factory) {
  return std::exchange(searchDeviceFactory(), std::move(factory));
}

TfmSearchDevice::TfmSearchDevice(QWidget* parent)
    : TParamPage(PageClass::TfmSearchDevice, parent),
      lblStatus(new QLabel(QStringLiteral("Поиск устройств..."))),
      gifProgress(new QProgressBar),
      lvDevices(new QListWidget),
      lblNext(new QLabel(QStringLiteral("Выберите устройство и нажмите \"Далее >\""))),
      btnStop(new QPushButton(QStringLiteral("Остановить поиск"))),
      btnStart(new QPushButton(QStringLiteral("Повторить поиск"))),
      Timer(new QTimer(this)) {
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  gifProgress->setObjectName(QStringLiteral("gifProgress"));
  gifProgress->setAccessibleName(QStringLiteral("Поиск устройств"));
  gifProgress->setRange(0, 0);  // turning while the search runs
  gifProgress->setTextVisible(false);
  gifProgress->setMaximumWidth(120);
  gifProgress->hide();
  lvDevices->setObjectName(QStringLiteral("lvDevices"));
  lvDevices->setSelectionMode(QAbstractItemView::SingleSelection);
  lvDevices->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lblStatus->setBuddy(lvDevices);
  lblNext->setObjectName(QStringLiteral("lblNext"));
  btnStop->setObjectName(QStringLiteral("btnStop"));
  btnStart->setObjectName(QStringLiteral("btnStart"));
  Timer->setInterval(UpdateInterval);

  auto* status = new QHBoxLayout;
  status->addWidget(lblStatus);
  status->addWidget(gifProgress);
  status->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblNext, 1);
  buttons->addWidget(btnStop);
  buttons->addWidget(btnStart);
  auto* column = new QVBoxLayout(this);
  column->addLayout(status);
  column->addWidget(lvDevices, 1);
  column->addLayout(buttons);

  // Polling runs only while the timer does: Start starts it and UpdateView stops it once every
  // probe has finished.
  connect(Timer, &QTimer::timeout, this, &TfmSearchDevice::UpdateView);
  connect(btnStop, &QPushButton::clicked, this, &TfmSearchDevice::Stop);
  connect(btnStart, &QPushButton::clicked, this, &TfmSearchDevice::Start);
  // Next is enabled only while a found register is selected.
  connect(lvDevices, &QListWidget::itemSelectionChanged, this,
          [this] { Controller().EnableNext(!lvDevices->selectedItems().isEmpty()); });
  // Double-clicking an item goes on at once, as Next does with that item selected.
  connect(lvDevices, &QListWidget::itemDoubleClicked, this, [] { Controller().Next(); });
}

// The probes are stopped before the page's members are destroyed.
TfmSearchDevice::~TfmSearchDevice() { ReleaseProbes(); }

// The Start and Stop buttons are always in opposite states, and the spinner shows only while
// searching.
void TfmSearchDevice::SetSearching(bool searching) {
  gifProgress->setVisible(searching);
  btnStart->setEnabled(!searching);
  btnStop->setEnabled(searching);
}

// Every probe is asked to stop before the vector is cleared, which drops the page's hold on each.
void TfmSearchDevice::ReleaseProbes() {
  for (const ISearchDevicePtr& probe : FSearchDevices) probe->Stop();
  FSearchDevices.clear();
}

void TfmSearchDevice::Start() {
  SetSearching(true);
  lblStatus->setText(QStringLiteral("Поиск устройств..."));
  // The list is emptied before the probes are released, so no item keeps an index into the old
  // vector.
  lvDevices->clear();
  ReleaseProbes();
  // The virtual register inside this process, when the control is set to it (as it is on
  // a fresh machine), is found like a register on a line.
  if (controlSetToEmbeddedRegister())
    StartProbe({.Timeout = ProbeTimeout, .ConnectionType = connection::Embedded});
  // Enumerated afresh on every start, so ports added or removed since the last search are seen.
  FPorts.Clear();
  FPorts.EnumPorts();
  for (int index = 0; index < FPorts.Count(); ++index) {
    const TSerialPortRec& port = FPorts[index];
    // Ports without a COM number, and those IsSkippedBySearch rejects, get no probe. The embedded
    // probe, when made, sits at index 0 and the port probes follow it.
    if (port.ComNumber < 0 || IsSkippedBySearch(port)) continue;
    StartProbe({.PortNumber = port.ComNumber, .Timeout = ProbeTimeout});
  }
  // Started after all probes are launched. With no probes at all, the first tick already reports
  // the search finished, since all_of over an empty vector is true.
  Timer->start();
}

void TfmSearchDevice::StartProbe(const TSearchParamsRec& params) {
  ISearchDevicePtr probe = searchDeviceFactory()();
  // The params are set before Search starts the probe. The probe is pushed last, so its index is
  // its position in FSearchDevices.
  probe->SetParams(params);
  probe->Search();
  FSearchDevices.push_back(std::move(probe));
}

void TfmSearchDevice::Stop() {
  // Only asks the probes to stop; they stay in the vector, so found registers remain selectable
  // and the timer keeps polling until every probe reports Finished.
  for (const ISearchDevicePtr& probe : FSearchDevices) probe->Stop();
}

void TfmSearchDevice::UpdateView() {
  const bool finished = std::ranges::all_of(
      FSearchDevices, [](const ISearchDevicePtr& probe) { return probe->GetState().Finished; });
  if (finished) {
    SetSearching(false);
    lblStatus->setText(QStringLiteral("Поиск завершен"));
    Timer->stop();
  } else {
    lblStatus->setText(QStringLiteral("Поиск устройств.."));
    btnStart->setEnabled(false);
  }
  // Items are still added on the tick that stops the timer, so a probe finishing last still
  // appears.
  for (std::size_t index = 0; index < FSearchDevices.size(); ++index) {
    ISearchDevice& probe = *FSearchDevices[index];
    const TSearchState state = probe.GetState();
    // A probe is listed once: only when it has finished with success, and Added marks it so later
    // ticks skip it. Example: with probes [embedded, port probe], a success of the second adds an
    // item holding 1; at the next tick its state says Added and nothing more is added.
    if (!state.Finished || !state.Succeded || state.Added) continue;
    auto* item = new QListWidgetItem(state.Text, lvDevices);
    item->setData(Qt::UserRole, qulonglong(index));
    probe.Added();
  }
}

// Gives nullptr when the stored index lies outside the vector.
ISearchDevice* TfmSearchDevice::ProbeOfItem(const QListWidgetItem& item) const {
  const auto index = std::size_t(item.data(Qt::UserRole).toULongLong());
  return index < FSearchDevices.size() ? FSearchDevices[index].get() : nullptr;
}

// Next stays off until a register is selected, and the main driver is disconnected before the
// probes begin.
void TfmSearchDevice::FormShow() {
  Controller().EnableNext(false);
  DisconnectDriver();
  Start();
}

void TfmSearchDevice::Next() {
  // The probes are stopped before the main driver connects. With nothing selected, the method ends
  // after disconnecting the driver.
  Stop();
  TParamPage::Next();
  DisconnectDriver();
  const QList<QListWidgetItem*> selected = lvDevices->selectedItems();
  if (selected.isEmpty()) return;
  // ConnectMainDriver may throw, for old firmware for example, after TParamPage::Next has already
  // run.
  if (const ISearchDevice* probe = ProbeOfItem(*selected.first())) ConnectMainDriver(*probe);
}

void TfmSearchDevice::ConnectMainDriver(const ISearchDevice& probe) {
  TController& controller = Controller();
  // The controller takes the name and serial the probe read before any connection is tried, so
  // they are set even when the check below throws.
  controller.KKTName = probe.GetName();
  controller.KKTSN = probe.GetSerial();
  const TSearchParamsRec params = probe.GetParams();
  TFerox& driver = Driver();
  driver.setConnectionType(params.ConnectionType);
  driver.setProtocolType(0);
  // Port and rate are set only for a serial connection; the embedded register takes neither. The
  // driver is given the code BaudrateToCode makes from the probe's rate.
  if (params.ConnectionType == connection::Serial) {
    driver.setComNumber(params.PortNumber);
    driver.setBaudRate(TFeroxBaudrate::BaudrateToCode(params.Baudrate));
  }
  driver.setTimeout(1000);
  // The firmware date is read only after the status call has passed CheckResult.
  CheckResult(driver.GetECRStatus());
  const QDateTime firmware = driver.ECRSoftDate();
  // A register whose firmware is older than OldestFirmware is refused, with its date in the
  // message as dd.MM.yyyy hh:mm:ss.
  if (firmware < OldestFirmware)
    throw FeroxError(QStringLiteral("Прошивка ККТ устарела (%1).\r\n Требуется обновить прошивку")
                         .arg(firmware.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))));
}

// Stops the probes and turns Next back on, since FormShow turned it off.
void TfmSearchDevice::Prev() {
  Stop();
  Controller().EnableNext(true);
}

void TfmSearchDevice::Home() { Prev(); }

// Closing stops and releases every probe.
void TfmSearchDevice::CloseEvent() { ReleaseProbes(); }

}  // namespace Enrolla
