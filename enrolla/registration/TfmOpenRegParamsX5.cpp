#include "TfmOpenRegParamsX5.h"

namespace Enrolla {

TfmOpenRegParamsX5::TfmOpenRegParamsX5(QWidget* parent)
    : TParamPage(PageClass::TfmOpenRegParamsX5, parent) {}

}  // namespace Enrolla
