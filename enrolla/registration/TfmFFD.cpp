#include "TfmFFD.h"

namespace Enrolla {

TfmFFD::TfmFFD(QWidget* parent) : TParamPage(PageClass::TfmFFD, parent) {}

}  // namespace Enrolla
