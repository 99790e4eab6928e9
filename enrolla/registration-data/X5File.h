#pragma once

#include "TRegParams.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Enrolla {

// The register's parameters, handed to the chain's system before it prepares the
// registration.
struct TX5KKTParamsRec {
  QString FactoryCode;
  QString KKTSerial;
  QString KKTModel;
  QString FNSerial;
  QString FNModel;
  QString KKTModelNumber;
  QString AutomatNumber;
};

// What the closing of the fiscal storage's archive signed, for the chain's system.
struct TX5CloseFNRec {
  QString UserName;
  QString Address;
  QString PayPlace;
  QString INN;
  QString RNM;
  QString KKTSerial;
  std::int32_t FFD = 0;
  std::int32_t SessionNumber = 0;
  QString Cashier;
  QString CashierINN;
  QString FNSerial;
  QDateTime DateTime;
  std::int32_t DocNumber = 0;
  QString FiscalSign;
};

// The X5 documents, numbered as in their file names.
enum class X5DocType { Registration = 1, Reregistration = 2, CloseFN = 3, KKTParams = 4 };

// The X5 files are key-and-value lines in windows-1251 with CR LF line ends, written
// atomically. A text the code page cannot hold is refused, naming its line; file-system
// failures throw FeroxError with the reason.
void WriteX5KKTParams(const TX5KKTParamsRec& params, const QString& fileName);
void WriteX5RegResult(const TRegParams& params, const QString& fileName);
void WriteX5CloseFN(const TX5CloseFNRec& params, const QString& fileName);

// Reads a registration-parameter file into params. A missing or malformed attribute, or
// a file that is no text, throws FeroxError and leaves params as they were.
void ReadX5RegParams(const QString& fileName, TRegParams& params);
// The same over the file's bytes.
void ParseX5RegParams(QByteArrayView bytes, TRegParams& params);

// "yyyyMMdd_TT_plant_serial.txt". A plant code or serial with a path separator in it
// would name a file elsewhere, and is refused.
QString X5FileName(X5DocType docType, const QString& serial, const QString& factoryCode,
                   const QDate& date);

// The lines of each file, before encoding.
QStringList X5KKTParamsLines(const TX5KKTParamsRec& params);
QStringList X5RegResultLines(const TRegParams& params);
QStringList X5CloseFNLines(const TX5CloseFNRec& params);

}  // namespace Enrolla
