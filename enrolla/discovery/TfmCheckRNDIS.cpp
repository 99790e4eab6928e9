/*
 * A connection-check page built on TCheckLANPage for the RNDIS page class.
 */
#include "TfmCheckRNDIS.h"

namespace Enrolla {

// Adds nothing to TCheckLANPage beyond choosing this page class.
TfmCheckRNDIS::TfmCheckRNDIS(QWidget* parent) : TCheckLANPage(PageClass::TfmCheckRNDIS, parent) {}

}  // namespace Enrolla
