#include "TfmWiFiParams.h"

namespace Enrolla {

TfmWiFiParams::TfmWiFiParams(QWidget* parent) : TParamPage(PageClass::TfmWiFiParams, parent) {}

}  // namespace Enrolla
