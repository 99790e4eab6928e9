#include "TfmEnterSerial.h"

namespace Enrolla {

TfmEnterSerial::TfmEnterSerial(QWidget* parent) : TParamPage(PageClass::TfmEnterSerial, parent) {}

}  // namespace Enrolla
