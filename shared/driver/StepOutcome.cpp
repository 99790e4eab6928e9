/*
 * Runs one step and turns how it ended into a StepOutcome, mapping the silent abort, the user's
 * refusal and message-bearing exceptions to their cases.
 */
#include "StepOutcome.h"

#include "DriverErrors.h"
#include "FeroxError.h"

#include <exception>

StepOutcome outcomeOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const SilentAbort&) {
    return {false, std::nullopt};
  } catch (const UserDeclined&) {
    return {false, std::nullopt, true};
  } catch (const FeroxError& error) {
    return {false, error.message()};
  } catch (const std::exception& error) {
    return {false, QString::fromUtf8(error.what())};
  }
  // Reached only when the step returned normally; the empty braces give the defaults.
  return {};
}
