#include "TfmFinalMessage.h"

namespace Enrolla {

TfmFinalMessage::TfmFinalMessage(QWidget* parent)
    : TParamPage(PageClass::TfmFinalMessage, parent) {}

}  // namespace Enrolla
