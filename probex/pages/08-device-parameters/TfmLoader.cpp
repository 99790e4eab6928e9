/*
 * Builds the boot loader page: its one button reads the loader version through the driver, checks
 * the result, then shows the version property in the read-only box bound to it.
 */
#include "TfmLoader.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QLineEdit>

TfmLoader::TfmLoader(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtLoaderVersion =
      form.add(Field::output(QStringLiteral("edtLoaderVersion"),
                             QStringLiteral("Версия загрузчика:"), PropertyId::LoaderVersion));
  form.add(Button::action(QStringLiteral("btnReadLoaderVersion"),
                          QStringLiteral("Прочитать версию загрузчика"),
                          {&TFerox::ReadLoaderVersion}, [this] { readVersion(); }));
}

void TfmLoader::readVersion() {
  Check(Driver().ReadLoaderVersion());
  field_binding::show({edtLoaderVersion});
}
