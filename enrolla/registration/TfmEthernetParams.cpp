#include "TfmEthernetParams.h"

namespace Enrolla {

TfmEthernetParams::TfmEthernetParams(QWidget* parent)
    : TParamPage(PageClass::TfmEthernetParams, parent) {}

}  // namespace Enrolla
