/*
 * An operation-register listing page with one button that reads them all through
 * AddAllOperationRegisters.
 */
#include "TfmWorkTotalizer.h"

TfmWorkTotalizer::TfmWorkTotalizer(QWidget* parent)
    : RegisterListingPage(parent, {{QStringLiteral("btnReadAll"), QStringLiteral("Прочитать все"),
                                    &TFerox::GetOperationReg, AddAllOperationRegisters}}) {}
