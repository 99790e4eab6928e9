/*
 * Drives the settings dialog's virtual register page by widgets found through their label text or
 * caption. Each action is checked through a separate FeroxControl, driver, built on the same
 * LinkFactory and temporary state folder, so both see one register. MessageBoxes hooks replace
 * real message boxes: questions are recorded and answered from answerYes, and information and
 * error texts are recorded. The dialog gets a RegisterAccess made of that factory and a callback
 * that counts releases. The last test uses a scripted register to show that a link to a real
 * register offers no actions.
 */
#include "ControlTestSupport.h"
#include "LinkFactory.h"
#include "MessageBoxes.h"
#include "ResultCodes.h"
#include "SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

// The settings dialog's page for the virtual register, driven by its widgets as a user
// finds them (by their labels and captions), each action checked afterwards with a
// control of its own on the same embedded register.
namespace {

template <class Widget>
Widget* byLabel(QWidget* root, const QString& label) {
  // Only a label with exactly this text whose buddy is of the requested type matches, and labels
  // with other buddy types are skipped.
  for (QLabel* caption : root->findChildren<QLabel*>())
    if (caption->text() == label)
      if (auto* field = qobject_cast<Widget*>(caption->buddy())) return field;
  throw std::logic_error("no field labelled " + label.toStdString());
}

template <class Widget>
Widget* byText(QWidget* root, const QString& text) {
  // Returns the first widget of this type whose text matches exactly.
  for (Widget* widget : root->findChildren<Widget*>())
    if (widget->text() == text) return widget;
  throw std::logic_error("no widget reading " + text.toStdString());
}

class VirtualRegisterPage : public ::testing::Test {
 protected:
  VirtualRegisterPage() {
    properties.setConnectionType(connection::Embedded);
    properties.setPassword(30);
    // Tests set answerYes before a click to accept or decline the question.
    MessageBoxes::setQuestionHook([this](QWidget*, const MessageBoxes::Question& question) {
      questions << question.text;
      return answerYes;
    });
    MessageBoxes::setInformationHook(
        [this](QWidget*, const QString&, const QString& text) { told << text; });
    MessageBoxes::setErrorHook([this](QWidget*, const QString& text) { errors << text; });
  }
  // Empty functions restore the default boxes for whatever runs next.
  ~VirtualRegisterPage() override {
    MessageBoxes::setQuestionHook({});
    MessageBoxes::setInformationHook({});
    MessageBoxes::setErrorHook({});
  }

  // Opens the dialog on its page for the virtual register.
  std::unique_ptr<FeroxSettingsDialog> openPage() {
    // The page opens its own link through factory. The callback counts releases, and the first
    // test expects at least one before the page opens its link.
    auto dialog = std::make_unique<FeroxSettingsDialog>(
        properties, ServiceSettings{},
        FeroxSettingsDialog::RegisterAccess{factory, [this] { ++releases; }});
    auto* pages = dialog->findChild<QTabWidget*>();
    // If no tab has this title, the dialog stays on its first page.
    for (int index = 0; index < pages->count(); ++index)
      if (pages->tabText(index) == "Виртуальная ККТ") pages->setCurrentIndex(index);
    return dialog;
  }
  void click(QWidget* dialog, const QString& caption) {
    byText<QPushButton>(dialog, caption)->click();
  }
  QString shown(QWidget* dialog, const QString& label) {
    return byLabel<QLineEdit>(dialog, label)->text();
  }

  // The driver's view of the register.
  std::int32_t call(const char* method) { return driver.callMethod(method); }
  // get and text read what the previous driver call left, so each reader below calls a method
  // first.
  int get(const char* property) { return valueToInt(driver.getProperty(property)); }
  QString text(const char* property) { return valueToString(driver.getProperty(property)); }
  int lifeState() {
    EXPECT_EQ(call("FNGetStatus"), 0);
    return get("FNLifeState");
  }
  QString storageSerial() {
    EXPECT_EQ(call("FNGetStatus"), 0);
    return text("SerialNumber");
  }
  int waitingForOfd() {
    EXPECT_EQ(call("FNGetUnconfirmedDocCount"), 0);
    return get("DocumentCount");
  }
  // Combines the register's Date and Time and returns its offset from the computer's clock in
  // seconds, positive when the register is ahead. Checks allow 5 seconds of slack.
  qint64 clockOffset() {
    EXPECT_EQ(call("GetECRStatus"), 0);
    const QDateTime clock(valueToDateTime(driver.getProperty("Date")).date(),
                          valueToDateTime(driver.getProperty("Time")).time());
    return QDateTime::currentDateTime().secsTo(clock);
  }

  CleanProfile profile;
  QTemporaryDir state;
  // Declared after state, so the folder exists before the factory uses its path.
  LinkFactory factory = standardLinkFactory(state.path());
  FeroxControl driver{factory};
  PropertyBag properties;
  bool answerYes = true;
  int releases = 0;
  QStringList questions, told, errors;
};

TEST_F(VirtualRegisterPage, ShowsTheEmbeddedRegisterComingRegisteredForDemonstration) {
  const auto dialog = openPage();
  // A fresh embedded register starts in phase 3.
  EXPECT_EQ(shown(dialog.get(), "Фаза ФН:"), "3 — фискальный режим");
  EXPECT_EQ(shown(dialog.get(), "Номер ФН:"), storageSerial());
  EXPECT_EQ(shown(dialog.get(), "Ждут отправки в ОФД:").toInt(), waitingForOfd());
  EXPECT_GE(releases, 1) << "the control's own link goes before the page opens one";
  EXPECT_TRUE(byText<QPushButton>(dialog.get(), "Установить новый ФН")->isEnabled());
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(VirtualRegisterPage, ResettingTheStorageAsksFirstAndLeavesANewUnregisteredOne) {
  const auto dialog = openPage();
  const QString serial = storageSerial();
  // The first click is declined: exactly one question, which names the serial, and the phase stays
  // at 3.
  answerYes = false;
  click(dialog.get(), "Сбросить ФН (новый, не зарегистрирован)");
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].contains(serial));
  EXPECT_EQ(lifeState(), 3) << "declined: nothing is reset";

  answerYes = true;
  click(dialog.get(), "Сбросить ФН (новый, не зарегистрирован)");
  // A reset keeps the serial but sets the phase to 1 and the document number to 0.
  EXPECT_EQ(lifeState(), 1);
  EXPECT_EQ(get("DocumentNumber"), 0);
  EXPECT_EQ(storageSerial(), serial);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains("сброшен")) << told[0].toStdString();
  EXPECT_EQ(shown(dialog.get(), "Фаза ФН:"), "1 — настройка") << "the page reads the result back";
}

TEST_F(VirtualRegisterPage, AReplacementStorageIsInstalledWithTheNumberShown) {
  const auto dialog = openPage();
  const QString previous = storageSerial();
  QLineEdit* number = byLabel<QLineEdit>(dialog.get(), "Номер нового ФН:");
  // A five-digit number is refused with an error before any question. The 16-digit one is
  // installed after confirmation.
  number->setText("12345");
  click(dialog.get(), "Установить новый ФН");
  EXPECT_TRUE(questions.isEmpty()) << "a malformed number is refused before anything is asked";
  ASSERT_EQ(errors.size(), 1);

  number->setText("9990000000007777");
  click(dialog.get(), "Установить новый ФН");
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].contains(previous));
  EXPECT_EQ(storageSerial(), u"9990000000007777");
  EXPECT_EQ(lifeState(), 1);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains("9990000000007777") && told[0].contains("перерегистрация"))
      << told[0].toStdString();
  EXPECT_EQ(shown(dialog.get(), "Номер ФН:"), "9990000000007777");

  // Installing the same number again gives a second error and leaves the storage as it is.
  click(dialog.get(), "Установить новый ФН");
  ASSERT_EQ(errors.size(), 2);
  EXPECT_TRUE(errors[1].contains("уже был установлен")) << errors[1].toStdString();
  EXPECT_EQ(storageSerial(), u"9990000000007777");

  number->clear();
  // With the field empty, the page makes up a 16-character serial and shows it.
  click(dialog.get(), "Установить новый ФН");
  const QString madeUp = storageSerial();
  EXPECT_NE(madeUp, u"9990000000007777");
  EXPECT_EQ(madeUp.size(), 16);
  EXPECT_EQ(shown(dialog.get(), "Номер ФН:"), madeUp);
}

// The model is chosen from the list, which says what each has; the register answers as
// that model at once, and the page shows it on reading the register again.
TEST_F(VirtualRegisterPage, TheModelIsChosenFromTheListOfWhatEachHas) {
  const auto dialog = openPage();
  QComboBox* model = byLabel<QComboBox>(dialog.get(), "Модель ККТ:");
  EXPECT_TRUE(model->currentText().startsWith("ВКР-80Ф: ")) << model->currentText().toStdString();
  // Models are found by their item data key, not by their visible text.
  const int fiscalMemory = model->findData("fiscalmemory");
  ASSERT_GE(fiscalMemory, 0);
  EXPECT_TRUE(model->itemText(fiscalMemory).contains("налоговый инспектор"));
  EXPECT_TRUE(model->itemText(model->findData("kiosk")).contains("презентер"));
  model->setCurrentIndex(fiscalMemory);
  click(dialog.get(), "Сменить модель");
  ASSERT_EQ(told.size(), 1) << errors.join('\n').toStdString();
  EXPECT_TRUE(told[0].contains("ВКР-80К")) << told[0].toStdString();
  // The driver sees the new model immediately, without reconnecting.
  EXPECT_EQ(call("GetDeviceMetrics"), 0);
  EXPECT_EQ(get("UModel"), 47);
  EXPECT_EQ(model->currentData().toString(), "fiscalmemory") << "the page read it back";
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(VirtualRegisterPage, AnOfdOutageKeepsDocumentsWaitingUntilItEnds) {
  const auto dialog = openPage();
  // With the outage on, the report built next has to wait for the OFD.
  byText<QCheckBox>(dialog.get(), "Нет связи с ОФД")->setChecked(true);
  click(dialog.get(), "Применить настройки ОФД");
  ASSERT_EQ(call("FNBuildCalculationStateReport"), 0);
  const int waiting = waitingForOfd();
  EXPECT_GE(waiting, 1);

  byText<QCheckBox>(dialog.get(), "Нет связи с ОФД")->setChecked(false);
  byLabel<QSpinBox>(dialog.get(), "Задержка ответа ОФД:")->setValue(0);
  click(dialog.get(), "Применить настройки ОФД");
  // Turning the outage off with zero delay drains the queue at once.
  EXPECT_EQ(waitingForOfd(), 0) << "with no delay the OFD answers at once";
  EXPECT_EQ(shown(dialog.get(), "Ждут отправки в ОФД:"), "0");
  // One information message is expected for each apply.
  EXPECT_EQ(told.size(), 2);
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(VirtualRegisterPage, TheClockMovesButNeverBeforeTheLastDocument) {
  const auto dialog = openPage();
  QSpinBox* offset = byLabel<QSpinBox>(dialog.get(), "Сдвиг от часов компьютера:");
  // An hour back would put the clock before the registration just made, so it is refused and the
  // offset stays near 0. Two hours ahead is accepted.
  offset->setValue(-3600);
  click(dialog.get(), "Перевести часы ККТ");
  ASSERT_EQ(errors.size(), 1) << "the demonstration registration was made a moment ago";
  EXPECT_TRUE(errors[0].contains("раньше последнего документа")) << errors[0].toStdString();
  EXPECT_LE(std::abs(clockOffset()), 5);

  offset->setValue(7200);
  click(dialog.get(), "Перевести часы ККТ");
  EXPECT_LE(std::abs(clockOffset() - 7200), 5);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains("спешат на 7200 сек.")) << told[0].toStdString();
  EXPECT_TRUE(shown(dialog.get(), "Часы ККТ:").contains("спешат"));
}

TEST_F(VirtualRegisterPage, ALineWithARealRegisterGetsNoActions) {
  auto scripted = std::make_shared<ScriptedRegister>();
  // The scripted register answers NotSupported to the service command the page sends when reading
  // state.
  scripted->answer(result::NotSupported);
  properties.setConnectionType(connection::Tcp);
  // No release callback is given here.
  FeroxSettingsDialog dialog(properties, ServiceSettings{},
                             FeroxSettingsDialog::RegisterAccess{fakeLinkFactory(scripted), {}});
  EXPECT_FALSE(byText<QPushButton>(&dialog, "Сбросить ФН (новый, не зарегистрирован)")->isEnabled())
      << "nothing is offered before the line is read";
  click(&dialog, "Прочитать состояние");
  EXPECT_TRUE(shown(&dialog, "Связь:").contains("не виртуальная ККТ"))
      << shown(&dialog, "Связь:").toStdString();
  for (const char* action : {"Сбросить ФН (новый, не зарегистрирован)", "Установить новый ФН",
                             "Применить настройки ОФД", "Перевести часы ККТ"})
    EXPECT_FALSE(byText<QPushButton>(&dialog, action)->isEnabled()) << action;
  // Reading the state sends exactly one frame, and the disabled actions send nothing.
  ASSERT_EQ(scripted->frames.size(), 1u) << "one service command asked, nothing else sent";
}

}  // namespace
