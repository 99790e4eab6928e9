/*
 * The emulator runs as a child process whose two output streams are collected into one buffer.
 * That buffer is watched for the ready line, which the daemon prints last, and for the TCP line
 * that gives its port. stop sends SIGTERM and falls back to kill after five seconds.
 */
#include "DaemonProcess.h"

#include <QDeadlineTimer>

namespace {

const QString ReadyLine = QStringLiteral("Готово");
const QString TcpLinePrefix = QStringLiteral("TCP: ");
constexpr int StopWaitMs = 5000;

}  // namespace

DaemonProcess::DaemonProcess() = default;

DaemonProcess::~DaemonProcess() {
  if (isRunning()) stop();
}

QString DaemonProcess::program() { return QStringLiteral(FEROX_EMULATOR_PROGRAM); }

bool DaemonProcess::start(const QStringList& arguments, std::chrono::milliseconds timeout) {
  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::MergedChannels);
  output_.clear();
  process_->start(program(), arguments);
  const QDeadlineTimer deadline(timeout);
  while (!readyLineSeen()) {
    // waitForReadyRead also returns false once the child exits, so a daemon that quits early fails
    // here without waiting out the whole timeout.
    if (deadline.hasExpired() || !process_->waitForReadyRead(int(deadline.remainingTime()))) {
      output();
      if (isRunning()) kill();
      return false;
    }
  }
  return true;
}

bool DaemonProcess::readyLineSeen() {
  // Each pass parses all the output so far, so the last TCP line wins; a TCP line that does not
  // parse leaves an empty HostPort.
  const QStringList lines = output().split(u'\n');
  for (const QString& line : lines)
    if (line.startsWith(TcpLinePrefix))
      tcp_ = parseHostPort(line.mid(TcpLinePrefix.size()), 0).value_or(HostPort{});
  return lines.contains(ReadyLine);
}

QString DaemonProcess::output() {
  if (process_) output_ += QString::fromLocal8Bit(process_->readAll());
  return output_;
}

bool DaemonProcess::isRunning() const {
  return process_ && process_->state() != QProcess::NotRunning;
}

int DaemonProcess::stop() {
  if (!isRunning()) return process_ ? process_->exitCode() : -1;
  process_->terminate();
  if (!process_->waitForFinished(StopWaitMs)) {
    kill();
    return -1;
  }
  output();
  return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

void DaemonProcess::kill() {
  if (!isRunning()) return;
  process_->kill();
  process_->waitForFinished(StopWaitMs);
  output();
}
