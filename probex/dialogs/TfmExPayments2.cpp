/*
 * Gives the shared dialog the form name "fmExPayments2" and sums 5 to 16 (twelve fields), and
 * records each new instance in a QPointer for Current().
 */
#include "TfmExPayments2.h"

QPointer<TfmExPayments2> TfmExPayments2::FCurrent;

TfmExPayments2::TfmExPayments2(QWidget* parent)
    : ExtraPaymentsDialog(QStringLiteral("fmExPayments2"), FirstSummNumber, LastSummNumber,
                          parent) {
  FCurrent = this;
}

TfmExPayments2* TfmExPayments2::Current() { return FCurrent; }
