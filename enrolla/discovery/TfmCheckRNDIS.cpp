#include "TfmCheckRNDIS.h"

namespace Enrolla {

TfmCheckRNDIS::TfmCheckRNDIS(QWidget* parent) : TParamPage(PageClass::TfmCheckRNDIS, parent) {}

}  // namespace Enrolla
