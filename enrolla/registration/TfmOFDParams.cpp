#include "TfmOFDParams.h"

namespace Enrolla {

TfmOFDParams::TfmOFDParams(QWidget* parent) : TParamPage(PageClass::TfmOFDParams, parent) {}

}  // namespace Enrolla
