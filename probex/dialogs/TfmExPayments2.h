#pragma once

#include "ExtraPaymentsDialog.h"

#include <QPointer>

// The extra payment sums for the receipt page's extended close: sums 5 to 16. The
// program creates the dialog once at start and keeps it, with its field texts, until it
// exits; pages find it through Current().
class TfmExPayments2 : public ExtraPaymentsDialog {
  Q_OBJECT

 public:
  static constexpr int FirstSummNumber = 5;
  static constexpr int LastSummNumber = 16;

  explicit TfmExPayments2(QWidget* parent = nullptr);

  // The dialog the program created last; nullptr while there is none.
  static TfmExPayments2* Current();

 private:
  static QPointer<TfmExPayments2> FCurrent;
};
