#pragma once

#include "TPage.h"

#include <QDateTime>

#include <functional>

class QDateEdit;
class QLabel;
class QTimeEdit;
class QTimer;

// "Дата и время": sets and confirms the register's date and sets its time, from the
// pickers or from the computer's clock, which a label shows second by second.
class TfmDateTime : public TPage {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  explicit TfmDateTime(QWidget* parent = nullptr);

  // Tests set the computer's clock; the page reads it whenever it needs the time.
  void setClock(Clock clock);

 private:
  void showClock();
  void setDate();
  void confirmDate();
  void setTime();
  void setCurrentDateTime();

  QDateEdit* dtpDate;
  QTimeEdit* dtpTime;
  QLabel* lblDateTime;
  QTimer* tmrClock;
  Clock FClock;
};
