#include "TfmCheckStatus.h"

namespace Enrolla {

TfmCheckStatus::TfmCheckStatus(PageClass pageClass, QWidget* parent)
    : TParamPage(pageClass, parent) {}

}  // namespace Enrolla
