#pragma once

class QWidget;

// Before a tax inspector's command the user is warned that the driver's Password goes to
// the register as the inspector's password, which blocks the register when it is wrong.
// No question is asked when the driver already entered that password, or (the inspector
// page, lockFree) on a model without the inspector's password lock. Runs inside the
// action: "Нет" ends it (SilentAbort) before any method is called.
namespace tax_inspector_confirmation {

enum class WithoutLock { Proceed, Ask };

void confirm(QWidget* page, WithoutLock withoutLock);
// The irreversibility question asked before every fiscalization, with "Нет" as the
// default; false for "Нет".
bool fiscalizationWanted(QWidget* page);

}  // namespace tax_inspector_confirmation
