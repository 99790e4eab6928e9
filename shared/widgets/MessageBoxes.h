#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Every modal message box and file dialog of both programs, each over the window of the
// form that asks. Each kind has one hook that tests install in place of the box, so that
// an error is collected, a question answered and a file chosen with no one at the screen.
// Installing a hook returns the one installed before; an empty hook restores the box.
//
// Captions, messages, questions and file filters are shown in the interface's language:
// each passes through PageTexts::translate (as the hooks see them too), so a message made
// in Russian anywhere below the forms reads translated wherever the catalogue has it.
class MessageBoxes {
 public:
  enum class Buttons { YesNo, OkCancel };
  enum class Icon { Question, Warning };

  struct Question {
    QString caption;
    QString text;
    Buttons buttons = Buttons::YesNo;
    Icon icon = Icon::Question;
    // The negative button ("Нет", "Отмена") is the one Enter presses.
    bool negativeDefault = false;
  };

  enum class FileMode { Open, Save };

  struct FileChoice {
    FileMode mode = FileMode::Open;
    QString caption;
    // The file the dialog starts on: a name, a path or a folder.
    QString fileName;
    // Filters separated by ";;", as "Текстовые файлы (*.txt);;Все файлы (*.*)".
    QString filter;
    // Added to a name typed without one, "txt" say.
    QString defaultSuffix;
    // When given, set to the position of the filter chosen (0, the first, unless the user
    // or a hook chose another), for a caller whose file's kind follows the filter.
    int* chosenFilter = nullptr;
  };

  // Where a file dialog starts for FileChoice::fileName: the folder it opens (none for a
  // bare name, which leaves the dialog's own) and the name it offers. A folder is opened,
  // never offered as a name: a dialog would open its parent with the folder selected.
  struct FileDialogStart {
    QString folder;
    QString name;
  };
  static FileDialogStart dialogStart(const QString& fileName);

  using ErrorHook = std::function<void(QWidget* window, const QString& message)>;
  using InformationHook =
      std::function<void(QWidget* window, const QString& caption, const QString& text)>;
  // True for "Да" and "OK".
  using QuestionHook = std::function<bool(QWidget* window, const Question& question)>;
  // The chosen path; none when the dialog is cancelled. It may set *choice.chosenFilter.
  using FileHook = std::function<std::optional<QString>(QWidget* window, const FileChoice& choice)>;

  // A critical box titled with the program's name, showing the message alone.
  static void error(QWidget* form, const QString& message);
  static void information(QWidget* form, const QString& caption, const QString& text);
  static bool ask(QWidget* form, const Question& question);
  // The open or save dialog; a save dialog asks before it overwrites a file.
  static std::optional<QString> chooseFile(QWidget* form, const FileChoice& choice);

  static ErrorHook setErrorHook(ErrorHook hook);
  static InformationHook setInformationHook(InformationHook hook);
  static QuestionHook setQuestionHook(QuestionHook hook);
  static FileHook setFileHook(FileHook hook);
};
