#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class ReportWriter;
class TDriver;

// The report that registers the register with its fiscal storage, or re-registers it,
// without its window: the settings the register keeps in its tables are written first,
// then the owner's details are set and the storage makes its report. A refused table write
// or report ends it with SilentAbort, the register's code left for the page to show.

enum class FiscalizationReportKind { Registration, Reregistration };

struct FiscalizationReportParams {
  FiscalizationReportKind kind = FiscalizationReportKind::Registration;
  QString inn;
  QString kktRegistrationNumber;
  std::int32_t taxType = 0;   // the tax systems' bit set
  std::int32_t workMode = 0;  // the work modes' bit set
  std::int32_t workModeEx = 0;
  // The number of the automat the register works in, when it works as one.
  std::optional<QString> automatNumber;
  // Why the register is re-registered (1 to 4); a registration leaves it.
  std::int32_t reasonCode = 1;
  // The set of changed details, kept by storages of format 1.1 and later.
  std::uint32_t changeReasons = 0;
  // The time zone of the place of settlement, 1 to 11; a registration writes it when given,
  // a re-registration never.
  std::optional<std::int32_t> timeZone;
};

// Writes the settings, makes the report and adds its lines: a heading and a rule before
// anything but the zone and the reason is sent, the document's number and fiscal sign after.
void buildFiscalizationReport(TDriver& driver, const FiscalizationReportParams& params,
                              ReportWriter& lines);
