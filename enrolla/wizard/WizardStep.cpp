/*
 * Runs one wizard step, then always disconnects the driver; the step's own error outranks a
 * disconnect error, and either is shown over the given form.
 */
#include "WizardStep.h"

#include "MessageBoxes.h"
#include "StepOutcome.h"
#include "WizardDriver.h"

namespace Enrolla {

bool runWizardStep(QWidget* form, const std::function<void()>& step) {
  StepOutcome outcome = outcomeOf(step);
  const StepOutcome disconnected = outcomeOf(DisconnectDriver);
  if (outcome.succeeded) outcome = disconnected;
  if (outcome.message) MessageBoxes::error(form, *outcome.message);
  return outcome.succeeded;
}

}  // namespace Enrolla
