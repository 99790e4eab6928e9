#include "TfmOFDExchangeState.h"

namespace Enrolla {

TfmOFDExchangeState::TfmOFDExchangeState(QWidget* parent)
    : TParamPage(PageClass::TfmOFDExchangeState, parent) {}

}  // namespace Enrolla
