/*
 * Scripts a user's pass through the wizard. Widgets are found by their visible text or by the
 * label whose buddy they are, clicked with QTest, and failures are recorded through gtest. The
 * constructor replaces the message-box hooks: every question is answered yes, information texts
 * are collected, and file choices are answered from the fileAnswers queue. The destructor puts the
 * previous hooks back. Each connect method opens the window and walks to the work-type page, and
 * records the way it connected. secondControl later uses that way, along with the COM number,
 * state folder and TCP address, to reach the same register. Modal dialogs are handled through
 * withDialog's polling timer.
 */
#include "WizardPass.h"

#include "FeroxBaudrate.h"
#include "LinkFactory.h"
#include "PageClass.h"
#include "TCPDeviceSearch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Enrolla;
using namespace std::chrono_literals;

namespace {

// The search ends on a line found at the first rate within seconds; the rest is margin
// for a loaded machine.
constexpr auto SearchTime = 60s;
// This rate starts the emulator in addRegister and is also the baud rate that secondControl sets,
// so the two always agree.
constexpr int FactorySpeed = 115200;
constexpr int SysAdminPassword = 30;
// How long the status check waits for the register's OFD to take what waits.
constexpr int OfdWaitMs = 40000;

// Returns the first visible widget whose text matches exactly, or nullptr. Hidden widgets with the
// same text are skipped.
template <class Widget>
Widget* withText(const QWidget& root, const QString& text) {
  for (Widget* widget : root.findChildren<Widget*>())
    if (widget->text() == text && widget->isVisible()) return widget;
  return nullptr;
}

std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

WizardPass::WizardPass(Mode mode) : mode_(mode) {
  clock_.start();
  // Every question is answered true, and its text is appended to questions.
  previousQuestion_ = MessageBoxes::setQuestionHook([this](QWidget*, const auto& question) {
    questions << question.text;
    return true;
  });
  previousInformation_ = MessageBoxes::setInformationHook(
      [this](QWidget*, const QString&, const QString& text) { information << text; });
  // Each proposed file name is recorded. The front of fileAnswers is returned and removed from the
  // queue; when the queue is empty, the hook returns no path.
  previousFile_ =
      MessageBoxes::setFileHook([this](QWidget*, const auto& choice) -> std::optional<QString> {
        proposedFiles << choice.fileName;
        if (fileAnswers.empty()) return std::nullopt;
        const QString path = fileAnswers.front();
        fileAnswers.pop_front();
        return path;
      });
}

WizardPass::~WizardPass() {
  // The hooks saved in the constructor are moved back, so the hooks in place before this pass are
  // active again after it.
  MessageBoxes::setQuestionHook(std::move(previousQuestion_));
  MessageBoxes::setInformationHook(std::move(previousInformation_));
  MessageBoxes::setFileHook(std::move(previousFile_));
}

DaemonProcess& WizardPass::addRegister(int comNumber, quint16 announcePort,
                                       const QByteArray& registerIni) {
  // The COM number, state folder and TCP endpoint are kept for secondControl and tape.
  DaemonProcess& daemon = wizard_.addRegister(comNumber, FactorySpeed, announcePort, registerIni);
  comNumber_ = comNumber;
  stateDir_ = wizard_.stateDir(comNumber);
  tcp_ = daemon.tcp();
  return daemon;
}

void WizardPass::connectOverLine(int comNumber) {
  pickFromSearch(QStringLiteral(", COM%1, ").arg(comNumber));
  comNumber_ = comNumber;
  way_ = Way::Line;
}

void WizardPass::connectToEmbeddedRegister() {
  pickFromSearch(QStringLiteral(", встроенная виртуальная ККТ, "));
  stateDir_ = wizard_.profile.stateDir();
  way_ = Way::Embedded;
}

// The ASSERTs return from this void function, leaving the wizard on whatever page it reached. The
// device list is polled for up to SearchTime for an item containing itemPart; row() is computed
// again after the wait because the list keeps filling.
void WizardPass::pickFromSearch(const QString& itemPart) {
  wizard_.open(mode_ == Mode::X5);
  ASSERT_TRUE(isOn(PageClass::TfmConnectDevice));
  next();
  ASSERT_TRUE(isOn(PageClass::TfmSelectPortType));
  chooseItem(QStringLiteral("COM-порт"));
  next();
  ASSERT_TRUE(isOn(PageClass::TfmSearchDevice));
  auto& found = *page().findChild<QListWidget*>(QStringLiteral("lvDevices"));
  const auto row = [&] {
    for (int index = 0; index < found.count(); ++index)
      if (found.item(index)->text().contains(itemPart)) return index;
    return -1;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return row() >= 0; },
                              int(std::chrono::milliseconds(SearchTime).count())))
      << "the search did not find \"" << utf8(itemPart) << '"';
  found.setCurrentRow(row());
  next();
  ASSERT_TRUE(isOn(PageClass::TfmSelectWorkType));
}

void WizardPass::connectOverNetwork(quint16 listenPort) {
  // The listen port is swapped only while the TCP page comes up. It is restored before the ASSERT
  // that follows, so a failed check does not leave it changed. The register chosen is the first
  // one that announced itself, clicked at the centre of its row.
  const quint16 previous = TTCPDeviceSearch::ListenPort();
  TTCPDeviceSearch::SetListenPort(listenPort);
  wizard_.open(mode_ == Mode::X5);
  ASSERT_TRUE(isOn(PageClass::TfmConnectDevice));
  next();
  ASSERT_TRUE(isOn(PageClass::TfmSelectPortType));
  chooseItem(QStringLiteral("TCP (Ethernet, WiFi, RNDIS)"));
  next();
  TTCPDeviceSearch::SetListenPort(previous);
  ASSERT_TRUE(isOn(PageClass::TfmTCPParams));
  auto& heard = *page().findChild<QTreeWidget*>(QStringLiteral("ListView"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return heard.topLevelItemCount() > 0; }, 5000))
      << "no register announced itself";
  QTest::mouseClick(heard.viewport(), Qt::LeftButton, {},
                    heard.visualItemRect(heard.topLevelItem(0)).center());
  press(QStringLiteral("Проверить связь c ККТ"));
  way_ = Way::Network;
  next();
  ASSERT_TRUE(isOn(PageClass::TfmSelectWorkType));
}

// Every 20 ms the timer looks for an active modal QDialog. The first dialog it finds receives
// action exactly once, and then the timer stops. If open returns without any modal dialog having
// appeared, the result is false. The poll timer and the flag live on this stack frame until open
// returns.
bool WizardPass::withDialog(const std::function<void()>& open,
                            const std::function<void(QDialog&)>& action) {
  // The dialog runs its own event loop inside open: the timer is what acts in it.
  bool answered = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || answered) return;
    answered = true;
    poll.stop();
    action(*dialog);
  });
  poll.start(20);
  open();
  return answered;
}

// The settings dialog is opened from the gear button and the tab is chosen by its caption. Without
// that tab the dialog is rejected, acted stays false, and the EXPECT below fails. The state is
// read before action runs, and beforeClosingSettings sees the dialog just before OK is clicked.
void WizardPass::onVirtualRegisterPage(const std::function<void(QWidget& page)>& action) {
  bool acted = false;
  const auto clickGear = [this] {
    QTest::mouseClick(window().findChild<QPushButton*>(QStringLiteral("btnMenu")), Qt::LeftButton);
  };
  withDialog(clickGear, [&](QDialog& dialog) {
    auto* tabs = dialog.findChild<QTabWidget*>();
    for (int index = 0; tabs && index < tabs->count(); ++index)
      if (tabs->tabText(index) == QStringLiteral("Виртуальная ККТ")) tabs->setCurrentIndex(index);
    if (!tabs || tabs->tabText(tabs->currentIndex()) != QStringLiteral("Виртуальная ККТ")) {
      dialog.reject();
      return;
    }
    QWidget& registerPage = *tabs->currentWidget();
    if (auto* read = withText<QPushButton>(registerPage, QStringLiteral("Прочитать состояние")))
      read->click();
    action(registerPage);
    acted = true;
    if (beforeClosingSettings) beforeClosingSettings(dialog);
    withText<QPushButton>(dialog, QStringLiteral("OK"))->click();
  });
  EXPECT_TRUE(acted) << "the settings dialog did not open on its virtual register page: "
                     << utf8(errors().join(u'\n'));
}

void WizardPass::resetStorage() {
  onVirtualRegisterPage([](QWidget& registerPage) {
    withText<QPushButton>(registerPage, QStringLiteral("Сбросить ФН (новый, не зарегистрирован)"))
        ->click();
  });
}

void WizardPass::installStorage(const QString& serial) {
  onVirtualRegisterPage([&serial](QWidget& registerPage) {
    // The serial goes into the line edit that is the buddy of the "Номер нового ФН:" label.
    for (QLabel* label : registerPage.findChildren<QLabel*>())
      if (label->text() == QStringLiteral("Номер нового ФН:"))
        qobject_cast<QLineEdit*>(label->buddy())->setText(serial);
    withText<QPushButton>(registerPage, QStringLiteral("Установить новый ФН"))->click();
  });
}

TParamPage& WizardPass::page() const { return *Controller().CurrentPage; }

PageClass WizardPass::pageClass() const { return page().GetPageClass(); }

QString WizardPass::pageName() const { return pageClassName(pageClass()); }

QString WizardPass::caption() {
  return window().findChild<QLabel*>(QStringLiteral("pnlTop"))->text();
}

// Adds a non-fatal failure that includes the collected errors and returns false, so callers can
// decide whether to stop.
bool WizardPass::isOn(PageClass expected) const {
  if (pageClass() == expected) return true;
  ADD_FAILURE() << "the wizard shows " << utf8(pageName()) << " instead of "
                << utf8(pageClassName(expected)) << "; it said: " << utf8(errors().join(u'\n'));
  return false;
}

template <class Widget>
Widget& WizardPass::labelled(const QString& label) const {
  for (QLabel* caption : page().findChildren<QLabel*>())
    if (caption->text() == label)
      if (auto* field = qobject_cast<Widget*>(caption->buddy())) return *field;
  throw std::runtime_error("no field labelled " + utf8(label) + " on " + utf8(pageName()));
}

void WizardPass::chooseItem(const QString& item) {
  // Uses the first QListWidget on the page with an exact match, and throws when the page has no
  // list or no such item.
  auto* list = page().findChild<QListWidget*>();
  const QList<QListWidgetItem*> found =
      list ? list->findItems(item, Qt::MatchExactly) : QList<QListWidgetItem*>{};
  if (found.isEmpty())
    throw std::runtime_error("no item " + utf8(item) + " on " + utf8(pageName()));
  list->setCurrentItem(found.front());
}

void WizardPass::chooseWorkType(const QString& item) {
  ASSERT_TRUE(isOn(PageClass::TfmSelectWorkType));
  chooseItem(item);
  next();
}

void WizardPass::type(const QString& label, const QString& text) {
  // selectAll followed by insert replaces the text the way typing would. insert keeps the result
  // only if the edit's validator accepts it, which the EXPECT then checks.
  auto& edit = labelled<QLineEdit>(label);
  edit.setFocus();
  edit.selectAll();
  edit.insert(text);
  EXPECT_EQ(edit.text(), text) << "the field " << utf8(label) << " did not take it";
}

void WizardPass::choose(const QString& label, const QString& item) {
  auto& combo = labelled<QComboBox>(label);
  const int index = combo.findText(item);
  if (index < 0) throw std::runtime_error("no item " + utf8(item) + " in " + utf8(label));
  combo.setCurrentIndex(index);
}

void WizardPass::tick(const QString& caption, bool checked) {
  auto* box = withText<QCheckBox>(page(), caption);
  if (!box) throw std::runtime_error("no box " + utf8(caption) + " on " + utf8(pageName()));
  // The box is clicked only when its state differs from the one asked for, so it toggles through
  // its normal click signals.
  if (box->isChecked() != checked) box->click();
}

void WizardPass::press(const QString& caption) {
  // The page is searched first, then the whole window. A disabled button is still clicked after
  // its failure is recorded.
  auto* button = withText<QAbstractButton>(page(), caption);
  if (!button) button = withText<QAbstractButton>(window(), caption);
  if (!button) throw std::runtime_error("no button " + utf8(caption) + " on " + utf8(pageName()));
  EXPECT_TRUE(button->isEnabled()) << utf8(caption) << " is disabled on " << utf8(pageName());
  QTest::mouseClick(button, Qt::LeftButton);
}

void WizardPass::next() {
  // The hook receives the page being left before the click changes it.
  if (beforeLeaving) beforeLeaving(pageName());
  wizard_.clickNext();
}

void WizardPass::back() {
  QTest::mouseClick(window().findChild<QPushButton*>(QStringLiteral("btnPrev")), Qt::LeftButton);
}

bool WizardPass::nextEnabled() {
  return window().findChild<QPushButton*>(QStringLiteral("btnNext"))->isEnabled();
}

void WizardPass::passStatusCheck() {
  const QString refresh = QStringLiteral("Обновить состояние");
  // Each poll clicks "Обновить состояние" when that button is enabled, waits 250 ms, and checks
  // "Далее >" again, for up to OfdWaitMs (40 s). The status text is then compared exactly,
  // including its CR LF.
  const bool ready = QTest::qWaitFor(
      [&] {
        if (nextEnabled()) return true;
        auto* button = withText<QPushButton>(page(), refresh);
        if (button && button->isEnabled()) QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(250);
        return nextEnabled();
      },
      OfdWaitMs);
  ASSERT_TRUE(ready) << "the status check did not let the pass go on: "
                     << utf8(shown("lblOFDStatus")) << utf8(errors().join(u'\n'));
  EXPECT_EQ(
      shown("lblOFDStatus"),
      QStringLiteral("Смена закрыта. Все сообщения отправлены в ОФД.\r\nНажмите \"Далее\" для "
                     "продолжения"));
  next();
}

QString WizardPass::shown(const char* objectName) const {
  // The widget is tried as a label, a plain memo, a rich memo and a line edit, in that order. An
  // unknown type throws, and so does a missing widget.
  auto* widget = page().findChild<QWidget*>(QString::fromLatin1(objectName));
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) return memo->toPlainText();
  if (auto* memo = qobject_cast<QTextEdit*>(widget)) return memo->toPlainText();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  throw std::runtime_error(std::string("no text ") + objectName + " on " + utf8(pageName()));
}

QStringList WizardPass::memoLines() const {
  QString text;
  // The plain memo is preferred over a rich one. Splitting on LF leaves a CR at the end of each
  // line when the text uses CR LF; printedAndCut trims lines before comparing.
  if (auto* memo = page().findChild<QPlainTextEdit*>())
    text = memo->toPlainText();
  else if (auto* rich = page().findChild<QTextEdit*>())
    text = rich->toPlainText();
  else
    throw std::runtime_error("no memo on " + utf8(pageName()));
  return text.split(u'\n');
}

QString WizardPass::tape() const {
  QFile file(QDir(stateDir_).filePath(QStringLiteral("receipt-tape.txt")));
  // Returns an empty string when the tape file cannot be opened.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

std::unique_ptr<TFerox> WizardPass::secondControl() const {
  // Builds a new control on each call, set up for the way the pass connected, with the password
  // set. The caller owns the control and disconnects it.
  auto control = std::make_unique<TFerox>();
  switch (way_) {
    case Way::Network:
      control->setConnectionType(connection::Tcp);
      control->setUseIPAddress(true);
      control->setIPAddress(tcp_->host);
      control->setTCPPort(tcp_->port);
      break;
    case Way::Line:
      control->setConnectionType(connection::Serial);
      control->setComNumber(comNumber_);
      control->setBaudRate(TFeroxBaudrate::BaudrateToCode(FactorySpeed));
      break;
    case Way::Embedded:
      control->setConnectionType(connection::Embedded);
      break;
  }
  control->setPassword(SysAdminPassword);
  return control;
}
