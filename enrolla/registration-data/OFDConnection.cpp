#include "OFDConnection.h"

#include "DeviceTables.h"
#include "FeroxError.h"
#include "RegParamsCheck.h"
#include "RegistrationTexts.h"

namespace Enrolla {

void WriteOFDServers(const TRegParams& params) {
  if (params.OFDEnabled) {
    WriteTableStr(OFDConnectionTable, 1, OFDServerField, params.OFDServer);
    WriteTableValue(OFDConnectionTable, 1, OFDPortField, params.OFDPort);
  }
  if (params.FFD != FormatWithMarking) return;
  WriteTableStr(OFDConnectionTable, 1, KMServerField, params.ServerKM);
  WriteTableValue(OFDConnectionTable, 1, KMPortField, params.PortKM);
}

void WriteOFDConnection(const TRegParams& params) {
  const QString problem = OFDConnectionProblem(params, [](std::int32_t table, std::int32_t field) {
    return TableFieldSize(table, 1, field);
  });
  if (!problem.isEmpty()) throw FeroxError(problem);
  WriteOFDServers(params);
}

QString OFDConnectionSummary(const TRegParams& params) {
  const auto server = [](const QString& caption, std::int32_t hostField, std::int32_t portField) {
    return QStringLiteral("%1: %2:%3")
        .arg(caption, ReadTableStr(OFDConnectionTable, 1, hostField).trimmed())
        .arg(ReadTableInt(OFDConnectionTable, 1, portField));
  };
  QString summary = server(QStringLiteral("Сервер ОФД"), OFDServerField, OFDPortField);
  if (params.FFD == FormatWithMarking)
    summary +=
        QStringLiteral("\r\n") + server(QStringLiteral("Сервер КМ"), KMServerField, KMPortField);
  return summary;
}

}  // namespace Enrolla
