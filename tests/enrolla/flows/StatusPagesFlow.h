#pragma once

#include "IsolatedProfile.h"
#include "TRegParams.h"
#include "TfmMain.h"
#include "WizardTestSupport.h"

#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The wizard's own pages of a flow on the embedded register of a clean profile, after a
// start page whose "Далее >" leads to the first of them; the error box is captured.
class PagesOnRegister {
 public:
  PagesOnRegister();
  ~PagesOnRegister();

  // Takes the debug storage back to its first phase: a register never registered.
  void resetStorage();
  // A registration of the register as a user would enter it.
  Enrolla::TRegParams registration() const;

  void open(const std::vector<Enrolla::PageFactory>& pages, bool x5 = false);
  Enrolla::TfmMain& window() { return *window_; }
  Enrolla::TParamPage& page() { return *Enrolla::Controller().CurrentPage; }
  Enrolla::PageClass current() { return page().GetPageClass(); }
  void clickNext();
  // Clicks a button of the page shown.
  void click(const char* name);
  // A widget of the page shown.
  template <class Widget>
  Widget& child(const char* name) {
    auto* widget = page().findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
  }
  // On a state check page: refreshes until the documents waiting have reached the OFD and
  // "Далее >" is enabled, for at most ten seconds; whether it is.
  bool waitForTheCheck();
  // What the register printed so far.
  QString tape() const;

  IsolatedProfile profile;
  ErrorMessages errors;

 private:
  QTemporaryDir programFolder_;
  std::unique_ptr<Enrolla::TfmMain> window_;
};

// A factory of the wizard's page of this class.
template <class Page>
Enrolla::PageFactory realPage() {
  return [] { return std::unique_ptr<Enrolla::TParamPage>(std::make_unique<Page>()); };
}
