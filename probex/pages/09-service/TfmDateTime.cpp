#include "TfmDateTime.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "StatusTexts.h"
#include "TDriver.h"

#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>
#include <QTimer>

namespace {

constexpr int ClockIntervalMs = 1000;

// A driver date is a date at midnight; a driver time is a time on the zero day.
QDateTime driverDate(QDate date) { return QDateTime(date, QTime(0, 0)); }
QDateTime driverTime(QTime time) { return QDateTime(QDate(1899, 12, 30), time); }

}  // namespace

TfmDateTime::TfmDateTime(QWidget* parent)
    : TPage(parent), tmrClock(new QTimer(this)), FClock(&QDateTime::currentDateTime) {
  const QDateTime now = FClock();
  PageForm form(*this);
  dtpDate =
      form.add(Field::date(QStringLiteral("dtpDate"), QStringLiteral("Дата:"), PropertyId::Date));
  dtpDate->setDate(now.date());
  dtpTime =
      form.add(Field::time(QStringLiteral("dtpTime"), QStringLiteral("Время:"), PropertyId::Time));
  dtpTime->setTime(now.time());
  form.column();
  form.buttonColumns(1);
  form.add(Button::local(QStringLiteral("btnCurrentDate"), QStringLiteral("Текущая дата"),
                         QStringLiteral("Дата компьютера"),
                         [this] { dtpDate->setDate(FClock().date()); }));
  form.add(Button::local(QStringLiteral("btnCurrentTime"), QStringLiteral("Текущее время"),
                         QStringLiteral("Время компьютера"),
                         [this] { dtpTime->setTime(FClock().time()); }));
  form.band();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnSetDate"), QStringLiteral("Установить дату"),
                          {&TFerox::SetDate}, [this] { setDate(); }));
  form.add(Button::action(QStringLiteral("btnConfirmDate"), QStringLiteral("Подтвердить дату"),
                          {&TFerox::ConfirmDate}, [this] { confirmDate(); }));
  form.add(Button::action(QStringLiteral("btnSetTime"), QStringLiteral("Установить время"),
                          {&TFerox::SetTime}, [this] { setTime(); }));
  form.add(Button::action(QStringLiteral("btnSetCurrentDateTime"),
                          QStringLiteral("Установить текущие дату и время"),
                          {&TFerox::SetDate, &TFerox::ConfirmDate, &TFerox::SetTime},
                          [this] { setCurrentDateTime(); }));
  lblDateTime = form.note({});
  lblDateTime->setObjectName(QStringLiteral("lblDateTime"));
  lblDateTime->setAccessibleName(QStringLiteral("Дата и время компьютера"));

  connect(tmrClock, &QTimer::timeout, this, [this] { showClock(); });
  tmrClock->start(ClockIntervalMs);
  showClock();
}

void TfmDateTime::setClock(Clock clock) {
  FClock = std::move(clock);
  showClock();
}

void TfmDateTime::showClock() {
  const QDateTime now = FClock();
  lblDateTime->setText(StatusTexts::shortDateText(now) + QStringLiteral("  ") +
                       StatusTexts::timeText(now));
}

void TfmDateTime::setDate() {
  field_binding::send({dtpDate});
  Driver().SetDate();
}

void TfmDateTime::confirmDate() {
  field_binding::send({dtpDate});
  Driver().ConfirmDate();
}

void TfmDateTime::setTime() {
  field_binding::send({dtpTime});
  Driver().SetTime();
}

void TfmDateTime::setCurrentDateTime() {
  // The date is that of the press. Read again after the date calls, the clock may have
  // passed midnight: the time would then belong to the next day, and the register would
  // show yesterday's date with a time just after midnight. It gets the last second of
  // the pressed day instead and passes midnight on its own clock.
  const QDate today = FClock().date();
  Driver().setDate(driverDate(today));
  Check(Driver().SetDate());
  Driver().setDate(driverDate(today));
  Check(Driver().ConfirmDate());
  const QDateTime now = FClock();
  Driver().setTime(driverTime(now.date() == today ? now.time() : QTime(23, 59, 59)));
  Driver().SetTime();
}
