#pragma once

#include "ExtraPaymentsDialog.h"

#include <QPointer>

// The extra payment sums for the fiscal storage operation page's extended close: sums 3
// to 13. The program creates the dialog once at start and keeps it, with its field
// texts, until it exits; pages find it through Current().
class TfmExPayments : public ExtraPaymentsDialog {
  Q_OBJECT

 public:
  static constexpr int FirstSummNumber = 3;
  static constexpr int LastSummNumber = 13;

  explicit TfmExPayments(QWidget* parent = nullptr);

  // The dialog the program created last; nullptr while there is none.
  static TfmExPayments* Current();

 private:
  static QPointer<TfmExPayments> FCurrent;
};
