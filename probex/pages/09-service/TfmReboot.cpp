#include "TfmReboot.h"

#include "PageForm.h"

TfmReboot::TfmReboot(QWidget* parent) : TPage(parent) {
  setObjectName(QStringLiteral("fmReboot"));
  setWindowTitle(QStringLiteral("Перезагрузка"));
  PageForm form(*this);
  form.add(Button::call(QStringLiteral("btnRebootKKT"), QStringLiteral("Перезагрузить ККТ"),
                        MethodId::RebootKKT));
}
