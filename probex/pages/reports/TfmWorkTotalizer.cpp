/*
 * A register-listing page with a single sweep that lists every operation register through
 * AddAllOperationRegisters.
 */
#include "TfmWorkTotalizer.h"

TfmWorkTotalizer::TfmWorkTotalizer(QWidget* parent) : RegisterListingPage(parent) {
  addSweepButton(QStringLiteral("btnReadAll"), QStringLiteral("Прочитать все"),
                 QStringLiteral("GetOperationReg"), AddAllOperationRegisters);
}
