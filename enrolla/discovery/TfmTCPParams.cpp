#include "TfmTCPParams.h"

namespace Enrolla {

TfmTCPParams::TfmTCPParams(QWidget* parent) : TParamPage(PageClass::TfmTCPParams, parent) {}

}  // namespace Enrolla
