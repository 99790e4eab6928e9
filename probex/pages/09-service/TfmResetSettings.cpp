#include "TfmResetSettings.h"

#include "PageForm.h"

TfmResetSettings::TfmResetSettings(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.buttonColumns(1);
  form.add(Button::call(QStringLiteral("btnResetSummary"), QStringLiteral("Общее гашение"),
                        MethodId::ResetSummary));
  form.add(Button::call(QStringLiteral("btnResetSettings"),
                        QStringLiteral("Технологическое обнуление"), MethodId::ResetSettings));
  form.add(Button::noted(Button::call(QStringLiteral("btnInitEEPROM"),
                                      QStringLiteral("Инициализировать EEPROM"),
                                      MethodId::InitEEPROM),
                         QStringLiteral("(для Белорусского ФР)")));
}
