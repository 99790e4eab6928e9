#include "SampleRegistration.h"

#include "RegistrationNumber.h"

Enrolla::TRegParams sampleRegistration(const QString& kktSerial) {
  Enrolla::TRegParams p;
  p.FirstTime = true;
  p.OFDEnabled = true;
  p.INN = "123456789047";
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
  p.TaxSystem = 0b10;
  p.WorkMode = 0;
  p.WorkModeEx = 0;
  p.Agent = 0;
  return p;
}
