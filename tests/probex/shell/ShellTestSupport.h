#pragma once

#include "ErrorReporter.h"
#include "MessageBoxes.h"
#include "ResultDisplay.h"
#include "TPage.h"
#include "TPageNotifier.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <utility>

// How long a test waits for a page's worker: on the recording driver, and on a register
// whose work takes real time.
inline constexpr int WorkerPatience = 10000;
inline constexpr int RegisterPatience = 20000;

// Collects what the top-level error handler would show, instead of a modal box.
// atMessage runs as each message arrives, to look at the form at that moment.
class ErrorCapture {
 public:
  explicit ErrorCapture(std::function<void()> atMessage = {}) {
    previous_ = ErrorReporter::setHook([this, atMessage](QWidget* window, const QString& message) {
      if (atMessage) atMessage();
      windows << window;
      messages << message;
    });
  }
  ~ErrorCapture() { ErrorReporter::setHook(std::move(previous_)); }

  QStringList messages;
  QList<QWidget*> windows;

 private:
  ErrorReporter::Hook previous_;
};

// Answers every file dialog with the path the test sets (none: the dialog is cancelled)
// and keeps what was asked.
class FileChoices {
 public:
  FileChoices() {
    previous_ = MessageBoxes::setFileHook(
        [this](QWidget*, const MessageBoxes::FileChoice& choice) -> std::optional<QString> {
          asked << choice;
          if (choice.chosenFilter) *choice.chosenFilter = filter;
          return answer;
        });
  }
  ~FileChoices() { MessageBoxes::setFileHook(std::move(previous_)); }

  std::optional<QString> answer;
  int filter = 0;  // the position of the filter the user chooses
  QList<MessageBoxes::FileChoice> asked;

 private:
  MessageBoxes::FileHook previous_;
};

// The result display hosted the way the main window hosts it: subscribed to the page
// notifier, with a tick the test sets.
class DisplayedActions {
 public:
  DisplayedActions() {
    PageNotifier().OnChange = [this](TPageNotifier&, bool Value) {
      Value ? display.actionEnded(PageNotifier().End) : display.actionStarted();
    };
  }
  ~DisplayedActions() { PageNotifier().OnChange = nullptr; }

  quint32 tick = 0;
  ResultDisplay display{[this] { return tick; }};
};

// A page with one field and two buttons; the print button runs `print` as its action.
class TestPage : public TPage {
 public:
  explicit TestPage(QWidget* parent = nullptr) : TPage(parent) {
    setWindowTitle(QStringLiteral("Печать"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Текст:"), this);
    edtText = new QLineEdit(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    label->setBuddy(edtText);
    btnPrint = new QPushButton(QStringLiteral("Печать"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnOther = new QPushButton(QStringLiteral("Другое"), this);
    btnOther->setObjectName(QStringLiteral("btnOther"));
    for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(edtText),
                            static_cast<QWidget*>(btnPrint), static_cast<QWidget*>(btnOther)})
      layout->addWidget(widget);
    connect(btnPrint, &QPushButton::clicked, this, [this] { run(print); });
  }

  std::function<void()> print = [] {};
  QLineEdit* edtText;
  QPushButton* btnPrint;
  QPushButton* btnOther;
};

// Shows the form and makes its window the active one, so that focus is real.
inline bool showActive(QWidget& form) {
  form.show();
  form.activateWindow();
  return QTest::qWaitForWindowActive(&form);
}
