/*
 * Lays out three buttons in one column, each calling a single driver command with no fields sent.
 * The EEPROM button also carries a note naming the register it is for.
 */
#include "TfmResetSettings.h"

#include "PageForm.h"

TfmResetSettings::TfmResetSettings(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.buttonColumns(1);
  form.add(Button::call(QStringLiteral("btnResetSummary"), QStringLiteral("Общее гашение"),
                        &TFerox::ResetSummary));
  form.add(Button::call(QStringLiteral("btnResetSettings"),
                        QStringLiteral("Технологическое обнуление"), &TFerox::ResetSettings));
  form.add(Button::noted(Button::call(QStringLiteral("btnInitEEPROM"),
                                      QStringLiteral("Инициализировать EEPROM"),
                                      &TFerox::InitEEPROM),
                         QStringLiteral("(для Белорусского ФР)")));
}
