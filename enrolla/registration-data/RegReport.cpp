/*
 * Fills a TSlip with the registration report. BuildRegReport appends its sections in a fixed order
 * (optional heading, details, reasons, operator, work modes), each as label-value pairs or single
 * lines. Bit sets are named through their tables, one bracketed name per line, and a set still at
 * NotSetByte names nothing.
 */
#include "RegReport.h"

#include "AgentSigns.h"
#include "ChangeReasons.h"
#include "RegistrationTexts.h"
#include "TaxSystems.h"
#include "WorkModes.h"

namespace Enrolla {
namespace {

QString bracketed(QStringView text) { return QStringLiteral(" [%1]").arg(text); }

// A bit set not chosen yet (255) has no bits to list.
bool isSet(std::uint8_t bits, int bit) { return bits != NotSetByte && (bits >> bit) & 1; }

// The names of the bits set, each on its own line; a set not chosen yet names none.
template <class Entry>
void addNames(TSlip& slip, std::uint8_t bits, const BitSetTable<Entry>& table,
              QStringView Entry::*column) {
  // The guard keeps a set of 255, which has all bits set, from being passed to the table as if
  // every entry were chosen.
  if (bits == NotSetByte) return;
  for (const QString& name : table.names(bits, column)) slip.AddStr(bracketed(name));
}

void addHeading(TSlip& slip, const TRegParams& params) {
  slip.AddStr(QStringLiteral("ОТЧЕТ О РЕГИСТРАЦИИ"), true);
  // The time is printed to the minute, without seconds.
  slip.AddPair(QStringLiteral("Дата, Время:"), params.DateTime.toString(u"dd.MM.yyyy hh:mm"));
  slip.AddPair(QStringLiteral("Номер ФД:"), QString::number(params.DocNumber));
  slip.AddPair(QStringLiteral("ФПД:"), params.FiscalSign);
}

void addDetails(TSlip& slip, const TRegParams& params) {
  slip.AddPair(QStringLiteral("РНМ ККТ:"), params.RNM);
  slip.AddPair(QStringLiteral("ЗН ККТ:"), params.KKTSerial);
  slip.AddPair(QStringLiteral("ЗН ФН:"), params.FNSerial);
  slip.AddPair(QStringLiteral("Пользователь:"), params.User);
  slip.AddPair(QStringLiteral("ИНН пользователя:"), params.INN);
  slip.AddPair(QStringLiteral("Кассир:"), params.Cashier);
  // An empty cashier INN leaves its line out; the other details print even when empty.
  if (!params.CashierINN.isEmpty()) slip.AddPair(QStringLiteral("ИНН кассира:"), params.CashierINN);
  slip.AddPair(QStringLiteral("Адрес расчета:"), params.Address);
  slip.AddPair(QStringLiteral("Место расчета:"), params.PayPlace);
  slip.AddPair(QStringLiteral("E-mail отправит.:"), params.SenderEmail);
  slip.AddPair(QStringLiteral("Сайт налог. органа:"), params.TaxOfficeURL);
  slip.AddPair(QStringLiteral("Версия ФФД:"), FFDVersionText(params.FFD));
}

void addReasons(TSlip& slip, const TRegParams& params) {
  // This is the same condition under which the registration check demands a reason.
  if (!params.FirstTime && !params.NewFN)
    slip.AddPair(QStringLiteral("Причина перерегистр.:"), ReasonCodeText(params.ReasonCode));
  // The extended reasons follow only when StatesChangeReasonSet holds. Each table entry whose code
  // shares a bit with ReasonCodesEx gets a line with its bit number and text.
  if (!StatesChangeReasonSet(params.FirstTime, params.FFD)) return;
  slip.AddStr(QStringLiteral("Расширенные коды причин изменения сведений о ККТ:"));
  for (const ChangeReason& reason : changeReasons().entries())
    if (params.ReasonCodesEx & reason.code)
      slip.AddStr(QStringLiteral("  %1 [%2]").arg(reason.bit()).arg(reason.text));
}

void addOperator(TSlip& slip, const TRegParams& params) {
  slip.AddPair(QStringLiteral("Имя ОФД:"), params.OFDName);
  slip.AddPair(QStringLiteral("ИНН ОФД:"), params.OFDINN);
  if (!params.OFDUrl.isEmpty()) slip.AddPair(QStringLiteral("Сайт ОФД:"), params.OFDUrl);
  slip.AddPair(QStringLiteral("Сервер ОФД:"), params.OFDServer);
  slip.AddPair(QStringLiteral("Порт ОФД:"), QString::number(params.OFDPort));
  // The marking server and its port are printed only for the marking format.
  if (params.FFD != FormatWithMarking) return;
  slip.AddPair(QStringLiteral("Сервер КМ:"), params.ServerKM);
  slip.AddPair(QStringLiteral("Порт КМ:"), QString::number(params.PortKM));
}

void addModes(TSlip& slip, const TRegParams& params) {
  slip.AddStr(QStringLiteral("Системы налогообложения"));
  addNames(slip, params.TaxSystem, taxSystems(), &CodeEntry::text);
  slip.AddStr(QStringLiteral("Режим работы"));
  for (const WorkMode& mode : workModes().entries()) {
    const int bit = workModes().bitOf(mode);
    // isSet skips every mode when WorkMode is NotSetByte; the automat number is printed right
    // under the automatic mode's line.
    if (!isSet(params.WorkMode, bit)) continue;
    slip.AddStr(bracketed(mode.registrationText));
    if (bit == AutomaticModeBit)
      slip.AddPair(QStringLiteral(" Номер автомата"), params.AutomatNumber);
  }
  // Extended modes continue the work-mode list without a heading of their own.
  addNames(slip, params.WorkModeEx, extendedWorkModes(), &WorkMode::registrationText);
  slip.AddStr(QStringLiteral("Признак агента"));
  // An agent set of 0 prints an explicit "no" line, while an unset one (255) prints nothing under
  // the heading.
  if (params.Agent == 0)
    slip.AddStr(QStringLiteral(" Нет"));
  else
    addNames(slip, params.Agent, agentSigns(), &AgentSign::registrationText);
}

}  // namespace

void BuildRegReport(TSlip& slip, const TRegParams& params, bool withHeading) {
  if (withHeading) addHeading(slip, params);
  addDetails(slip, params);
  addReasons(slip, params);
  addOperator(slip, params);
  addModes(slip, params);
}

}  // namespace Enrolla
