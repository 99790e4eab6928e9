/*
 * Shared pieces for the device-level page tests: a hook that answers question boxes, widget
 * lookups by object name that throw when the name is absent, and a fixture that puts a recording
 * driver behind Driver() and collects error boxes, questions and file choices for each test.
 */
#pragma once

#include "MessageBoxes.h"
#include "RecordingDriver.h"
#include "RecordingDriverScope.h"
#include "ShellTestSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

// Answers every question box with `answer` and keeps what was asked.
class Questions {
 public:
  // Installs the hook and keeps the one it replaced, which the destructor puts back, so nested
  // Questions objects unwind in reverse order.
  Questions() {
    previous_ = MessageBoxes::setQuestionHook(
        [this](QWidget*, const MessageBoxes::Question& question) {
          asked << question;
          return answer;
        });
  }
  ~Questions() { MessageBoxes::setQuestionHook(std::move(previous_)); }

  bool answer = true;
  QList<MessageBoxes::Question> asked;

 private:
  MessageBoxes::QuestionHook previous_;
};

template <class Widget>
Widget& fieldOf(QWidget& page, const char* name) {
  auto* widget = page.findChild<Widget*>(QLatin1String(name));
  // Throwing instead of returning null turns a wrong object name into a test failure that carries
  // the name.
  if (!widget) throw std::runtime_error(std::string("no field ") + name);
  return *widget;
}

inline void click(QWidget& page, const char* button) { fieldOf<QPushButton>(page, button).click(); }

inline QStringList memoLines(QWidget& page, const char* name = "Memo") {
  const QString text = fieldOf<QPlainTextEdit>(page, name).toPlainText();
  // An empty memo gives no lines, where split would have given one empty line.
  return text.isEmpty() ? QStringList() : text.split('\n');
}

// A recording driver behind Driver(), with the error boxes and questions collected.
class DeviceLevelPageTest : public ::testing::Test {
 protected:
  // scope must come first, because recorder is bound to its recorder and members are initialised
  // in declaration order.
  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  ErrorCapture errors;
  Questions questions;
  FileChoices files;
};
