#include "TfmConnectDevice.h"

namespace Enrolla {

TfmConnectDevice::TfmConnectDevice(QWidget* parent)
    : TParamPage(PageClass::TfmConnectDevice, parent) {}

}  // namespace Enrolla
