#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

// ferox-ofd, the test OFD server, started for a test on a given address (a port the system
// chooses by default) and stopped, or killed, when the test ends.
class OfdProcess {
 public:
  // Generous: the program runs under the sanitizers on a machine that builds meanwhile.
  static constexpr int WaitMs = 20000;

  OfdProcess(const QString& program, QStringList arguments,
             const QString& listen = QStringLiteral("127.0.0.1:0"));
  ~OfdProcess();
  OfdProcess(const OfdProcess&) = delete;
  OfdProcess& operator=(const OfdProcess&) = delete;

  // Zero when the server did not come up.
  quint16 port() const { return port_; }
  std::string errors();

  // The next line of the standard output, without its end; null when none comes.
  QByteArray nextLine();

  // Stops it as Ctrl+C would; its exit code, -1 when it did not end by itself.
  int stop();

 private:
  QProcess process_;
  QByteArray output_;
  quint16 port_ = 0;
};
