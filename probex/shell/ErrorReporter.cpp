#include "ErrorReporter.h"

#include "DriverErrors.h"

#include <utility>

void ErrorReporter::show(QWidget* form, const QString& message) {
  MessageBoxes::error(form, message);
}

void ErrorReporter::guard(QWidget* form, const std::function<void()>& step) {
  if (const auto failure = failureOf(step)) show(form, *failure);
}

std::optional<QString> ErrorReporter::failureOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const SilentAbort&) {
  } catch (const FeroxError& error) {
    return error.message();
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
  return std::nullopt;
}

ErrorReporter::Hook ErrorReporter::setHook(Hook hook) {
  return MessageBoxes::setErrorHook(std::move(hook));
}
