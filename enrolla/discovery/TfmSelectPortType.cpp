#include "TfmSelectPortType.h"

namespace Enrolla {

TfmSelectPortType::TfmSelectPortType(QWidget* parent)
    : TParamPage(PageClass::TfmSelectPortType, parent) {}

}  // namespace Enrolla
