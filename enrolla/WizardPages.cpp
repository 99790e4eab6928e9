#include "WizardPages.h"

// One include per page class of wizard/PageClasses.def, written by the build from it.
#include "WizardPageHeaders.h"

namespace Enrolla {

std::vector<PageFactory> wizardPages() {
  return {
#define ENROLLA_PAGE(name, caption) \
  [] { return std::unique_ptr<TParamPage>(std::make_unique<name>()); },
#include "PageClasses.def"
#undef ENROLLA_PAGE
  };
}

}  // namespace Enrolla
