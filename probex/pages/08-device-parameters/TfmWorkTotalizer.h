#pragma once

#include "RegisterListingPage.h"

// "Операционные регистры": every operation register into a listing.
class TfmWorkTotalizer : public RegisterListingPage {
  Q_OBJECT

 public:
  explicit TfmWorkTotalizer(QWidget* parent = nullptr);
};
