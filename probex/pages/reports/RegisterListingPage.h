#pragma once

#include "RegisterSweeps.h"
#include "TPage.h"

#include <QList>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class QGridLayout;
class TDriver;

// A page that reads a whole kind of register into a listing: the read-only listing Memo,
// the stop button btnStop ("Прервать") and the stop flag. While a sweep runs, btnStop is
// the only button enabled, and the driver is kept for the sweep (DriverBusyGate);
// otherwise btnStop is disabled.
class RegisterListingPage : public TPage {
  Q_OBJECT

 public:
  explicit RegisterListingPage(QWidget* parent = nullptr);

  void EnableButtons(bool Value) override;

 protected:
  using Sweep = void (*)(TDriver& driver, const SweepListing& listing);

  // Adds a read button beside the stop button; it runs the sweep as its action.
  void addSweepButton(const QString& objectName, const QString& caption, const QString& method,
                      Sweep sweep);
  // Adds a button that runs an ordinary action.
  QPushButton* addActionButton(const QString& objectName, const QString& caption,
                               const QString& method, std::function<void()> action);

 private:
  void placeButtons();
  void runSweep(Sweep sweep);
  void addLine(const QString& line);

  QPlainTextEdit* Memo;
  QPushButton* btnStop;
  QGridLayout* FButtons;
  QList<QPushButton*> FActionButtons;
  int FLineCount = 0;
  bool FStopRequested = false;
  bool FSweeping = false;
};
