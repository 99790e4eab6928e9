#pragma once

#include "MessageBoxes.h"
#include "RecordingDriver.h"
#include "RecordingDriverScope.h"
#include "ShellTestSupport.h"

#include <QTemporaryDir>

#include <stdexcept>

#include <gtest/gtest.h>

// A recording driver behind Driver(), the pages' errors and file dialogs collected.
class GraphicsPageTest : public ::testing::Test {
 protected:
  template <class Widget>
  static Widget& field(QWidget& page, const char* name) {
    auto* widget = page.findChild<Widget*>(QLatin1String(name));
    if (!widget) throw std::runtime_error(std::string("no field ") + name);
    return *widget;
  }
  static void click(QWidget& page, const char* name) { field<QPushButton>(page, name).click(); }

  // Model parameters by number; numbers not listed read as false.
  void answerModelParams(std::map<int, DriverValue> params) {
    recorder.on("ReadModelParamValue").does([params](RecordingDriver& driver) {
      const auto found = params.find(valueToInt(driver.value("ModelParamNumber")));
      driver.preset("ModelParamValue", found != params.end() ? found->second : DriverValue(false));
    });
  }

  // Answers every question with the next of `answers` (the last repeats); keeps the texts.
  class Answers {
   public:
    explicit Answers(std::vector<bool> answers) : answers_(std::move(answers)) {
      previous_ = MessageBoxes::setQuestionHook([this](QWidget*, const MessageBoxes::Question& q) {
        asked << q.text;
        return answers_[std::min<std::size_t>(std::size_t(asked.size() - 1), answers_.size() - 1)];
      });
    }
    ~Answers() { MessageBoxes::setQuestionHook(std::move(previous_)); }
    QStringList asked;

   private:
    std::vector<bool> answers_;
    MessageBoxes::QuestionHook previous_;
  };

  RecordingDriverScope scope;
  RecordingDriver& recorder = scope.recorder();
  ErrorCapture errors;
  FileChoices files;
  QTemporaryDir folder;
};
