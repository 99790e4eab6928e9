#include "TfmUserParams.h"

namespace Enrolla {

TfmUserParams::TfmUserParams(QWidget* parent) : TParamPage(PageClass::TfmUserParams, parent) {}

}  // namespace Enrolla
