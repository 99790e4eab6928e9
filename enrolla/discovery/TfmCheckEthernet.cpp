#include "TfmCheckEthernet.h"

namespace Enrolla {

TfmCheckEthernet::TfmCheckEthernet(QWidget* parent)
    : TParamPage(PageClass::TfmCheckEthernet, parent) {}

}  // namespace Enrolla
