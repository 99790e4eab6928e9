/*
 * Forwards showing an information box, and setting its hook, straight to MessageBoxes.
 */
#include "InformationBox.h"

#include <utility>

void InformationBox::show(QWidget* form, const QString& caption, const QString& text) {
  MessageBoxes::information(form, caption, text);
}

InformationBox::Hook InformationBox::setHook(Hook hook) {
  return MessageBoxes::setInformationHook(std::move(hook));
}
