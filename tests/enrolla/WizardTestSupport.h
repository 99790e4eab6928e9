#pragma once

#include "EnrollaDriverScope.h"
#include "InstantSearch.h"
#include "MessageBoxes.h"
#include "TController.h"
#include "TParamPage.h"
#include "TfmMain.h"

#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Collects what the wizard's error box would show, instead of a modal box.
class ErrorMessages {
 public:
  ErrorMessages();
  ~ErrorMessages();

  QStringList messages;

 private:
  MessageBoxes::ErrorHook previous_;
};

// Presses "Далее >" of the window until the page of this class is shown, choosing the
// first register the serial search finds (waiting for it up to searchTime); fails the test
// when the wizard does not get there, with the errors it showed.
void walkWizardTo(Enrolla::TfmMain& window, Enrolla::PageClass target, const QStringList& errors,
                  std::chrono::milliseconds searchTime = std::chrono::seconds(5));

// The recording driver made to report a current driver and firmware version, and a
// closed shift.
RecordingDriver& presetDriver(RecordingDriver& recorder);

// A page whose operations do what the test says, counting how often it is shown. With
// no Next of its own it moves on along the page graph as every page does.
class ScriptedPage : public Enrolla::TParamPage {
 public:
  explicit ScriptedPage(Enrolla::PageClass pageClass);

  void FormShow() override;
  void Next() override;
  void Prev() override;
  void Home() override;
  void CloseEvent() override;

  std::function<void()> onShow, onNext, onPrev, onHome, onClose;
  int shownCount = 0;
  int prevCount = 0;
  int homeCount = 0;
  int closeCount = 0;
};

// The main window over a given page list, shown, on a recording driver and a fresh
// controller, with its error box captured.
class WizardWindow {
 public:
  // Whether the program folder holds the file that switches X5 mode on.
  enum class Mode { Standard, X5 };

  // Pages of these classes, in this order, each a ScriptedPage.
  explicit WizardWindow(const std::vector<Enrolla::PageClass>& classes, Mode mode = Mode::Standard);
  // The wizard's own pages.
  explicit WizardWindow(Mode mode = Mode::Standard);
  // The pages these make, in this order.
  explicit WizardWindow(const std::vector<Enrolla::PageFactory>& pages);
  ~WizardWindow();

  Enrolla::TfmMain& window() { return *window_; }
  ScriptedPage& page(int index) { return *scripted_.at(std::size_t(index)); }
  QPushButton& button(const char* name);
  void clickNext() { click("btnNext"); }
  void clickPrev() { click("btnPrev"); }
  void clickHome() { click("btnHome"); }
  void click(const char* name);
  void destroyWindow() { window_.reset(); }
  // Presses "Далее >" until the page of this class is shown, choosing the register the
  // serial search found on the way; fails the test when the wizard does not get there.
  void walkTo(Enrolla::PageClass target);

  // The page shown now and its position in the list.
  Enrolla::TParamPage* currentPage() const { return Enrolla::Controller().CurrentPage; }
  // A widget of the page shown now, by its object name; throws when there is none, so a
  // test fails on the name instead of crashing.
  template <class Widget>
  Widget& child(const char* name) const {
    auto* widget = currentPage()->findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
  }
  int currentIndex() const;
  QString topCaption();

  InstantSearch search;
  EnrollaDriverScope driver;
  // Answers as the control does: its version is the one the wizard needs, the register's
  // firmware is recent.
  RecordingDriver& recorder = presetDriver(driver.recorder());
  ErrorMessages errors;

 private:
  void open(const std::vector<Enrolla::PageFactory>& pages, Mode mode);

  QTemporaryDir programFolder_;
  std::vector<ScriptedPage*> scripted_;
  std::unique_ptr<Enrolla::TfmMain> window_;
};

// Makes the recording driver answer ReadModelParamValue with this value for every
// parameter number.
void answerModelParam(RecordingDriver& recorder, const DriverValue& value);

// Makes the recording driver answer ReadTable with the value of the (table, field) asked
// for, in ValueOfFieldString and ValueOfFieldInteger (a text reads as 0, a number as its
// decimal text); any other field reads as an empty text.
void answerTables(RecordingDriver& recorder, std::map<std::pair<int, int>, DriverValue> fields);

// Makes the recording driver answer the model parameters that place tables 18, 19 and 24
// (72, 73, 75) with those numbers, and any other parameter with 0.
void usualTableNumbers(RecordingDriver& recorder);
