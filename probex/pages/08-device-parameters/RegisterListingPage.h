#pragma once

#include "FormDeclarations.h"
#include "RegisterSweeps.h"
#include "TPage.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QPushButton;
class ReportMemo;
class TDriver;

// A page that reads a whole kind of register into a listing: the read-only listing Memo,
// its buttons two to a row, the stop button btnStop ("Прервать") last. While a sweep
// runs, btnStop is the only button enabled, and the driver is kept for the sweep
// (DriverBusyGate); otherwise btnStop is disabled.
class RegisterListingPage : public TPage {
  Q_OBJECT

 public:
  void EnableButtons(bool Value) override;

 protected:
  using Sweep = void (*)(TDriver& driver, const SweepListing& listing);

  // A button of the page: a sweep into the listing, or an ordinary action.
  struct Action {
    QString name;
    QString caption;
    DriverMethod method;
    Sweep sweep = nullptr;
    std::function<void()> action = {};
  };

  RegisterListingPage(QWidget* parent, std::initializer_list<Action> actions);

 private:
  void runSweep(Sweep sweep);

  ReportMemo* Memo;
  QPushButton* btnStop;
  bool FStopRequested = false;
  bool FSweeping = false;
};
