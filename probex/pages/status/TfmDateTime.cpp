/*
 * Sets the register's date and time from a date editor and a time editor. It also shows the
 * computer's clock in lblDateTime, refreshed every second from FClock, which starts as
 * QDateTime::currentDateTime and can be swapped with setClock. The "current" buttons only copy the
 * clock into the editors. The driver buttons send the editor values, with the date at midnight and
 * the time on the zero day, before calling SetDate, ConfirmDate or SetTime. The combined button
 * sends today's date, confirms it and then sends the time.
 */
#include "TfmDateTime.h"

#include "PageButton.h"
#include "StatusTexts.h"
#include "TDriver.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int ClockIntervalMs = 1000;

// A driver date is a date at midnight; a driver time is a time on the zero day.
QDateTime driverDate(QDate date) { return QDateTime(date, QTime(0, 0)); }
QDateTime driverTime(QTime time) { return QDateTime(QDate(1899, 12, 30), time); }

}  // namespace

TfmDateTime::TfmDateTime(QWidget* parent)
    : TPage(parent),
      dtpDate(new QDateEdit(this)),
      dtpTime(new QTimeEdit(this)),
      lblDateTime(new QLabel(this)),
      tmrClock(new QTimer(this)),
      FClock(&QDateTime::currentDateTime) {
  setObjectName(QStringLiteral("fmDateTime"));
  setWindowTitle(QStringLiteral("Дата и время"));
  // The clock is read once, so the date and time editors start from the same moment.
  const QDateTime now = FClock();

  dtpDate->setObjectName(QStringLiteral("dtpDate"));
  dtpDate->setToolTip(QStringLiteral("Date"));
  dtpDate->setCalendarPopup(true);
  dtpDate->setDate(now.date());
  dtpTime->setObjectName(QStringLiteral("dtpTime"));
  dtpTime->setToolTip(QStringLiteral("Time"));
  dtpTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  dtpTime->setTime(now.time());
  lblDateTime->setObjectName(QStringLiteral("lblDateTime"));
  lblDateTime->setAccessibleName(QStringLiteral("Дата и время компьютера"));

  auto* dateLabel = new QLabel(QStringLiteral("Дата:"), this);
  dateLabel->setBuddy(dtpDate);
  auto* timeLabel = new QLabel(QStringLiteral("Время:"), this);
  timeLabel->setBuddy(dtpTime);

  auto* grid = new QGridLayout;
  grid->addWidget(dateLabel, 0, 0);
  grid->addWidget(dtpDate, 0, 1);
  grid->addWidget(timeLabel, 1, 0);
  grid->addWidget(dtpTime, 1, 1);
  // These two buttons only fill the editors: they do not go through run and send nothing to the
  // driver.
  addButton(*grid, 0, 2, QStringLiteral("btnCurrentDate"), QStringLiteral("Текущая дата"),
            QStringLiteral("Дата компьютера"), [this] { dtpDate->setDate(FClock().date()); });
  addButton(*grid, 1, 2, QStringLiteral("btnCurrentTime"), QStringLiteral("Текущее время"),
            QStringLiteral("Время компьютера"), [this] { dtpTime->setTime(FClock().time()); });
  addButton(*grid, 2, 1, QStringLiteral("btnSetDate"), QStringLiteral("Установить дату"),
            QStringLiteral("SetDate"), [this] { run([this] { setDate(); }); });
  addButton(*grid, 3, 1, QStringLiteral("btnConfirmDate"), QStringLiteral("Подтвердить дату"),
            QStringLiteral("ConfirmDate"), [this] { run([this] { confirmDate(); }); });
  addButton(*grid, 4, 1, QStringLiteral("btnSetTime"), QStringLiteral("Установить время"),
            QStringLiteral("SetTime"), [this] { run([this] { setTime(); }); });
  addButton(*grid, 5, 1, QStringLiteral("btnSetCurrentDateTime"),
            QStringLiteral("Установить текущие дату и время"),
            QStringLiteral("SetDate, ConfirmDate, SetTime"),
            [this] { run([this] { setCurrentDateTime(); }); });
  grid->setColumnStretch(3, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(lblDateTime);
  layout->addStretch();

  connect(tmrClock, &QTimer::timeout, this, [this] { showClock(); });
  tmrClock->start(ClockIntervalMs);
  // Called once now so the label is not empty during the first second before the timer fires.
  showClock();
}

void TfmDateTime::setClock(Clock clock) {
  FClock = std::move(clock);
  // The label switches to the new clock at once instead of waiting for the next tick.
  showClock();
}

void TfmDateTime::addButton(QGridLayout& grid, int row, int column, const QString& name,
                            const QString& caption, const QString& hint,
                            std::function<void()> action) {
  QPushButton* button = makePageButton(this, name, caption, hint);
  connect(button, &QPushButton::clicked, this, std::move(action));
  grid.addWidget(button, row, column);
}

void TfmDateTime::showClock() {
  const QDateTime now = FClock();
  lblDateTime->setText(StatusTexts::shortDateText(now) + QStringLiteral("  ") +
                       StatusTexts::timeText(now));
}

void TfmDateTime::setDate() {
  Driver().setDate(driverDate(dtpDate->date()));
  Driver().SetDate();
}

void TfmDateTime::confirmDate() {
  // The driver's date is set again before ConfirmDate, so confirming always uses the editor's
  // current value.
  Driver().setDate(driverDate(dtpDate->date()));
  Driver().ConfirmDate();
}

void TfmDateTime::setTime() {
  Driver().setTime(driverTime(dtpTime->time()));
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
  // The same day is set again for ConfirmDate, so both date calls carry the day on which the
  // button was pressed.
  Driver().setDate(driverDate(today));
  Check(Driver().ConfirmDate());
  const QDateTime now = FClock();
  // Example: the button is pressed at 23:59:59.8 on day D, and after the date calls the clock
  // reads 00:00:00.3 on day D+1. The dates differ, so 23:59:59 is sent.
  Driver().setTime(driverTime(now.date() == today ? now.time() : QTime(23, 59, 59)));
  Driver().SetTime();
}
