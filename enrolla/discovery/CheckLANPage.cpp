/*
 * Shows the network check's progress on a wizard page: a status label, a Retry and a Stop button,
 * and a 200 ms timer that copies the task's state text into the label. Start locks the wizard's
 * navigation and runs the task. The task's completion callback stops the timer, restores the
 * buttons and unlocks the wizard. Showing the page posts Start to the event loop, and closing or
 * destroying the page stops the task.
 */
#include "CheckLANPage.h"

#include "TController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace Enrolla {

namespace {

constexpr int UpdateInterval = 200;

}  // namespace

TCheckLANPage::TCheckLANPage(PageClass pageClass, QWidget* parent)
    : TParamPage(pageClass, parent),
      lblStatus(new QLabel(QStringLiteral("Подключение..."))),
      btnStart(new QPushButton(QStringLiteral("Повторить"))),
      btnStop(new QPushButton(QStringLiteral("Остановить"))),
      Timer(new QTimer(this)) {
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setWordWrap(true);
  lblStatus->setAlignment(Qt::AlignCenter);
  btnStart->setObjectName(QStringLiteral("btnStart"));
  btnStop->setObjectName(QStringLiteral("btnStop"));
  // Stop is usable only while a check runs; Start and TaskCompleted switch it.
  btnStop->setEnabled(false);
  Timer->setInterval(UpdateInterval);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnStart);
  buttons->addWidget(btnStop);
  buttons->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  column->addWidget(lblStatus);
  column->addLayout(buttons);
  column->addStretch(1);

  connect(Timer, &QTimer::timeout, this, &TCheckLANPage::UpdateView);
  connect(btnStart, &QPushButton::clicked, this, &TCheckLANPage::Start);
  connect(btnStop, &QPushButton::clicked, this, &TCheckLANPage::Stop);
  // TaskCompleted is the only place where the timer stops and the wizard is unlocked again.
  Task.SetOnCompleted([this](TWorkThread&) { TaskCompleted(); });
}

TCheckLANPage::~TCheckLANPage() { Task.Stop(); }

// The check starts once the show step has ended: that step disconnects the wizard's
// driver, which the check is about to use on its own thread.
void TCheckLANPage::FormShow() {
  lblStatus->setText(QStringLiteral("Проверка соединения..."));
  LockWizard(true);
  // The wizard is locked at once, so its buttons are already off during the gap before Start runs;
  // Start locks it again to the same effect.
  QTimer::singleShot(0, this, &TCheckLANPage::Start);
}

void TCheckLANPage::Start() {
  // A press while a check is under way does nothing, so two checks never run at once.
  if (Task.GetStarted()) return;
  LockWizard(true);
  lblStatus->setText(QStringLiteral("Подключение..."));
  btnStart->setEnabled(false);
  btnStop->setEnabled(true);
  Timer->start();
  Task.Execute();
}

void TCheckLANPage::Stop() { Task.Stop(); }

void TCheckLANPage::CloseEvent() { Task.Stop(); }

void TCheckLANPage::UpdateView() {
  // Retry turns on only when the task is neither running nor marked started.
  btnStart->setEnabled(!Task.GetState().IsRunning() && !Task.GetStarted());
  lblStatus->setText(Task.GetState().GetText());
}

void TCheckLANPage::TaskCompleted() {
  btnStart->setEnabled(true);
  btnStop->setEnabled(false);
  Timer->stop();
  // The timer is already stopped, so this last refresh is what puts the task's final text in the
  // label.
  UpdateView();
  LockWizard(false);
}

// All four navigation controls follow the one flag: locked disables each of them.
void TCheckLANPage::LockWizard(bool locked) {
  TController& controller = Controller();
  controller.EnablePrev(!locked);
  controller.EnableNext(!locked);
  controller.EnableHome(!locked);
  controller.EnableSettings(!locked);
}

}  // namespace Enrolla
