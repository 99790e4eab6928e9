/*
 * Forwards the wizard's button actions and page lookups to the attached main window, doing nothing
 * or returning null when none is attached. It also resets the gathered registration data between
 * passes and takes a snapshot of the flags that steer the page graph. Controller() gives the
 * single shared instance.
 */
#include "TController.h"

#include "IWizardWindow.h"

namespace Enrolla {

void TController::EnableNext(bool value) {
  if (FWindow) FWindow->EnableNext(value);
}

void TController::EnablePrev(bool value) {
  if (FWindow) FWindow->EnablePrev(value);
}

void TController::EnableHome(bool value) {
  if (FWindow) FWindow->EnableHome(value);
}

void TController::EnableSettings(bool value) {
  if (FWindow) FWindow->EnableSettings(value);
}

void TController::Next() {
  if (FWindow) FWindow->PressNext();
}

void TController::Prev() {
  if (FWindow) FWindow->PressPrev();
}

void TController::Home() {
  if (FWindow) FWindow->GoHome();
}

TParamPage* TController::FindPageByClass(PageClass pageClass) const {
  return FWindow ? FWindow->FindPageByClass(pageClass) : nullptr;
}

TfmReasonCodes* TController::ReasonCodes() const {
  return FWindow ? &FWindow->ReasonCodes() : nullptr;
}

// Texts become empty, the bit sets become NotSetByte (which FillBoxes shows as no box checked),
// and the reason and format codes become NotSetCode.
void TController::ClearRegParams() {
  for (QString* text :
       {&RegParams.INN, &RegParams.RNM, &RegParams.User, &RegParams.Cashier, &RegParams.Address,
        &RegParams.AutomatNumber, &RegParams.TaxOfficeURL, &RegParams.SenderEmail,
        &RegParams.PayPlace, &RegParams.OFDName, &RegParams.OFDUrl, &RegParams.OFDINN,
        &RegParams.OFDServer, &RegParams.CashierINN, &RegParams.ServerKM})
    text->clear();
  for (std::uint8_t* bits :
       {&RegParams.TaxSystem, &RegParams.Agent, &RegParams.WorkMode, &RegParams.WorkModeEx})
    *bits = NotSetByte;
  RegParams.ReasonCode = NotSetCode;
  RegParams.FFD = NotSetCode;
  // Zero means no OFD port chosen.
  RegParams.OFDPort = 0;
  // A pass never inherits the marking server or the change reasons of the last one.
  RegParams.PortKM = 0;
  RegParams.ReasonCodesEx = 0;
}

// The work type is always left unchosen here; the connection and mode flags are copied as they
// stand now.
FlowState TController::flowState() const {
  return FlowState{.X5Mode = X5Mode,
                   .IsOFDSettingMode = IsOFDSettingMode,
                   .IsComConnection = IsComConnection,
                   .NetType = NetType,
                   .ChosenWorkType = std::nullopt};
}

TController& Controller() {
  // A function-local static, built on the first call and shared by every later one.
  static TController controller;
  return controller;
}

}  // namespace Enrolla
