/*
 * Writes the OFD and marking servers into the register's tables and reads them back as text.
 */
#include "OFDConnection.h"

#include "DeviceTables.h"
#include "FeroxError.h"
#include "RegParamsCheck.h"
#include "RegisterTables.h"
#include "RegistrationTexts.h"

namespace Enrolla {

// Unchecked: the OFD server and port are written only when the OFD is enabled, the marking server
// and port only in FormatWithMarking.
void WriteOFDServers(const TRegParams& params) {
  using namespace register_tables;
  if (params.OFDEnabled) {
    WriteTableStr(OfdServer.table, 1, OfdServer.field, params.OFDServer);
    WriteTableValue(OfdPort.table, 1, OfdPort.field, params.OFDPort);
  }
  if (params.FFD != FormatWithMarking) return;
  WriteTableStr(KmServer.table, 1, KmServer.field, params.ServerKM);
  WriteTableValue(KmPort.table, 1, KmPort.field, params.PortKM);
}

// Every value is checked against the row-1 field sizes before WriteOFDServers runs, so a problem
// raises before this call writes anything.
void WriteOFDConnection(const TRegParams& params) {
  const QString problem = OFDConnectionProblem(params, [](std::int32_t table, std::int32_t field) {
    return TableFieldSize(table, 1, field);
  });
  if (!problem.isEmpty()) throw FeroxError(problem);
  WriteOFDServers(params);
}

// The host is trimmed and the port read as a number, one line per server, joined by CR LF.
QString OFDConnectionSummary(const TRegParams& params) {
  using register_tables::FieldRef;
  const auto server = [](const QString& caption, FieldRef host, FieldRef port) {
    return QStringLiteral("%1: %2:%3")
        .arg(caption, ReadTableStr(host.table, 1, host.field).trimmed())
        .arg(ReadTableInt(port.table, 1, port.field));
  };
  QString summary =
      server(QStringLiteral("Сервер ОФД"), register_tables::OfdServer, register_tables::OfdPort);
  if (params.FFD == FormatWithMarking)
    summary += QStringLiteral("\r\n") + server(QStringLiteral("Сервер КМ"),
                                               register_tables::KmServer, register_tables::KmPort);
  return summary;
}

}  // namespace Enrolla
