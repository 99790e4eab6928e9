#pragma once

#include "ReportWriter.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDriver;

// The lines the storage service pages write after a call, from the driver's outputs.
// Document numbers and fiscal signs are unsigned 32-bit; dates are the driver's Date
// with its Time, in the user's short form.

// The date of `date` with the time of `time`, as the driver splits them.
// "—" for the register's zero date (30.12.1899 00:00), which stands for none.
QString FNDateTimeText(const QDateTime& date, const QDateTime& time);

// After FNGetKMServerExchangeStatus: the state of the notifications' transfer.
QStringList notificationExchangeLines(TDriver& driver);

// After FNGetStatus.
void addFNStatusLines(ReportWriter& report, TDriver& driver);
// After FNFindDocument: the type, the ticket and the lines of the document's kind.
void addFoundDocumentLines(ReportWriter& report, TDriver& driver);
// After FNGetFreeMemoryResource.
void addFreeMemoryLines(ReportWriter& report, TDriver& driver);

// After FNGetFiscalizationResult(ByNumber): the lines from "ИНН" to "Фискальный
// признак". The OFD's INN and the extended modes are given, as the caller may have read
// them elsewhere.
void addFiscalizationLines(ReportWriter& report, TDriver& driver, const QString& ofdInn,
                           int workModeEx);
