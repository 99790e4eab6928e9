/*
 * Gives the shared dialog the form name "fmExPayments" and sums 3 to 13, and records each new
 * instance in a QPointer for Current().
 */
#include "TfmExPayments.h"

QPointer<TfmExPayments> TfmExPayments::FCurrent;

TfmExPayments::TfmExPayments(QWidget* parent)
    : ExtraPaymentsDialog(QStringLiteral("fmExPayments"), FirstSummNumber, LastSummNumber, parent) {
  FCurrent = this;
}

TfmExPayments* TfmExPayments::Current() { return FCurrent; }
