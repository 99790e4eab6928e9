/*
 * Checks a registration record before anything is written and turns the first fault found into a
 * message for the user. RegParamsProblem runs three stages in order: first the chosen bit sets and
 * codes, then the INNs, RNM and ports, then each text that RegistrationTableTexts lists. Each text
 * is checked against the windows-1251 page and the size the caller's FieldSizeOf reports.
 * OFDConnectionProblem reuses the port and text checks, but for the OFD link table only. Every
 * check returns an empty QString when it passes, so each caller stops at the first non-empty one,
 * and the order of the checks decides which message is shown.
 */
#include "RegParamsCheck.h"

#include "EightBitCodePage.h"
#include "RegistrationNumber.h"
#include "RegistrationTexts.h"
#include "TaxpayerNumber.h"
#include "WorkModes.h"

namespace Enrolla {
namespace {

// Zero and negative values fail as well as those above 65535, so an unset port of 0 is reported.
bool isPort(std::int32_t port) { return port >= 1 && port <= 65535; }

QString bitSetProblem(const TRegParams& p) {
  // A tax-system set of 0 has no system chosen, so it fails like the not-set value.
  if (p.TaxSystem == NotSetByte || p.TaxSystem == 0)
    return QStringLiteral("Не выбрана система налогообложения");
  if (p.WorkMode == NotSetByte) return QStringLiteral("Не задан режим работы ККТ");
  // This runs only after WorkMode is known not to be NotSetByte. That value has every bit set, the
  // automatic one included, and would ask for an automat number before the missing mode is
  // reported.
  if (QString problem = AutomatNumberProblem(p.WorkMode, p.AutomatNumber); !problem.isEmpty())
    return problem;
  if (p.WorkModeEx == NotSetByte) return QStringLiteral("Не заданы расширенные режимы работы ККТ");
  if (p.Agent == NotSetByte) return QStringLiteral("Не задан признак агента");
  if (FFDVersionText(p.FFD).isEmpty()) return QStringLiteral("Не выбрана версия ФФД");
  // Only a re-registration on the same storage states a reason; an unknown code has no text and so
  // counts as not chosen.
  if (!p.FirstTime && !p.NewFN && ReasonCodeText(p.ReasonCode).isEmpty())
    return QStringLiteral("Не выбрана причина перерегистрации");
  return {};
}

QString portProblem(const TRegParams& p) {
  if (p.OFDEnabled && !isPort(p.OFDPort))
    return QStringLiteral("Порт сервера ОФД должен быть числом от 1 до 65535, а не %1")
        .arg(p.OFDPort);
  if (p.FFD == FormatWithMarking && !isPort(p.PortKM))
    return QStringLiteral("Порт сервера КМ должен быть числом от 1 до 65535, а не %1")
        .arg(p.PortKM);
  return {};
}

QString numberProblem(const TRegParams& p, const QString& kktSerial) {
  // INNs are checked trimmed but shown as typed, so stray blanks don't fail an otherwise valid
  // number. The cashier's INN is optional: only a non-empty one is checked.
  if (!CheckINN(p.INN.trimmed()))
    return QStringLiteral("Некорректный ИНН пользователя: \"%1\"").arg(p.INN);
  if (QString problem = RNMProblem(p.RNM, p.INN, kktSerial); !problem.isEmpty()) return problem;
  if (!CheckINN(p.OFDINN.trimmed()))
    return QStringLiteral("Некорректный ИНН ОФД: \"%1\"").arg(p.OFDINN);
  if (!p.CashierINN.isEmpty() && !CheckINN(p.CashierINN.trimmed()))
    return QStringLiteral("Некорректный ИНН кассира: \"%1\"").arg(p.CashierINN);
  return portProblem(p);
}

QString textProblem(const RegTableText& item, const FieldSizeOf& fieldSize) {
  // The page check comes first: once every character fits windows-1251, one character is one byte,
  // so the character count below is the size the field receives.
  if (!EightBitCodePage::windows1251().fits(item.text))
    return QStringLiteral("Поле \"%1\" содержит символы вне кодовой страницы windows-1251")
        .arg(item.name);
  const std::int32_t size = fieldSize(item.at.table, item.at.field);
  if (item.text.size() > size)
    return QStringLiteral("Поле \"%1\" длиннее %2 символов").arg(item.name).arg(size);
  return {};
}

}  // namespace

QString AutomatNumberProblem(std::uint32_t workMode, const QString& automatNumber) {
  // There is no problem unless the automatic-mode bit is set; then a number made only of blanks
  // counts as missing.
  if (((workMode >> AutomaticModeBit) & 1) == 0 || !automatNumber.trimmed().isEmpty()) return {};
  return QStringLiteral("Введите номер автомата: в автоматическом режиме он обязателен");
}

QString RNMProblem(const QString& rnm, const QString& inn, const QString& kktSerial) {
  if (CheckRNM(rnm.trimmed(), inn.trimmed(), kktSerial)) return {};
  return QStringLiteral("РНМ \"%1\" не соответствует ИНН \"%2\" и заводскому номеру ККТ \"%3\"")
      .arg(rnm, inn, kktSerial);
}

// The automat table is mapped through the model's parameter like the others: a cash core
// keeps its network settings where a printing register keeps the automat's, and its own
// automat table elsewhere.
std::vector<RegTableText> RegistrationTableTexts(const TRegParams& p) {
  using namespace register_tables;
  std::vector<RegTableText> texts = {
      {QStringLiteral("Пользователь"), UserName, p.User},
      {QStringLiteral("Кассир"), Cashier, p.Cashier},
      {QStringLiteral("Адрес расчетов"), SettlementAddress, p.Address},
      {QStringLiteral("Имя ОФД"), OfdName, p.OFDName},
      {QStringLiteral("URL ОФД"), OfdSite, p.OFDUrl},
      {QStringLiteral("ИНН ОФД"), OfdInn, p.OFDINN},
      {QStringLiteral("URL налог. органа"), TaxAuthoritySite, p.TaxOfficeURL},
      {QStringLiteral("Место расчетов"), SettlementPlace, p.PayPlace},
      {QStringLiteral("E-mail отправителя"), SenderEmail, p.SenderEmail},
  };
  // These conditions match those of portProblem and AutomatNumberProblem, so a text is checked and
  // written only when its mode or format uses it.
  if ((p.WorkMode >> AutomaticModeBit) & 1)
    texts.push_back({QStringLiteral("Номер автомата"), AutomatNumber, p.AutomatNumber});
  if (p.OFDEnabled) texts.push_back({QStringLiteral("Сервер ОФД"), OfdServer, p.OFDServer});
  if (p.FFD == FormatWithMarking)
    texts.push_back({QStringLiteral("Сервер КМ"), KmServer, p.ServerKM});
  return texts;
}

QString RegParamsProblem(const TRegParams& params, const QString& kktSerial,
                         const FieldSizeOf& fieldSize) {
  if (QString problem = bitSetProblem(params); !problem.isEmpty()) return problem;
  if (QString problem = numberProblem(params, kktSerial); !problem.isEmpty()) return problem;
  for (const RegTableText& item : RegistrationTableTexts(params))
    if (QString problem = textProblem(item, fieldSize); !problem.isEmpty()) return problem;
  return {};
}

QString OFDConnectionProblem(const TRegParams& params, const FieldSizeOf& fieldSize) {
  if (QString problem = portProblem(params); !problem.isEmpty()) return problem;
  for (const RegTableText& item : RegistrationTableTexts(params))
    if (item.at.table == register_tables::Table::OfdLink)
      if (QString problem = textProblem(item, fieldSize); !problem.isEmpty()) return problem;
  return {};
}

}  // namespace Enrolla
