/*
 * Checks MessageBoxes, through which code asks for an error, information, question or file box,
 * either through a hook installed in place of the box or through the real Qt dialog. MessageBoxes
 * keeps one hook of each kind, and each setter hands back the hook it replaces. HookScope uses
 * this to install a hook for one test and put the old one back, so tests that drive the real
 * dialogs still find no hook. With no hook the call blocks in the dialog, so whenModalOpens is
 * scheduled first and acts from inside the dialog's event loop. dialogStart is checked on its own,
 * as the split of a start path into a folder and an offered name.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using Question = MessageBoxes::Question;
using FileChoice = MessageBoxes::FileChoice;

// A window with a field inside, so that a box asked for by the field goes over the window.
struct Form {
  Form() {
    // The layout reparents the field into window, so the field's window is this one; the hook
    // tests expect that window, not the field, as the parent handed to each hook.
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
  }
  QWidget window;
  // Once added to the layout the field is owned by window and deleted with it, so a raw pointer is
  // enough here.
  QLineEdit* field = new QLineEdit;
};

// Installs a hook for the length of a test and puts the one before it back.
template <typename Hook>
class HookScope {
 public:
  using Setter = Hook (*)(Hook);
  // The hook set returns is the one it replaced; keeping it lets the destructor restore it even
  // when an ASSERT leaves the test early.
  HookScope(Setter set, Hook hook) : set_(set), previous_(set(std::move(hook))) {}
  ~HookScope() { set_(std::move(previous_)); }

 private:
  Setter set_;
  Hook previous_;
};

// A choice as the test's messages show it.
std::string chosen(const std::optional<QString>& path) {
  // Prints a cancelled choice as a plain marker, so a failed EXPECT_EQ shows two readable strings
  // rather than two optionals.
  return path ? path->toStdString() : "(cancelled)";
}

// Acts on the modal dialog once it is open, as a user at the screen would.
void whenModalOpens(std::function<void(QWidget*)> act) {
  // A zero timer runs once control reaches an event loop, which the blocking dialog call starts
  // with its own loop, so the act happens while the caller is still waiting for an answer.
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    // The dialog may not be active yet on the first pass; rescheduling through a new zero timer
    // polls once per pass of the event loop rather than blocking it.
    if (!modal) return whenModalOpens(act);
    act(modal);
  });
}

// The question hook answers true only for OkCancel buttons, so the first question, built from
// caption and text alone, answers false and the OkCancel one true, which shows the Question's
// buttons reach the hook.
TEST(MessageBoxesTest, EachHookStandsInForItsBoxOverTheFormsWindow) {
  Form form;
  QStringList seen;
  QList<QWidget*> windows;
  HookScope<MessageBoxes::ErrorHook> errors(&MessageBoxes::setErrorHook,
                                            [&](QWidget* window, const QString& message) {
                                              windows << window;
                                              seen << "error: " + message;
                                            });
  HookScope<MessageBoxes::InformationHook> information(
      &MessageBoxes::setInformationHook,
      [&](QWidget* window, const QString& caption, const QString& text) {
        windows << window;
        seen << "information: " + caption + " / " + text;
      });
  HookScope<MessageBoxes::QuestionHook> questions(
      &MessageBoxes::setQuestionHook, [&](QWidget* window, const Question& question) {
        windows << window;
        seen << "question: " + question.caption + " / " + question.text;
        return question.buttons == MessageBoxes::Buttons::OkCancel;
      });

  MessageBoxes::error(form.field, QStringLiteral("Ошибка 93, Нет такой таблицы"));
  MessageBoxes::information(
      form.field, QStringLiteral("Внимание"),
      QStringLiteral("Для измения языка необходимо перезапустить приложение"));
  EXPECT_FALSE(MessageBoxes::ask(
      form.field, {QStringLiteral("Внимание!"), QStringLiteral("Вы хотите продолжить?")}));
  EXPECT_TRUE(MessageBoxes::ask(
      form.field, {QStringLiteral("Внимание"), QStringLiteral("Продолжить?"),
                   MessageBoxes::Buttons::OkCancel, MessageBoxes::Icon::Warning, true}));
  // A box asked for with no widget must reach the hook with a null window, not some other window.
  MessageBoxes::error(nullptr, QStringLiteral("Без окна"));

  EXPECT_EQ(seen, QStringList({"error: Ошибка 93, Нет такой таблицы",
                               "information: Внимание / Для измения языка необходимо "
                               "перезапустить приложение",
                               "question: Внимание! / Вы хотите продолжить?",
                               "question: Внимание / Продолжить?", "error: Без окна"}));
  // Each call made from the field reaches its hook with the form's window; the call without a
  // widget, last, with null.
  EXPECT_EQ(windows,
            QList<QWidget*>({&form.window, &form.window, &form.window, &form.window, nullptr}));
}

TEST(MessageBoxesTest, InstallingAHookHandsBackTheOneBefore) {
  QStringList seen;
  const auto first = [&](QWidget*, const QString& message) { seen << "first " + message; };
  const auto second = [&](QWidget*, const QString& message) { seen << "second " + message; };
  const MessageBoxes::ErrorHook original = MessageBoxes::setErrorHook(first);
  // An empty hook from the first set shows that no error hook is installed outside a HookScope.
  EXPECT_FALSE(original);
  MessageBoxes::ErrorHook previous = MessageBoxes::setErrorHook(second);
  MessageBoxes::error(nullptr, QStringLiteral("a"));
  // Putting back the hook that the second set returned restores first, so "a" goes to second and
  // "b" to first.
  MessageBoxes::setErrorHook(std::move(previous));
  MessageBoxes::error(nullptr, QStringLiteral("b"));
  // Restores the empty hook, so later tests get the real error box again.
  MessageBoxes::setErrorHook(original);
  EXPECT_EQ(seen, QStringList({"second a", "first b"}));
}

// With no hook the real box asks; Enter takes its default button, Escape the negative one.
TEST(MessageBoxesTest, TheBoxAnswersWithTheButtonPressed) {
  // negativeDefault makes No or Cancel the button that Return presses; key is what the user
  // presses, answer what ask must return.
  struct Case {
    const char* name;
    MessageBoxes::Buttons buttons;
    bool negativeDefault;
    Qt::Key key;
    bool answer;
  };
  // Return follows the default button in the first four cases; Escape answers false in the last
  // two whatever the default.
  const Case cases[] = {
      {"yes by default", MessageBoxes::Buttons::YesNo, false, Qt::Key_Return, true},
      {"no by default", MessageBoxes::Buttons::YesNo, true, Qt::Key_Return, false},
      {"OK by default", MessageBoxes::Buttons::OkCancel, false, Qt::Key_Return, true},
      {"cancel by default", MessageBoxes::Buttons::OkCancel, true, Qt::Key_Return, false},
      {"escape is no", MessageBoxes::Buttons::YesNo, false, Qt::Key_Escape, false},
      {"escape is cancel", MessageBoxes::Buttons::OkCancel, false, Qt::Key_Escape, false},
  };
  Form form;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString shownText;
    // Scheduled before ask, which blocks in the box until the key is pressed.
    whenModalOpens([&](QWidget* box) {
      // Keeps the text the box shows, to check the question's text reaches it unchanged, line
      // break included.
      shownText = box->property("text").toString();
      QTest::keyClick(box, c.key);
    });
    const Question question{QStringLiteral("Внимание!"),
                            QStringLiteral("Фискализацию аппарата нельзя отменить.\r\n"
                                           "Вы хотите продолжить?"),
                            c.buttons, MessageBoxes::Icon::Warning, c.negativeDefault};
    EXPECT_EQ(MessageBoxes::ask(form.field, question), c.answer);
    EXPECT_EQ(shownText, question.text);
  }
}

TEST(MessageBoxesTest, AFileHookChoosesAPathOrCancels) {
  Form form;
  std::vector<FileChoice> asked;
  std::optional<QString> answer = QStringLiteral("/tmp/CashControl.txt");
  HookScope<MessageBoxes::FileHook> files(&MessageBoxes::setFileHook,
                                          [&](QWidget* window, const FileChoice& choice) {
                                            // Checks that a file box asked for from the field is
                                            // also put over the form's window.
                                            EXPECT_EQ(window, &form.window);
                                            asked.push_back(choice);
                                            return answer;
                                          });
  const FileChoice save{MessageBoxes::FileMode::Save, QStringLiteral("Сохранить"),
                        QStringLiteral("CashControl.txt"), QStringLiteral("Текстовый файл (*.txt)"),
                        QStringLiteral("txt")};
  EXPECT_EQ(chosen(MessageBoxes::chooseFile(form.field, save)), chosen(answer));
  // From here the hook answers nothing, as a cancelled dialog would.
  answer.reset();
  const FileChoice open{MessageBoxes::FileMode::Open,
                        {},
                        QStringLiteral("upd_app.bin"),
                        QStringLiteral("*.bin;;*.*"),
                        QStringLiteral("bin")};
  EXPECT_EQ(chosen(MessageBoxes::chooseFile(form.field, open)), chosen(std::nullopt));
  // ASSERT, not EXPECT, so the indexing below never runs with fewer than two choices recorded.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].mode, MessageBoxes::FileMode::Save);
  EXPECT_EQ(asked[0].fileName, "CashControl.txt");
  EXPECT_EQ(asked[1].mode, MessageBoxes::FileMode::Open);
  EXPECT_EQ(asked[1].filter, "*.bin;;*.*");
}

// A dialog opens the folder it is given and offers the name given; a folder is never
// offered as a name, which would open its parent with the folder selected.
TEST(MessageBoxesTest, AFileDialogOpensTheFolderGivenAndOffersTheNameGiven) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // cleanPath removes any redundant separators from the temporary path, so the expected folders
  // below are written in one form.
  const QString path = QDir::cleanPath(folder.path());
  using Start = MessageBoxes::FileDialogStart;
  struct Case {
    const char* name;
    QString fileName;
    Start start;
  };
  // The existing folder, with or without a trailing separator, is taken whole as the folder with
  // no name; a path whose parent does not exist yet is still split at its last separator, and a
  // bare name gives no folder.
  const Case cases[] = {
      {"a folder", path, {path, {}}},
      {"a folder with a separator at its end", path + '/', {path, {}}},
      {"a file in a folder", path + "/report.txt", {path, "report.txt"}},
      {"a file in a folder not made yet", path + "/new/report.txt", {path + "/new", "report.txt"}},
      {"a name alone", "CashControl.txt", {{}, "CashControl.txt"}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    const Start start = MessageBoxes::dialogStart(c.fileName);
    EXPECT_EQ(start.folder, c.start.folder) << c.name;
    EXPECT_EQ(start.name, c.start.name) << c.name;
  }
}

// With no hook the real dialog opens where it was told: a name typed without its extension
// gets the default one, an open dialog takes only a file that exists, and cancelling
// chooses nothing.
TEST(MessageBoxesTest, TheFileDialogChoosesWhatTheUserTypes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // An empty file is made because the open dialog takes only a file that exists.
  const QString existing = folder.filePath(QStringLiteral("upd_app.bin"));
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  struct Case {
    const char* name;
    MessageBoxes::FileMode mode;
    // What the dialog is given: its folder, or a file in it.
    QString start;
    // The name the dialog offers, and what the user types over it (nothing when null).
    QString offered;
    QString typed;
    bool accept;
    std::optional<QString> chosen;
  };
  // Starting the dialog at the folder with a separator at its end, as most cases do.
  const QString withSlash = folder.path() + '/';
  // The first two save cases differ only in the typed extension: "report" gets defaultSuffix and
  // becomes report.txt, "report.log" keeps .log. The last case starts at the file itself, so the
  // dialog offers its name and nothing is typed over it.
  const Case cases[] = {
      {"save adds the extension", MessageBoxes::FileMode::Save, withSlash, "", "report", true,
       folder.filePath("report.txt")},
      {"save keeps a given extension", MessageBoxes::FileMode::Save, withSlash, "", "report.log",
       true, folder.filePath("report.log")},
      {"open an existing file", MessageBoxes::FileMode::Open, withSlash, "", "upd_app.bin", true,
       existing},
      {"cancelled", MessageBoxes::FileMode::Save, withSlash, "", "report", false, std::nullopt},
      {"save into a folder named without a separator", MessageBoxes::FileMode::Save, folder.path(),
       "", "report", true, folder.filePath("report.txt")},
      {"open the file offered", MessageBoxes::FileMode::Open, existing, "upd_app.bin", QString(),
       true, existing},
  };
  // Canonical paths resolve any symbolic link in the temporary folder's path, so the dialog's
  // folder and the test's compare equal.
  const auto canonical = [](const QString& path) { return QFileInfo(path).canonicalFilePath(); };
  Form form;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    whenModalOpens([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(canonical(dialog->directory().path()), canonical(folder.path()));
      // Qt's widget-based file dialog names its file name field fileNameEdit; the test types and
      // presses keys there as a user would.
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      EXPECT_EQ(edit->text(), c.offered);
      // A null typed value leaves the offered text in place; an empty but non-null one would clear
      // it.
      if (!c.typed.isNull()) edit->setText(c.typed);
      QTest::keyClick(edit, c.accept ? Qt::Key_Return : Qt::Key_Escape);
    });
    const FileChoice choice{c.mode, QStringLiteral("Файл"), c.start,
                            QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*)"),
                            QStringLiteral("txt")};
    EXPECT_EQ(chosen(MessageBoxes::chooseFile(form.field, choice)), chosen(c.chosen));
  }
}

// The filter the user chose comes back by its position, for a caller whose file's kind
// follows it; a hook that chooses none leaves the first.
TEST(MessageBoxesTest, TheChosenFilterComesBackByItsPosition) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QStringList filters{QStringLiteral("Отчет (*.crpt)"), QStringLiteral("Отчет (*.txt)")};
  Form form;
  // Choosing position 1 before 0 means a value left over from the first pass cannot satisfy the
  // second.
  for (const int position : {1, 0}) {
    SCOPED_TRACE(position);
    whenModalOpens([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->selectNameFilter(filters[position]);
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      edit->setText(QStringLiteral("Arc"));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    // Starts at -1, which no filter position has, so a chooseFile that never writes it fails the
    // check.
    int chosenFilter = -1;
    const FileChoice choice{.mode = MessageBoxes::FileMode::Save,
                            .caption = {},
                            .fileName = folder.path() + '/',
                            .filter = filters.join(QStringLiteral(";;")),
                            .defaultSuffix = {},
                            .chosenFilter = &chosenFilter};
    // With no defaultSuffix the typed name stays without an extension, whatever the chosen filter
    // names.
    EXPECT_EQ(chosen(MessageBoxes::chooseFile(form.field, choice)),
              chosen(folder.filePath(QStringLiteral("Arc"))));
    EXPECT_EQ(chosenFilter, position);
  }

  HookScope<MessageBoxes::FileHook> files(
      &MessageBoxes::setFileHook, [](QWidget*, const FileChoice&) {
        return std::optional<QString>(QStringLiteral("/tmp/Arc"));
      });
  // Set to 1 beforehand, so reading 0 afterwards shows the hook's path reset it to the first
  // filter.
  int chosenFilter = 1;
  MessageBoxes::chooseFile(form.field, {.mode = MessageBoxes::FileMode::Save,
                                        .caption = {},
                                        .fileName = {},
                                        .filter = filters.join(QStringLiteral(";;")),
                                        .defaultSuffix = {},
                                        .chosenFilter = &chosenFilter});
  EXPECT_EQ(chosenFilter, 0);
}

}  // namespace
