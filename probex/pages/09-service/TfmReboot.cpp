/*
 * Builds a page with one button that calls the driver's RebootKKT command.
 */
#include "TfmReboot.h"

#include "PageForm.h"

TfmReboot::TfmReboot(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.add(Button::call(QStringLiteral("btnRebootKKT"), QStringLiteral("Перезагрузить ККТ"),
                        &TFerox::RebootKKT));
}
