#include "TfmSelectNetType.h"

namespace Enrolla {

TfmSelectNetType::TfmSelectNetType(QWidget* parent)
    : TParamPage(PageClass::TfmSelectNetType, parent) {}

}  // namespace Enrolla
