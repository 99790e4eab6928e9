#pragma once

#include "MessageBoxes.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

// Answers the wizard's questions and file dialogs while it lives, noting what they asked
// and the information shown; the previous answers come back afterwards.
class MessageBoxAnswers {
 public:
  MessageBoxAnswers() {
    previousQuestion_ =
        MessageBoxes::setQuestionHook([this](QWidget*, const MessageBoxes::Question& question) {
          questions << question.text;
          if (expectedButtons) {
            EXPECT_EQ(question.buttons, *expectedButtons);
          }
          return yes;
        });
    previousFile_ = MessageBoxes::setFileHook(
        [this](QWidget*, const MessageBoxes::FileChoice& choice) -> std::optional<QString> {
          proposed << choice.fileName;
          return file;
        });
    previousInformation_ = MessageBoxes::setInformationHook(
        [this](QWidget*, const QString&, const QString& text) { informed << text; });
  }
  ~MessageBoxAnswers() {
    MessageBoxes::setQuestionHook(previousQuestion_);
    MessageBoxes::setFileHook(previousFile_);
    MessageBoxes::setInformationHook(previousInformation_);
  }
  MessageBoxAnswers(const MessageBoxAnswers&) = delete;
  MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;

  bool yes = true;
  std::optional<QString> file;
  // When set, every question must offer these buttons.
  std::optional<MessageBoxes::Buttons> expectedButtons;
  QStringList questions;
  QStringList proposed;
  QStringList informed;

 private:
  MessageBoxes::QuestionHook previousQuestion_;
  MessageBoxes::FileHook previousFile_;
  MessageBoxes::InformationHook previousInformation_;
};
