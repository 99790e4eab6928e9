/*
 * Asks for a computer name. If a test has installed a hook, the hook answers; otherwise an
 * editable list dialog appears. The hook lives in a function-local static that setHook swaps.
 */
#include "ComputerNameDialog.h"

#include "PageTexts.h"

#include <QInputDialog>
#include <QSysInfo>

#include <utility>

namespace {

ComputerNameDialog::Hook& installedHook() {
  static ComputerNameDialog::Hook hook;
  return hook;
}

// This computer first; a host name is all there is to pick without a network browser.
QStringList knownComputers(const QString& current) {
  // Order is the current name, then this host, then "localhost". removeDuplicates keeps first
  // occurrences, so a current of "localhost" gives "localhost" followed by the host name.
  QStringList names{QSysInfo::machineHostName(), QStringLiteral("localhost")};
  if (!current.isEmpty()) names.prepend(current);
  names.removeDuplicates();
  return names;
}

}  // namespace

std::optional<QString> ComputerNameDialog::choose(QWidget* parent, const QString& current) {
  if (installedHook()) return installedHook()(parent, current);
  bool ok = false;
  // Index 0 preselects the first entry, and true lets the user type a name.
  const QString name = QInputDialog::getItem(
      parent, PageTexts::translate(QStringLiteral("Укажите имя компьютера")),
      PageTexts::translate(QStringLiteral("Компьютер:")), knownComputers(current), 0, true, &ok);
  // A blank or whitespace-only name is treated like a cancel.
  if (!ok || name.trimmed().isEmpty()) return std::nullopt;
  return name.trimmed();
}

ComputerNameDialog::Hook ComputerNameDialog::setHook(Hook hook) {
  // Returns the previous hook so that a test can restore it. An empty Hook brings back the real
  // dialog.
  return std::exchange(installedHook(), std::move(hook));
}
