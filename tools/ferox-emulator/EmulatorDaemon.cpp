/*
 * Brings up a virtual register and its links in a fixed order. The register is opened from its
 * state folder, after the chosen model, if any, is written there. Then come the TCP endpoint, the
 * optional pseudo-terminal line, and the UDP announcer, which needs the TCP listening address.
 * Each step adds lines to the report, and the first failure stores its reason and ends start. When
 * the register restarts, the daemon moves its TCP listener to where the register's network tables
 * point and tells the user through notice.
 */
#include "EmulatorDaemon.h"

#include "HostAddress.h"
#include "ModelChoice.h"
#include "SharedRegister.h"
#include "VirtualRegister.h"

#include <QHostAddress>
#include <QPointer>

EmulatorDaemon::EmulatorDaemon(DaemonOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {}

EmulatorDaemon::~EmulatorDaemon() {
  // The register is held by shared_ptr and can outlive the daemon, so the observer that calls back
  // into it is removed here.
  if (device_) device_->setRestartObserver(nullptr);
}

bool EmulatorDaemon::fail(const QString& reason) {
  error_ = reason;
  return false;
}

bool EmulatorDaemon::openRegister() {
  // Without --state, the register's default folder is used.
  const QString folder = options_.stateDir.isEmpty() ? defaultStateDir() : options_.stateDir;
  // The model is written before the register opens, so the register starts up as that model.
  if (!options_.model.isEmpty())
    if (const QString error = chooseModel(folder, options_.model); !error.isEmpty())
      return fail(QStringLiteral("Модель ККТ не записана в папку %1: %2").arg(folder, error));
  try {
    device_ = sharedRegister(folder);
  } catch (const std::exception& error) {
    return fail(QStringLiteral("Виртуальная ККТ в папке %1 не открылась: %2")
                    .arg(folder, QString::fromUtf8(error.what())));
  }
  // A register that cannot keep its state would answer every command with an error.
  if (const QString problem = device_->storageError(); !problem.isEmpty())
    return fail(QStringLiteral("Папка состояния %1: %2").arg(folder, problem));
  report_ << QStringLiteral("Виртуальная ККТ № %1, папка состояния %2")
                 .arg(device_->serialNumber(), device_->stateDir());
  return true;
}

bool EmulatorDaemon::start() {
  if (!openRegister()) return false;

  tcp_ = std::make_unique<TcpEndpoint>(device_);
  if (!tcp_->listen(options_.tcp)) return fail(tcp_->error());
  report_ << QStringLiteral("TCP: %1").arg(hostPortText(tcp_->listening()));
  // The tables get the address actually bound at once, so with port 0 they hold the port the
  // system chose.
  recordListening();
  // The restart's answer goes out on the old connection before the register moves.
  device_->setRestartObserver([daemon = QPointer(this)] {
    // The observer only queues the work onto the daemon's thread; the QPointer is checked again
    // when it runs, since the daemon may be gone by then.
    QMetaObject::invokeMethod(
        daemon,
        [daemon] {
          if (daemon) daemon->followNetworkTables();
        },
        Qt::QueuedConnection);
  });

  if (const auto& pty = options_.pseudoTerminal) {
    line_ = std::make_unique<PseudoTerminalLine>(device_);
    if (!line_->open(*pty)) return fail(line_->error());
    // replacedPath is set only when COMn already pointed somewhere else before this line took it.
    if (const auto replaced = line_->replacedPath())
      report_ << QStringLiteral("COM%1 указывал на %2, теперь на линию ККТ")
                     .arg(pty->comNumber)
                     .arg(*replaced);
    report_ << QStringLiteral("Линия COM%1: %2, %3 бод%4")
                   .arg(pty->comNumber)
                   .arg(line_->devicePath())
                   .arg(line_->bitsPerSecond())
                   .arg(pty->lineSpeed ? QString() : QStringLiteral(" (скорость ККТ)"));
  }

  // The announcer comes last because it announces the TCP address bound above.
  announcer_ = std::make_unique<Announcer>();
  if (!announcer_->start(options_.announce, device_->serialNumber(), tcp_->listening()))
    return fail(announcer_->error());
  report_ << QStringLiteral("Объявления на %1: %2")
                 .arg(hostPortText(options_.announce),
                      QString::fromLatin1(announcer_->announcement()));
  return true;
}

void EmulatorDaemon::recordListening() {
  const HostPort listening = tcp_->listening();
  bool isIPv4 = false;
  // toIPv4Address clears isIPv4 for addresses that are not IPv4; such addresses are recorded as 0.
  const std::uint32_t address = QHostAddress(listening.host).toIPv4Address(&isIPv4);
  // Failing to write the tables is only a notice; the daemon keeps running.
  if (!device_->recordListening(isIPv4 ? address : 0, listening.port))
    emit notice(QStringLiteral("Сетевые таблицы ККТ не записаны: %1").arg(device_->storageError()));
}

// A static address is the one the tables give; DHCP hands out the address the daemon was
// started on, or none when register.ini says the register gets no address.
void EmulatorDaemon::followNetworkTables() {
  const NetworkAddressing tables = device_->networkAddressing();
  // The old listener is closed first; if nothing is bound below, no TCP connections are accepted
  // until the next restart.
  tcp_->close();
  HostPort target{QHostAddress(tables.address).toString(), tables.port};
  if (!tables.staticAddress) {
    const int dhcpState = device_->settings().network.dhcpState;
    // Under DHCP the state comes from the register's settings and is recorded back into the
    // register before it is checked.
    device_->recordDhcpState(dhcpState);
    if (dhcpState != DhcpAddressObtained) {
      emit notice(QStringLiteral("ККТ перезагружена: адрес по DHCP не получен (состояние %1), "
                                 "подключения по TCP не принимаются")
                      .arg(dhcpState));
      return;
    }
    // A DHCP address keeps the port from the tables but listens on the host given by --tcp.
    target.host = options_.tcp.host;
  }
  // A failed listen leaves TCP closed and only reports the reason.
  if (!tcp_->listen(target)) {
    emit notice(QStringLiteral("ККТ перезагружена: %1").arg(tcp_->error()));
    return;
  }
  recordListening();
  emit notice(QStringLiteral("ККТ перезагружена, TCP: %1").arg(hostPortText(tcp_->listening())));
}
