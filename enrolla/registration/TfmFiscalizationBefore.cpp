#include "TfmFiscalizationBefore.h"

namespace Enrolla {

TfmFiscalizationBefore::TfmFiscalizationBefore(QWidget* parent)
    : TParamPage(PageClass::TfmFiscalizationBefore, parent) {}

}  // namespace Enrolla
