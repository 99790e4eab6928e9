/*
 * Harness for the wizard tests. WizardWindow's members are built in declaration order: the instant
 * search, the driver scope, the recorder preset by presetDriver, and the captured error box. Its
 * constructor body then calls open, which resets the global controller and builds, shows and
 * activates a TfmMain over the given page factories. Those factories make either the wizard's own
 * pages or ScriptedPage objects whose handlers count calls and run the test's callbacks. Tests
 * move the window with the click helpers and walkTo. The free functions script how the recording
 * driver answers reads.
 */
#include "WizardTestSupport.h"

#include "TController.h"
#include "TParamPages.h"
#include "WizardPages.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Enrolla;

ErrorMessages::ErrorMessages() {
  // The hook collects each message, and the hook it replaces is kept in previous_.
  previous_ =
      MessageBoxes::setErrorHook([this](QWidget*, const QString& message) { messages << message; });
}

// The replaced hook is restored, so nested ErrorMessages objects unwind in reverse order of
// construction.
ErrorMessages::~ErrorMessages() { MessageBoxes::setErrorHook(std::move(previous_)); }

// Titled apart from the wizard's own pages, so that a test sees which page it is on.
ScriptedPage::ScriptedPage(PageClass pageClass) : TParamPage(pageClass) {
  setWindowTitle(QStringLiteral("Страница ") + pageClassName(pageClass));
}

void ScriptedPage::FormShow() {
  ++shownCount;
  if (onShow) onShow();
}

// Without onNext, Next falls back to the base handler and follows the page graph. Prev, Home and
// CloseEvent never call the base; they only count and run their callback.
void ScriptedPage::Next() {
  if (onNext)
    onNext();
  else
    TParamPage::Next();
}

void ScriptedPage::Prev() {
  ++prevCount;
  if (onPrev) onPrev();
}

void ScriptedPage::Home() {
  ++homeCount;
  if (onHome) onHome();
}

void ScriptedPage::CloseEvent() {
  ++closeCount;
  if (onClose) onClose();
}

WizardWindow::WizardWindow(const std::vector<PageClass>& classes, Mode mode) {
  std::vector<PageFactory> pages;
  for (PageClass pageClass : classes)
    pages.push_back([this, pageClass] {
      auto page = std::make_unique<ScriptedPage>(pageClass);
      scripted_.push_back(page.get());
      return std::unique_ptr<TParamPage>(std::move(page));
    });
  open(pages, mode);
}

WizardWindow::WizardWindow(Mode mode) { open(wizardPages(), mode); }

WizardWindow::WizardWindow(const std::vector<PageFactory>& pages) { open(pages, Mode::Standard); }

// The window goes first, while the driver, the error hook and the program folder still exist.
WizardWindow::~WizardWindow() { window_.reset(); }

void WizardWindow::open(const std::vector<PageFactory>& pages, Mode mode) {
  if (mode == Mode::X5) {
    // An empty X5.ini in the temporary program folder, written before the window is built, is what
    // turns X5 mode on.
    QFile marker(QDir(programFolder_.path()).filePath(QStringLiteral("X5.ini")));
    marker.open(QIODevice::WriteOnly);
  }
  // A default TController replaces the previous test's state before the new window registers its
  // pages.
  Controller() = TController();
  window_ = std::make_unique<TfmMain>(pages, programFolder_.path());
  window_->show();
  // Focus is real only in the active window.
  window_->activateWindow();
  // Only a warning: a test still runs, though focus checks may then fail.
  if (!QTest::qWaitForWindowActive(window_.get())) qWarning("The wizard's window is not active");
}

QPushButton& WizardWindow::button(const char* name) {
  return *window_->findChild<QPushButton*>(QString::fromLatin1(name));
}

void WizardWindow::click(const char* name) { QTest::mouseClick(&button(name), Qt::LeftButton); }

void walkWizardTo(TfmMain& window, PageClass target, const QStringList& errors,
                  std::chrono::milliseconds searchTime) {
  auto* next = window.findChild<QPushButton*>(QStringLiteral("btnNext"));
  // The target is checked before each press, so a wizard already on it returns without pressing.
  // At most ten presses are made. A search page that finds nothing within searchTime ends the
  // walk, and the failure then reports the page it stayed on and the errors shown.
  for (int step = 0; step < 10; ++step) {
    TParamPage* page = Controller().CurrentPage;
    if (page->GetPageClass() == target) return;
    if (page->GetPageClass() == PageClass::TfmSearchDevice) {
      auto* found = page->findChild<QListWidget*>(QStringLiteral("lvDevices"));
      if (!QTest::qWaitFor([found] { return found->count() > 0; }, int(searchTime.count()))) break;
      found->setCurrentRow(0);
    }
    QTest::mouseClick(next, Qt::LeftButton);
  }
  ADD_FAILURE() << "the wizard did not reach " << pageClassName(target).toStdString()
                << ", it stays on "
                << pageClassName(Controller().CurrentPage->GetPageClass()).toStdString() << ": "
                << errors.join(u'\n').toStdString();
}

// Uses the default five-second search time. It passes the errors collected so far, so a failure
// lists them.
void WizardWindow::walkTo(PageClass target) { walkWizardTo(*window_, target, errors.messages); }

// Returns -1 while no page is current.
int WizardWindow::currentIndex() const { return currentPage() ? currentPage()->GetIndex() : -1; }

QString WizardWindow::topCaption() {
  return window_->findChild<QLabel*>(QStringLiteral("pnlTop"))->text();
}

RecordingDriver& presetDriver(RecordingDriver& recorder) {
  recorder.preset("DriverMajorVersion", 4)
      .preset("DriverMinorVersion", 13)
      .preset("DriverRelease", 0)
      .preset("DriverBuild", 594)
      .preset("ECRSoftDate", QDateTime(QDate(2024, 3, 1), QTime(0, 0)))
      // A closed shift, so that the state checks let a pass on.
      .preset("ECRMode", 4);
  // And a storage in the phase the chosen work needs: set up for a registration or a new
  // storage, in fiscal mode for the rest.
  recorder.on("FNGetStatus").does([](RecordingDriver& driver) {
    // The storage's phase follows the flags at each FNGetStatus call. A re-registration without a
    // new storage, with both flags false, gets 3; a registration, where FirstTime is true, gets 1.
    const TRegParams& p = Controller().RegParams;
    driver.preset("FNLifeState", p.FirstTime || p.NewFN ? 1 : 3);
  });
  return recorder;
}

void answerModelParam(RecordingDriver& recorder, const DriverValue& value) {
  recorder.on("ReadModelParamValue").sets("ModelParamValue", value);
}

void answerTables(RecordingDriver& recorder, std::map<std::pair<int, int>, DriverValue> fields) {
  recorder.on("ReadTable").does([fields](RecordingDriver& driver) {
    // TableNumber and FieldNumber must have been written as 32-bit integers, since std::get throws
    // otherwise.
    const auto table = std::get<std::int32_t>(driver.value("TableNumber"));
    const auto field = std::get<std::int32_t>(driver.value("FieldNumber"));
    const auto found = fields.find({table, field});
    // For example, with fields {{{18, 1}, 7}}, reading table 18 field 1 gives integer 7 and its
    // text from journalValueText. Field 2 gives an empty text and the integer 0.
    const DriverValue value = found == fields.end() ? DriverValue(QString()) : found->second;
    if (const auto* text = std::get_if<QString>(&value)) {
      driver.preset("ValueOfFieldString", *text);
      driver.preset("ValueOfFieldInteger", 0);
    } else {
      driver.preset("ValueOfFieldInteger", value);
      driver.preset("ValueOfFieldString", journalValueText(value));
    }
  });
}

void usualTableNumbers(RecordingDriver& recorder) {
  recorder.on("ReadModelParamValue").does([](RecordingDriver& driver) {
    // For example, ModelParamNumber 73 answers 19, and 74, not in the map, answers 0.
    const auto number = std::get<std::int32_t>(driver.value("ModelParamNumber"));
    const std::map<std::int32_t, std::int32_t> tables{{72, 18}, {73, 19}, {75, 24}};
    const auto found = tables.find(number);
    driver.preset("ModelParamValue", found == tables.end() ? 0 : found->second);
  });
}
