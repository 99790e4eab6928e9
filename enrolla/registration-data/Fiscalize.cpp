/*
 * Carries out a registration: checks the record against the storage's phase, serial number and
 * field sizes, writes its details into the register's tables, then begins and builds the
 * registration or re-registration report through the wizard's driver. WrittenDetails remembers
 * each table write that completed. On failure it restores the earlier values and raises an error
 * naming them.
 */
#include "Fiscalize.h"

#include "BusyRetry.h"
#include "DeviceCapabilities.h"
#include "DeviceTables.h"
#include "FFDVersion.h"
#include "FeroxError.h"
#include "FiscalTags.h"
#include "OFDConnection.h"
#include "RegParamsCheck.h"
#include "RegisterTables.h"
#include "RegistrationTexts.h"
#include "TableWriteJournal.h"
#include "WizardDriver.h"
#include "WorkPhase.h"

#include <QStringList>

#include <functional>

namespace Enrolla {
namespace {

constexpr std::int32_t RegistrationTimeout = 10000;
constexpr std::int32_t Format105 = 2;
constexpr std::int32_t CashierInnTag = 1203;
constexpr std::int32_t AgentTag = 1057;

// The size lookup RegParamsProblem uses: selects the mapped table and field, asks for the field's
// structure and returns its size.
std::int32_t fieldSize(std::int32_t table, std::int32_t field) {
  TFerox& driver = Driver();
  driver.setTableNumber(CorrectTableNumber(table));
  driver.setFieldNumber(field);
  CheckResult(driver.GetFieldStruct());
  return driver.FieldSize();
}

// A cash core's fiscal storage table by its own number; any other model's by the number the
// wizard maps.
std::int32_t storageTable(bool cashCore) {
  return cashCore ? register_tables::CashCoreTable::FiscalStorage
                  : register_tables::Table::FiscalStorage;
}

// Raises before anything is written: first when the storage's state does not fit the kind of
// record, then when any detail fails the check against the serial number and field sizes.
void checkRecord(const TRegParams& params) {
  CheckResult(Driver().FNGetStatus());
  const QString phaseProblem = WorkPhaseProblem(WorkTypeOfRecord(params), Driver().FNLifeState());
  if (!phaseProblem.isEmpty()) throw FeroxError(phaseProblem);
  CheckResult(Driver().ReadSerialNumber());
  const QString serial = Driver().SerialNumber().trimmed();
  const QString problem = RegParamsProblem(params, serial, fieldSize);
  if (!problem.isEmpty()) throw FeroxError(problem);
}

// The details written so far, each field's value kept before its first write, so that a
// failed registration puts them back and the register is left as it was.
class WrittenDetails {
 public:
  // The name is added only once the step returns, so a step that throws is not listed as written.
  void write(const QString& name, const std::function<void()>& step) {
    step();
    names_ << name;
  }
  // With nothing written yet the error goes out unchanged; otherwise the journal is restored and
  // the message lists the written names, adding any fields Restore reports as not put back.
  [[noreturn]] void fail(const FeroxError& error) {
    if (names_.isEmpty()) throw error;
    const QStringList notRestored = journal_.Restore();
    if (notRestored.isEmpty())
      throw FeroxError(error.message() +
                       QStringLiteral("\r\nРегистрация не выполнена. Записанные сведения (%1) "
                                      "возвращены к прежним значениям")
                           .arg(names_.join(QStringLiteral(", "))));
    throw FeroxError(
        error.message() +
        QStringLiteral("\r\nРегистрация не выполнена. В ККТ записано: %1; "
                       "прежние значения не восстановлены: %2")
            .arg(names_.join(QStringLiteral(", ")), notRestored.join(QStringLiteral("; "))));
  }

 private:
  TableWriteJournal journal_;
  QStringList names_;
};

// Writes the record's text for this field, when the registration writes one there.
void writeText(const std::vector<RegTableText>& texts, register_tables::FieldRef at,
               WrittenDetails& written) {
  for (const RegTableText& item : texts)
    if (item.at.table == at.table && item.at.field == at.field)
      written.write(item.name, [&] { WriteTableStr(at.table, 1, at.field, item.text); });
}

// Writes in a fixed order: the cash-core flag, the format version, the storage texts from UserName
// to SenderEmail, the agent flags (only for other models in Format105), the extended modes, the
// automat number and, when the OFD is on or the format is FormatWithMarking, the servers.
void writeTables(const TRegParams& p, bool cashCore, WrittenDetails& written) {
  using namespace register_tables;
  const std::vector<RegTableText> texts = RegistrationTableTexts(p);
  if (cashCore)
    written.write(QStringLiteral("Кассовое ядро в автомате"),
                  [] { WriteTableValue(CashCoreInAutomat.table, 1, CashCoreInAutomat.field, 1); });
  written.write(QStringLiteral("Версия ФФД"), [&] { WriteFFDVersion(p.FFD); });
  for (std::int32_t field = UserName.field; field <= SenderEmail.field; ++field)
    writeText(texts, {Table::FiscalStorage, field}, written);
  if (!cashCore && p.FFD == Format105)
    written.write(QStringLiteral("Признак агента"),
                  [&] { WriteTableValue(AgentFlags.table, 1, AgentFlags.field, p.Agent); });
  written.write(QStringLiteral("Расширенные режимы работы"), [&] {
    WriteTableValue(storageTable(cashCore), 1, WorkModesEx.field, p.WorkModeEx);
  });
  writeText(texts, AutomatNumber, written);
  if (p.OFDEnabled || p.FFD == FormatWithMarking)
    written.write(QStringLiteral("Серверы ОФД и КМ"), [&] { WriteOFDServers(p); });
}

std::int32_t reportType(const TRegParams& p) {
  if (p.FirstTime) return 0;
  return p.NewFN ? 1 : 2;
}

void checkWhileBusy(std::int32_t (TFerox::*method)()) {
  CheckResult(callWhileBusy([method] { return (Driver().*method)(); }));
}

// The report is begun before the tags and change reasons are sent, and the registration values are
// set and printing is waited for before it is built. Example: a repeat registration with a new
// storage builds a registration report on other models but a re-registration report on a cash
// core.
void buildReport(const TRegParams& p, bool cashCore, WrittenDetails& written) {
  TFerox& driver = Driver();
  driver.setReportTypeInt(reportType(p));
  checkWhileBusy(&TFerox::FNBeginRegistrationReport);
  if (!p.CashierINN.isEmpty()) SendTagStr(CashierInnTag, p.CashierINN);
  if (p.FFD == Format105 && p.Agent != 0 && cashCore) SendTagByte(AgentTag, p.Agent);
  if (StatesChangeReasonSet(p.FirstTime, p.FFD))
    written.write(QStringLiteral("Коды причин изменения сведений"), [&] {
      WriteTableInt(storageTable(cashCore), register_tables::ChangeReasons.field,
                    std::int32_t(p.ReasonCodesEx));
    });
  driver.setINN(p.INN);
  driver.setKKTRegistrationNumber(p.RNM);
  driver.setTaxType(p.TaxSystem);
  driver.setWorkMode(p.WorkMode);
  driver.setRegistrationReasonCode(p.NewFN ? 1 : p.ReasonCode);
  driver.WaitForPrinting();
  const bool reregistration = !p.FirstTime && (!p.NewFN || cashCore);
  checkWhileBusy(reregistration ? &TFerox::FNBuildReregistrationReport
                                : &TFerox::FNBuildRegistrationReport);
}

}  // namespace

// checkRecord stands outside the try blocks, so its errors leave nothing to restore; a failure
// while the report is open cancels the document before the tables are put back.
void Fiscalize(const TRegParams& params) {
  Driver().setTimeout(RegistrationTimeout);
  const bool cashCore = IsCashCore();
  checkRecord(params);
  WrittenDetails written;
  try {
    writeTables(params, cashCore, written);
  } catch (const FeroxError& error) {
    written.fail(error);
  }
  try {
    buildReport(params, cashCore, written);
  } catch (const FeroxError& error) {
    Driver().FNCancelDocument();
    written.fail(error);
  }
}

}  // namespace Enrolla
