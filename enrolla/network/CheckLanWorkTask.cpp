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
  const std::int32_t answer = TestConnection(target, password);
  FState.StepProgress(1);
  QString success = QStringLiteral("Связь успешно установлена: %1:%2").arg(target.host).arg(target.port);
  if (answer > 0)
    success += QStringLiteral("\r\nККТ ответила ошибкой %1, но связь есть").arg(answer);
  FState.SetSuccessText(success + QStringLiteral("\r\nНажмите \"Далее\""));
}

TCheckLANWorkTask::Target TCheckLANWorkTask::ReadTarget() {
  const TController& controller = Controller();
  if (controller.IsRNDIS) return {controller.IP, controller.TCPPort};
  if (readNetworkInt(network_tables::Addressing) == network_tables::Dhcp) WaitForAddress();
  FState.StepProgress(1);
  return {formatAddress(readAddress(network_tables::Address)), readNetworkInt(network_tables::Port)};
}

void TCheckLANWorkTask::WaitForAddress() {
  FState.SetText(QStringLiteral("Ожидание получения IP адреса..."));
  QElapsedTimer waited;
  waited.start();
  std::int32_t state = 0;
  for (;;) {
    state = readNetworkInt(network_tables::DhcpState);
    FState.CheckStopFlag();
    if (state == network_tables::AddressObtained || waited.elapsed() > FDhcpWait.count()) break;
    std::this_thread::sleep_for(DhcpPoll);
  }
  if (state != network_tables::AddressObtained)
    throw FeroxError(QStringLiteral("Не удается получить IP по DHCP %1").arg(state));
}

std::int32_t TCheckLANWorkTask::TestConnection(const Target& target, std::int32_t password) {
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
  // A negative code is the link's (no connection, no answer); a positive one is the
  // register's own answer, so the register is reachable.
  while (code < 0 && waited.elapsed() < FConnectWait.count()) {
    control.Disconnect();
    Pause(AttemptPause);
    code = control.GetECRStatus();
  }
  if (code < 0)
    throw FeroxError(QStringLiteral("Ошибка подключения к : %1:%2, %3 \r\nПроверьте настройки сети")
                         .arg(target.host)
                         .arg(target.port)
                         .arg(control.ResultCodeDescription()));
  return code;
}

void TCheckLANWorkTask::Pause(std::chrono::milliseconds time) {
  FState.CheckStopFlag();
  std::this_thread::sleep_for(time);
  FState.CheckStopFlag();
}

}  // namespace Enrolla
