/*
 * Writes a port map that lists only COM7, on /dev/null, with the system's ports turned off, and
 * points FEROX_PORT_MAP at it. The search page is made to build FoundAtOnce probes. The destructor
 * puts back the factory and the variable as they were.
 */
#include "InstantSearch.h"

#include <QFile>

using namespace Enrolla;

namespace {
constexpr char PortMapVariable[] = "FEROX_PORT_MAP";
}

InstantSearch::InstantSearch() {
  const QString map = folder_.filePath(QStringLiteral("ports.ini"));
  QFile file(map);
  if (file.open(QIODevice::WriteOnly))
    file.write(QStringLiteral("[General]\nSystemPorts=false\n[Ports]\nCOM%1=/dev/null\n")
                   .arg(ComNumber)
                   .toUtf8());
  // Whether the variable was set is kept apart from its value, so the destructor can unset it
  // instead of leaving it empty.
  if (qEnvironmentVariableIsSet(PortMapVariable)) previousMap_ = qgetenv(PortMapVariable);
  qputenv(PortMapVariable, QFile::encodeName(map));
  previousFactory_ =
      TfmSearchDevice::SetSearchDeviceFactory([] { return std::make_unique<FoundAtOnce>(); });
}

InstantSearch::~InstantSearch() {
  TfmSearchDevice::SetSearchDeviceFactory(std::move(previousFactory_));
  if (previousMap_)
    qputenv(PortMapVariable, *previousMap_);
  else
    qunsetenv(PortMapVariable);
}

void FoundAtOnce::Search() {
  // The text takes the port number from the parameters the page set.
  params_.Baudrate = 115200;
  state_ = {true, true, QStringLiteral("ККТ-Ф, COM%1, 115200, ЗН: 0001").arg(params_.PortNumber), 1,
            false};
}
