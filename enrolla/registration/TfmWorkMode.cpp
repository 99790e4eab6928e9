#include "TfmWorkMode.h"

namespace Enrolla {

TfmWorkMode::TfmWorkMode(QWidget* parent) : TParamPage(PageClass::TfmWorkMode, parent) {}

}  // namespace Enrolla
