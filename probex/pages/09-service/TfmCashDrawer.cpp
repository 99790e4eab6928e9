/*
 * Opens the cash drawer whose number is in the spin box: openDrawer sends that number to the
 * driver, then calls OpenDrawer.
 */
#include "TfmCashDrawer.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QSpinBox>

TfmCashDrawer::TfmCashDrawer(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  seDrawer =
      form.add(Field::spin(QStringLiteral("seDrawer"), QStringLiteral("Номер денежного ящика:"),
                           PropertyId::DrawerNumber));
  form.add(Button::action(QStringLiteral("btnOpenDrawer"), QStringLiteral("Открыть денежный ящик"),
                          {&TFerox::OpenDrawer}, [this] { openDrawer(); }));
}

void TfmCashDrawer::openDrawer() {
  field_binding::send({seDrawer});
  Driver().OpenDrawer();
}
