#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Asks the user for a computer's name, the way the logical-device page's "..." button
// does: a name typed or picked from the computers this one knows. Tests replace the
// dialog with a hook, as they do for message boxes.
class ComputerNameDialog {
 public:
  using Hook = std::function<std::optional<QString>(QWidget* parent, const QString& current)>;

  // The chosen name; none when the user cancels.
  static std::optional<QString> choose(QWidget* parent, const QString& current);
  static Hook setHook(Hook hook);
};
