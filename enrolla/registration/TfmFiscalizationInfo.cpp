#include "TfmFiscalizationInfo.h"

namespace Enrolla {

TfmFiscalizationInfo::TfmFiscalizationInfo(QWidget* parent)
    : TParamPage(PageClass::TfmFiscalizationInfo, parent) {}

}  // namespace Enrolla
