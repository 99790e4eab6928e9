/*
 * A connection-check page built on TCheckLANPage for the Ethernet page class.
 */
#include "TfmCheckEthernet.h"

namespace Enrolla {

// Adds nothing to TCheckLANPage beyond choosing this page class.
TfmCheckEthernet::TfmCheckEthernet(QWidget* parent)
    : TCheckLANPage(PageClass::TfmCheckEthernet, parent) {}

}  // namespace Enrolla
