#pragma once

#include "MessageBoxes.h"
#include "QtPrinters.h"
#include "RecordingDriverScope.h"
#include "RegisteredPage.h"
#include "ShellTestSupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

// Answers every question box with the answer the test sets, and keeps what was asked.
class QuestionAnswers {
 public:
  QuestionAnswers() {
    previous_ =
        MessageBoxes::setQuestionHook([this](QWidget*, const MessageBoxes::Question& question) {
          asked << question;
          return answer;
        });
  }
  ~QuestionAnswers() { MessageBoxes::setQuestionHook(std::move(previous_)); }

  bool answer = true;
  QList<MessageBoxes::Question> asked;

 private:
  MessageBoxes::QuestionHook previous_;
};

// Collects information boxes instead of showing them.
class InformationAnswers {
 public:
  InformationAnswers() {
    previous_ = MessageBoxes::setInformationHook(
        [this](QWidget*, const QString&, const QString& text) { texts << text; });
  }
  ~InformationAnswers() { MessageBoxes::setInformationHook(std::move(previous_)); }

  QStringList texts;

 private:
  MessageBoxes::InformationHook previous_;
};

// A page of the storage service group on its own over a fresh recording driver, in the
// Russian locale, with errors, questions and file dialogs answered by the test.
template <class Page>
class FNServicePageTest : public ::testing::Test {
 protected:
  FNServicePageTest() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
  ~FNServicePageTest() override { QLocale::setDefault(QLocale::c()); }

  RecordingDriver& driver() { return scope.recorder(); }

  template <class Widget = QWidget>
  Widget& field(const char* name) {
    auto* widget = page.template findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) throw std::runtime_error(std::string("no field ") + name);
    return *widget;
  }
  void click(const char* name) { field<QAbstractButton>(name).click(); }
  void setText(const char* name, const QString& text) { field<QLineEdit>(name).setText(text); }
  QStringList memoLines(const char* name = "Memo") {
    const QString text = field<QPlainTextEdit>(name).toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
  }

  RecordingDriverScope scope;
  ErrorCapture errors;
  QuestionAnswers questions;
  FileChoices files;
  RegisteredPage<Page> page;
};
