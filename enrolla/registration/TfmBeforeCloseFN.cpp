#include "TfmBeforeCloseFN.h"

namespace Enrolla {

TfmBeforeCloseFN::TfmBeforeCloseFN(QWidget* parent)
    : TParamPage(PageClass::TfmBeforeCloseFN, parent) {}

}  // namespace Enrolla
