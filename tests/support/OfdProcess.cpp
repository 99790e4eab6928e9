/*
 * Runs the server program for a test and reads its standard output to learn the port it took. The
 * constructor adds the listen address, then reads lines until the ready line, taking the port from
 * the line announcing the listening address. nextLine keeps partial output in output_ between
 * calls, so later callers read on from where the constructor stopped. If output ends or stalls
 * before the ready line, port_ is set back to zero.
 */
#include "OfdProcess.h"

#include <QDeadlineTimer>

OfdProcess::OfdProcess(const QString& program, QStringList arguments, const QString& listen) {
  arguments << QStringLiteral("--listen") << listen;
  process_.start(program, arguments);
  const QByteArray listening = QStringLiteral("ОФД слушает 127.0.0.1:").toUtf8();
  for (QByteArray line = nextLine(); !line.isNull(); line = nextLine()) {
    // The port is the number after the prefix, e.g. a line ending in ":5432" gives 5432.
    if (line.startsWith(listening)) port_ = quint16(line.mid(listening.size()).toUInt());
    if (line == QStringLiteral("Готово").toUtf8()) return;
  }
  port_ = 0;
}

OfdProcess::~OfdProcess() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished(WaitMs);
}

std::string OfdProcess::errors() {
  return QString::fromUtf8(process_.readAllStandardError()).toStdString();
}

QByteArray OfdProcess::nextLine() {
  // One deadline for the whole line, so several partial reads together wait no more than WaitMs.
  const QDeadlineTimer deadline(WaitMs);
  qsizetype end = -1;
  while ((end = output_.indexOf('\n')) < 0) {
    if (!process_.waitForReadyRead(int(deadline.remainingTime()))) return {};
    output_ += process_.readAllStandardOutput();
  }
  const QByteArray line = output_.first(end);
  output_.remove(0, end + 1);
  return line;
}

int OfdProcess::stop() {
  process_.terminate();
  // -1 too when the program crashed or was ended by the signal instead of exiting.
  if (!process_.waitForFinished(WaitMs) || process_.exitStatus() != QProcess::NormalExit) return -1;
  return process_.exitCode();
}
