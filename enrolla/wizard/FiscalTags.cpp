/*
 * Sends one tag to the fiscal storage through the driver's FNSendTag under WizardPolicy, wrapping
 * the value as text or as a byte.
 */
#include "FiscalTags.h"

#include "TagHelpers.h"
#include "WizardDriver.h"

namespace Enrolla {

void SendTagStr(std::int32_t tag, const QString& text) {
  putTag(Driver(), WizardPolicy, &TFerox::FNSendTag, tag, TagString{text});
}

void SendTagByte(std::int32_t tag, std::int32_t value) {
  putTag(Driver(), WizardPolicy, &TFerox::FNSendTag, tag, TagByte{value});
}

}  // namespace Enrolla
