#include "TfmRNDISParams.h"

namespace Enrolla {

TfmRNDISParams::TfmRNDISParams(QWidget* parent) : TParamPage(PageClass::TfmRNDISParams, parent) {}

}  // namespace Enrolla
