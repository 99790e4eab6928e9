#include "TfmSearchDevice.h"

namespace Enrolla {

TfmSearchDevice::TfmSearchDevice(QWidget* parent)
    : TParamPage(PageClass::TfmSearchDevice, parent) {}

}  // namespace Enrolla
