#pragma once

class QWidget;

// Before a tax inspector's command the user is warned that the driver's Password goes to
// the register as the inspector's password, which blocks the register when it is wrong.
// No question is asked when the driver already entered that password, or (the inspector
// page, lockFree) on a model without the inspector's password lock. Runs inside the
// action: "Нет" ends it (UserDeclined) before any method is called.
namespace tax_inspector_confirmation {

enum class WithoutLock { Proceed, Ask };

void confirm(QWidget* page, WithoutLock withoutLock);
// Before a fiscalization of the inspector page: on a model with the inspector's password
// lock, first the question that it cannot be taken back ("Нет" the default), then the
// confirmation above; on a model without the lock nothing is asked. "Нет" to either ends
// the action (UserDeclined).
void confirmFiscalization(QWidget* page);

}  // namespace tax_inspector_confirmation
