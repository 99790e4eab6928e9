#pragma once

#include "RegisterListingPage.h"

// "Денежные регистры": every cash register, or every extended cash register, into a
// listing; and the synchronisation of the registers with the fiscal storage's counters.
class TfmCashTotalizer : public RegisterListingPage {
  Q_OBJECT

 public:
  explicit TfmCashTotalizer(QWidget* parent = nullptr);
};
