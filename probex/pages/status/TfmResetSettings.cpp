/*
 * Builds the "Обнуление" page as three buttons on the shared command-button page, each calling one
 * driver method: general reset, technological reset and EEPROM initialization.
 */
#include "TfmResetSettings.h"

#include "TDriver.h"

// Each entry gives the object name, the caption, the method's name and the method pointer; the
// EEPROM entry adds a note shown beside its button.
TfmResetSettings::TfmResetSettings(QWidget* parent)
    : CommandButtonsPage(
          QStringLiteral("fmResetSettings"), QStringLiteral("Обнуление"),
          {
              {QStringLiteral("btnResetSummary"), QStringLiteral("Общее гашение"),
               QStringLiteral("ResetSummary"), &TFerox::ResetSummary},
              {QStringLiteral("btnResetSettings"), QStringLiteral("Технологическое обнуление"),
               QStringLiteral("ResetSettings"), &TFerox::ResetSettings},
              {QStringLiteral("btnInitEEPROM"), QStringLiteral("Инициализировать EEPROM"),
               QStringLiteral("InitEEPROM"), &TFerox::InitEEPROM,
               QStringLiteral("(для Белорусского ФР)")},
          },
          parent) {}
