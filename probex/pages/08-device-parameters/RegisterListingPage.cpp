/*
 * Builds the shared page for register listings. Each Action with a sweep becomes a button that
 * calls runSweep; any other becomes a button for its plain action. runSweep holds the driver gate,
 * clears the stop flag and hands the sweep a listing. The listing's callbacks add lines to the
 * memo, report whether stop was asked and let events run, which is how the stop button's click can
 * set the flag between reads.
 */
#include "RegisterListingPage.h"

#include "DriverBusyGate.h"
#include "PageForm.h"
#include "ReportMemo.h"
#include "TDriver.h"

#include <QCoreApplication>
#include <QPushButton>

RegisterListingPage::RegisterListingPage(QWidget* parent, std::initializer_list<Action> actions)
    : TPage(parent) {
  PageForm form(*this);
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Регистры")));
  form.buttonColumns(2);
  for (const Action& action : actions) {
    // When an Action has both a sweep and an action, the sweep is used.
    const auto run = action.sweep ? std::function<void()>([this, sweep = action.sweep] { runSweep(sweep); })
                                  : action.action;
    form.add(Button::action(action.name, action.caption, {action.method}, run));
  }
  btnStop = form.add(Button::local(QStringLiteral("btnStop"), QStringLiteral("Прервать"), {},
                                   [this] { FStopRequested = true; }));
  btnStop->setEnabled(false);
}

void RegisterListingPage::EnableButtons(bool Value) {
  TPage::EnableButtons(Value);
  // Stop is enabled only while a sweep runs and the other buttons are disabled; at any other time
  // it is off.
  btnStop->setEnabled(FSweeping && !Value);
}

void RegisterListingPage::runSweep(Sweep sweep) {
  // The sweep lets events run between its reads, so another page's button could start an
  // action in the middle of it; the gate refuses such actions until the sweep ends.
  const DriverBusyGate::Holder busy(windowTitle());
  FStopRequested = false;
  FSweeping = true;
  btnStop->setEnabled(true);
  Memo->startReport();
  // The guard's destructor resets the sweep state even when the sweep throws. Because it is made
  // after the gate holder, it runs before the gate is released.
  struct SweepEnd {
    RegisterListingPage& page;
    ~SweepEnd() {
      page.FSweeping = false;
      page.btnStop->setEnabled(false);
      page.Memo->caretToStart();
    }
  } end{*this};
  sweep(Driver(), {[this](const QString& line) { Memo->addLine(line); },
                   [this] { return FStopRequested; }, [] { QCoreApplication::processEvents(); }});
}
