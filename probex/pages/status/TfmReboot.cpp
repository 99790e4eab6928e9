/*
 * Builds the "Перезагрузка" page as one button that calls the driver's RebootKKT through the
 * shared command-button page.
 */
#include "TfmReboot.h"

#include "TDriver.h"

TfmReboot::TfmReboot(QWidget* parent)
    : CommandButtonsPage(QStringLiteral("fmReboot"), QStringLiteral("Перезагрузка"),
                         {{QStringLiteral("btnRebootKKT"), QStringLiteral("Перезагрузить ККТ"),
                           QStringLiteral("RebootKKT"), &TFerox::RebootKKT}},
                         parent) {}
