/*
 * Builds one fixed registration and writes it as the X5 registration-parameter file.
 * sampleRegistration fills TRegParams with constant operator, user and server details; only the
 * RNM depends on the serial passed in. x5RegistrationParameterFile turns those fields into "key:
 * value" lines under a heading. Bit masks are spread over one line per bit, and the whole text is
 * encoded in windows-1251.
 */
#include "SampleRegistration.h"

#include "EightBitCodePage.h"
#include "RegistrationNumber.h"

#include <bit>
#include <utility>

namespace {

// Flags are written as "1" or "0".
QString fileFlag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// Example: fileBit(0b0101, 2) computes (5 >> 2) & 1 = 1, which gives "1".
QString fileBit(std::uint8_t bits, int number) { return fileFlag((bits >> number) & 1); }

}  // namespace

Enrolla::TRegParams sampleRegistration(const QString& kktSerial) {
  Enrolla::TRegParams p;
  p.FirstTime = true;
  p.OFDEnabled = true;
  p.INN = "123456789047";
  // GenerateRNM receives the serial, so each register gets its own RNM while every other field
  // stays the same.
  p.RNM = GenerateRNM("7", p.INN, kktSerial, RnmPadding::KeepLonger);
  p.User = "ИП Иванов";
  p.Cashier = "Кассир Петров";
  p.Address = "г. Москва, ул. Примерная, д. 2";
  p.PayPlace = "Магазин";
  p.SenderEmail = "kassa@example.ru";
  p.TaxOfficeURL = "www.nalog.gov.ru";
  p.OFDName = "ОФД";
  p.OFDUrl = "www.ofd.example";
  p.OFDINN = "7704211201";
  p.OFDServer = "ofd.example";
  p.OFDPort = 7777;
  p.ServerKM = "km.example";
  p.PortKM = 8888;
  p.FFD = 4;
  // The file writes the index of this mask's lowest set bit (see the tax-system line below), so
  // 0b10 appears there as "1".
  p.TaxSystem = 0b10;
  p.WorkMode = 0;
  p.WorkModeEx = 0;
  p.Agent = 0;
  return p;
}

// Lines appear in the array's order. Agent contributes one line for each of bits 0–3 and WorkMode
// one for each of bits 0–5. The single-flag lines read TRegParams fields that sampleRegistration
// leaves as TRegParams holds them. std::countr_zero of a zero mask returns the bit width of its
// type.
QByteArray x5RegistrationParameterFile(const Enrolla::TRegParams& p) {
  const std::pair<const char*, QString> attributes[] = {
      {"наименование пользователя", p.User},
      {"Адрес", p.Address},
      {"ИНН пользователя", p.INN},
      {"рег. номер ККТ", p.RNM},
      {"системы налогообложения", QString::number(std::countr_zero(p.TaxSystem))},
      {"Признак банковского агента", fileBit(p.Agent, 0)},
      {"Признак банковского субагента", fileBit(p.Agent, 1)},
      {"признак платежного агента", fileBit(p.Agent, 2)},
      {"Признак платежного субагента", fileBit(p.Agent, 3)},
      {"признак шифрования", fileBit(p.WorkMode, 0)},
      {"автономный режим", fileBit(p.WorkMode, 1)},
      {"автоматический режим", fileBit(p.WorkMode, 2)},
      {"признак услуги", fileBit(p.WorkMode, 3)},
      {"признак АС БСО", fileBit(p.WorkMode, 4)},
      {"признак расчетов в интернете", fileBit(p.WorkMode, 5)},
      {"признак лотереи", fileFlag(p.LotterySign)},
      {"признак развозной торговли", fileFlag(p.DeliveryTradeSign)},
      {"признак продажи подакцизных товаров", fileFlag(p.ExciseSign)},
      {"признак проведения игр", fileFlag(p.GameSign)},
      {"признак платежный терминал", fileFlag(p.PayTerminalSign)},
      {"признак установки принтера в автомате", fileFlag(p.PrinterInAutomat)},
      {"место расчетов", p.PayPlace},
      {"наименование ОФД", p.OFDName},
      {"ИНН ОФД", p.OFDINN},
      {"Сервер ОФД", p.OFDServer},
      {"Порт", QString::number(p.OFDPort)}};
  // Both the heading and every attribute line end in CR LF.
  QString text = QStringLiteral("Параметры регистрации\r\n");
  for (const auto& [key, value] : attributes)
    text += QString::fromUtf8(key) + QStringLiteral(": ") + value + QStringLiteral("\r\n");
  return EightBitCodePage::windows1251().encode(text);
}
