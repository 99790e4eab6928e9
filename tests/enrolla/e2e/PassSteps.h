#pragma once

#include "WizardPass.h"

#include <QString>
#include <QStringList>

// Steps over several pages that more than one pass through the wizard takes, and the
// first pass whole, which the tests and the preview program share.

extern const QString EntrepreneurInn;
// The INN of the registration a virtual register comes with.
extern const QString DemonstrationInn;

// The serial number the work-type page shows for the connected register.
QString shownSerial(WizardPass& pass);
QString rnmFor(const QString& inn, const QString& serial);
// A line of the registration page's report: the label in a column of 24, then the value.
QString reportPair(const QString& label, const QString& value);

// The OFD page as an operator's contract gives it.
void enterOfdSettings(WizardPass& pass);
// The user's details as the register's owner states them.
void enterUserData(WizardPass& pass, const QString& user, const QString& address);
// From the client-type page to the work-mode page as the entrepreneur of the samples
// registers the register with this serial number in format 1.2, every data page filled;
// whether the pass reached the work-mode page.
bool fillEntrepreneurPages(WizardPass& pass, const QString& serial);
// The change reasons of format 1.2 ticked in their dialog, which "Выбрать коды..." opens.
void chooseChangeReasons(WizardPass& pass, const QStringList& reasons);
// On the registration page: the report of what will be registered holds expectedLine,
// then "Далее >" runs the registration.
void registerWhatIsShown(WizardPass& pass, const QString& expectedLine);
// The result page's report printed for the OFD's cabinet, the pass ended on the final
// page and back at the connect page; the report's lines.
QStringList printReportAndFinish(WizardPass& pass);

struct NewRegistration {
  QString serial;      // the register's, as the wizard showed it
  QStringList report;  // the result page's report
};

// A new registration as a user makes it on the register the wizard is connected to, from
// the work-type page: its storage reset, every data page filled, the registration run,
// its report saved to reportFile and printed.
NewRegistration registerNewStorage(WizardPass& pass, const QString& reportFile);

// The report printed for the OFD's cabinet: its lines in order, fed by 8 lines and cut.
bool printedAndCut(const QString& tape, const QStringList& report);

// The registration the register holds, read by a control of the test's own.
struct Registration {
  std::int32_t lifeState = 0;
  QString inn, rnm, storageSerial, fiscalSign;
  std::int32_t documentNumber = 0, taxType = 0, workMode = 0, reason = 0, reasonsEx = 0;
};
Registration registrationHeld(WizardPass& pass);

// A field of the register's table as text, read by a control of the test's own.
QString tableText(WizardPass& pass, int table, int field, int row = 1);
