#pragma once

#include "PageRegistry.h"

// A page named and captioned as the program's registry has it, the way the main window
// creates it; tests that build a page alone use it where the page's caption shows.
template <class Page>
class RegisteredPage : public Page {
 public:
  RegisteredPage() { nameAsRegistered(*this); }
};
