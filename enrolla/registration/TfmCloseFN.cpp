#include "TfmCloseFN.h"

namespace Enrolla {

TfmCloseFN::TfmCloseFN(QWidget* parent) : TParamPage(PageClass::TfmCloseFN, parent) {}

}  // namespace Enrolla
