#include "TfmCalculationStateReport.h"

namespace Enrolla {

TfmCalculationStateReport::TfmCalculationStateReport(QWidget* parent)
    : TParamPage(PageClass::TfmCalculationStateReport, parent) {}

}  // namespace Enrolla
