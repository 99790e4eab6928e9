#include "TfmINN.h"

namespace Enrolla {

TfmINN::TfmINN(QWidget* parent) : TParamPage(PageClass::TfmINN, parent) {}

}  // namespace Enrolla
