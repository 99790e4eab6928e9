#pragma once

#include "ProbexPaths.h"
#include "TfmExPayments.h"
#include "TfmExPayments2.h"
#include "TfmReasonCodes.h"

#include <QPointer>

#include <vector>

class QWidget;

// The dialogs the program creates once at start and keeps for the whole run, owned by
// the main window. Their fields come back from the settings store when they are
// created and go back to it when they are destroyed, like the pages' fields.
class ProbexDialogs {
 public:
  ProbexDialogs(QWidget& mainWindow, const ProbexPaths& paths);
  ~ProbexDialogs();

  ProbexDialogs(const ProbexDialogs&) = delete;
  ProbexDialogs& operator=(const ProbexDialogs&) = delete;

  TfmReasonCodes& reasonCodes() { return *FReasonCodes; }
  TfmExPayments2& exPayments2() { return *FExPayments2; }
  TfmExPayments& exPayments() { return *FExPayments; }

 private:
  // The dialogs still alive, in creation order.
  std::vector<QDialog*> kept() const;

  ProbexPaths FPaths;
  QPointer<TfmReasonCodes> FReasonCodes;
  QPointer<TfmExPayments2> FExPayments2;
  QPointer<TfmExPayments> FExPayments;
};
