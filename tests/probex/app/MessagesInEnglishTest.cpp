/*
 * Drives pages of the main window into failing actions with English written as the profile's
 * interface language, and checks that every message box text they raise has no Cyrillic letter.
 * ShownMessages swaps in hooks on MessageBoxes for the length of one click, collects captions and
 * texts in its messages list, and puts the earlier hooks back when it goes out of scope. For each
 * action the test fills named line edits on a named page and clicks a named button. It then
 * requires at least one message, as proof that the action failed, and no message in Russian.
 */
#include "AppTestSupport.h"
#include "InterfaceLanguage.h"
#include "MessageBoxes.h"
#include "PageRegistry.h"
#include "RecordingDriverScope.h"
#include "ShownTexts.h"
#include "TPage.h"
#include "TfmMain.h"
#include "Translation.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// What the message boxes showed, answering every question with "Да" and every file
// dialog with a file that does not exist.
class ShownMessages {
 public:
  // Each set*Hook call hands back the hook it replaces. Keeping those in the private members lets
  // the destructor restore them.
  ShownMessages() {
    errorHook_ = MessageBoxes::setErrorHook(
        [this](QWidget*, const QString& message) { messages << message; });
    informationHook_ = MessageBoxes::setInformationHook(
        [this](QWidget*, const QString& caption, const QString& text) {
          messages << caption << text;
        });
    questionHook_ =
        MessageBoxes::setQuestionHook([this](QWidget*, const MessageBoxes::Question& question) {
          messages << question.caption << question.text;
          // Returning true lets the action go on past any confirmation to whatever refusal follows
          // it.
          return true;
        });
    fileHook_ = MessageBoxes::setFileHook([this](QWidget*, const MessageBoxes::FileChoice& choice) {
      messages << choice.caption << choice.filter;
      // The SD card case types no field, so its failure has to come from this path, which names a
      // folder that does not exist.
      return std::optional<QString>(QStringLiteral("/nonexistent/folder/file.bin"));
    });
  }
  // Moving the saved hooks back means only clicks made while this object lives are recorded. The
  // lambdas capture this, so they must not stay installed after it is gone.
  ~ShownMessages() {
    MessageBoxes::setErrorHook(std::move(errorHook_));
    MessageBoxes::setInformationHook(std::move(informationHook_));
    MessageBoxes::setQuestionHook(std::move(questionHook_));
    MessageBoxes::setFileHook(std::move(fileHook_));
  }

  // Texts are kept in the order shown. An error adds one entry; an information box, a question or
  // a file choice each adds two.
  QStringList messages;

 private:
  MessageBoxes::ErrorHook errorHook_;
  MessageBoxes::InformationHook informationHook_;
  MessageBoxes::QuestionHook questionHook_;
  MessageBoxes::FileHook fileHook_;
};

// One page action expected to be refused: the page's object name, the line edits to fill before
// the click, and the button to click.
struct FailingAction {
  const char* page;
  std::vector<std::pair<const char*, const char*>> fields;  // object name, text typed
  const char* button;
};

// Refusals made at every level below the pages (field checks, page checks, the shared
// helpers) reach the user in the interface's language.
TEST(MessagesInEnglish, FailingActionsExplainThemselvesInEnglish) {
  // Each typed value is not a number or is out of range for its field, e.g. a port of 70000 or a
  // repeat count of -1, so each click must end in a message.
  const FailingAction actions[] = {
      {"fmReceipt", {{"edtPrice", "abc"}}, "btnSale"},
      {"fmCashControl", {{"edtPort", "70000"}}, "btnOpenPort"},
      {"fmFNFiscalization", {{"edtINN", "123"}}, "btnFNBuildRegistrationReport"},
      {"fmTest", {{"edtRepCount", "-1"}}, "btnStart"},
      {"fmPrintCheckAttributeParams", {{"edtValue", "abc"}}, "btnWrite"},
      {"fmSDCard", {}, "btnLoadFirmware"},
  };
  // Declared before the main window, so it is destroyed after it, since locals die in reverse
  // order.
  RecordingDriverScope scope;
  TemporaryProfile profile;
  // The language is written to the profile's locale file before TfmMain is built from that
  // profile.
  InterfaceLanguage::write(profile.paths().localeIniPath(), InterfaceLanguage::English);
  TfmMain main(probexPages(), profile.paths());
  // Runs on every exit from the test, a failed ASSERT included, so the Russian translation is back
  // in use for the tests that follow.
  const auto russianAgain = qScopeGuard(
      [&] { Translation::use(InterfaceLanguage::Russian, profile.paths().catalogueFolder()); });
  for (const FailingAction& action : actions) {
    SCOPED_TRACE(action.page);
    auto* page = main.findChild<TPage*>(QLatin1String(action.page));
    ASSERT_NE(page, nullptr);
    for (const auto& [name, text] : action.fields) {
      auto* field = page->findChild<QLineEdit*>(QLatin1String(name));
      ASSERT_NE(field, nullptr) << name;
      field->setText(QString::fromUtf8(text));
    }
    auto* button = page->findChild<QPushButton*>(QLatin1String(action.button));
    ASSERT_NE(button, nullptr) << action.button;
    // Made after the fields are filled, so only messages from the click count. It is destroyed at
    // the end of each iteration, which restores the hooks before the next page.
    ShownMessages shown;
    button->click();
    // An empty list would mean the input was accepted, and the language check below would then
    // pass with nothing checked.
    EXPECT_FALSE(shown.messages.isEmpty()) << "the action did not fail";
    for (const QString& message : shown.messages)
      EXPECT_FALSE(isRussian(message)) << message.toStdString();
  }
}

}  // namespace
