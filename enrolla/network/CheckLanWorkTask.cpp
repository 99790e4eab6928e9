#include "CheckLanWorkTask.h"

#include "ConnectionTypes.h"
#include "FeroxError.h"
#include "NetworkTables.h"
#include "TController.h"
#include "TFerox.h"
#include "WizardDriver.h"

#include <QElapsedTimer>

#include <thread>

namespace Enrolla {

namespace {

// One connection attempt; the stop flag is looked at between attempts, so a stop never
// waits out the whole connection time.
constexpr std::int32_t AttemptTimeout = 500;
constexpr auto DhcpPoll = std::chrono::milliseconds(50);
constexpr auto AttemptPause = std::chrono::milliseconds(100);

TCheckLANWorkTask::ControlFactory& controlFactory() {
  static TCheckLANWorkTask::ControlFactory factory = [] { return std::make_unique<TFerox>(); };
  return factory;
}

// The private control is let go on every way out.
struct ReleasedControl {
  std::unique_ptr<TFerox> control;
  ~ReleasedControl() {
    if (control) control->Disconnect();
  }
};

}  // namespace

TCheckLANWorkTask::ControlFactory TCheckLANWorkTask::SetControlFactory(ControlFactory factory) {
  return std::exchange(controlFactory(), std::move(factory));
}

void TCheckLANWorkTask::SetTimeouts(std::chrono::milliseconds dhcpWait,
                                    std::chrono::milliseconds connectWait) {
  FDhcpWait = dhcpWait;
  FConnectWait = connectWait;
}

void TCheckLANWorkTask::Cancel() {
  FState.UserCancel();
  TWorkThread::Cancel();
}

void TCheckLANWorkTask::DoExecute() {
  try {
    Check();
    FState.Success();
  } catch (const TaskCancelled& cancelled) {
    FState.Stop(QString::fromStdString(cancelled.what()), false);
  } catch (const FeroxError& error) {
    FState.Stop(error.message(), false);
  } catch (const std::exception& error) {
    FState.Stop(QString::fromStdString(error.what()), false);
  }
}

void TCheckLANWorkTask::Check() {
  Target target;
  std::int32_t password = 0;
  try {
    password = Driver().Password();
    target = ReadTarget();
  } catch (...) {
    DisconnectDriver();
    throw;
  }
  FState.SetText(QStringLiteral("Подключение по сети... %1: %2").arg(target.host).arg(target.port));
  DisconnectDriver();
  TestConnection(target, password);
  FState.StepProgress(1);
  FState.SetSuccessText(QStringLiteral("Связь успешно установлена: %1:%2\r\nНажмите \"Далее\"")
                            .arg(target.host)
                            .arg(target.port));
}

TCheckLANWorkTask::Target TCheckLANWorkTask::ReadTarget() {
  const TController& controller = Controller();
  if (controller.IsRNDIS) return {controller.IP, controller.TCPPort};
  if (readNetworkInt(register_tables::Addressing) == network_tables::Dhcp) WaitForAddress();
  FState.StepProgress(1);
  return {formatAddress(readAddress(register_tables::IpAddress)),
          readNetworkInt(register_tables::ServerPort)};
}

void TCheckLANWorkTask::WaitForAddress() {
  FState.SetText(QStringLiteral("Ожидание получения IP адреса..."));
  QElapsedTimer waited;
  waited.start();
  std::int32_t state = 0;
  for (;;) {
    state = readNetworkInt(register_tables::DhcpState);
    FState.CheckStopFlag();
    if (state == network_tables::AddressObtained || waited.elapsed() > FDhcpWait.count()) break;
    std::this_thread::sleep_for(DhcpPoll);
  }
  if (state != network_tables::AddressObtained)
    throw FeroxError(QStringLiteral("Не удается получить IP по DHCP %1").arg(state));
}

void TCheckLANWorkTask::TestConnection(const Target& target, std::int32_t password) {
  ReleasedControl released{controlFactory()()};
  TFerox& control = *released.control;
  control.setConnectionType(connection::Tcp);
  control.setComputerName(target.host);
  control.setTCPPort(target.port);
  control.setTCPConnectionTimeout(AttemptTimeout);
  control.setPassword(password);
  QElapsedTimer waited;
  waited.start();
  std::int32_t code = control.GetECRStatus();
  // Only a negative code, the link's own (no connection, no answer yet), is worth another
  // attempt while the register may still be starting. An error the register answers with
  // fails the check as well: the pages after it need a register that takes the wizard's
  // commands (its password, say), and the description tells what is wrong.
  while (code < 0 && waited.elapsed() < FConnectWait.count()) {
    control.Disconnect();
    Pause(AttemptPause);
    code = control.GetECRStatus();
  }
  if (code != 0)
    throw FeroxError(QStringLiteral("Ошибка подключения к : %1:%2, %3 \r\nПроверьте настройки сети")
                         .arg(target.host)
                         .arg(target.port)
                         .arg(control.ResultCodeDescription()));
}

void TCheckLANWorkTask::Pause(std::chrono::milliseconds time) {
  FState.CheckStopFlag();
  std::this_thread::sleep_for(time);
  FState.CheckStopFlag();
}

}  // namespace Enrolla
