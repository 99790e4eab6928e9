/*
 * Sends every message box and file dialog through one place. Each public call takes the top-level
 * window of the asking form and translates its texts with PageTexts::translate. It then passes the
 * translated request to the hook installed for that kind, or, when that hook is empty, to a
 * QMessageBox or QFileDialog. Hooks live in function-local statics, one per hook type, and the set
 * functions swap them and hand back the previous one. chooseFile resets the caller's filter index
 * first, so both paths report the first filter unless something chooses another.
 */
#include "MessageBoxes.h"

#include "PageTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// One slot per hook type; the four hook types differ in their signatures. Callers take a
// copy of the hook, so that a hook may replace itself while it runs.
template <typename Hook>
Hook& installed() {
  // Each instantiation has its own static, so the four hook types never share a slot. It starts
  // empty, so the real box is used until a hook is installed.
  static Hook hook;
  return hook;
}

template <typename Hook>
Hook exchangeHook(Hook hook) {
  // std::exchange hands back the previous hook, so a test can put it back. Installing an empty
  // std::function brings the box back, because each caller tests the hook for emptiness before
  // calling it.
  return std::exchange(installed<Hook>(), std::move(hook));
}

// A null form gives a null parent, so the box has no owning window. Otherwise the box belongs to
// the form's top-level window, even when asked from a widget deep inside it.
QWidget* windowOf(QWidget* form) { return form ? form->window() : nullptr; }

bool askInBox(QWidget* window, const MessageBoxes::Question& question) {
  // YesNo gives Yes/No buttons, and any other choice gives Ok/Cancel. Only the positive button
  // counts as true.
  const bool yesNo = question.buttons == MessageBoxes::Buttons::YesNo;
  const auto positive = yesNo ? QMessageBox::Yes : QMessageBox::Ok;
  const auto negative = yesNo ? QMessageBox::No : QMessageBox::Cancel;
  QMessageBox box(
      question.icon == MessageBoxes::Icon::Warning ? QMessageBox::Warning : QMessageBox::Question,
      question.caption, question.text, positive | negative, window);
  // Escape always gives the negative answer. Enter gives the positive one unless negativeDefault
  // is set.
  box.setDefaultButton(question.negativeDefault ? negative : positive);
  box.setEscapeButton(negative);
  // Any result other than the positive button, including Escape, is false.
  return box.exec() == positive;
}

std::optional<QString> chooseInDialog(QWidget* window, const MessageBoxes::FileChoice& choice) {
  const bool save = choice.mode == MessageBoxes::FileMode::Save;
  // AcceptSave with AnyFile accepts a name that does not exist yet. AcceptOpen with ExistingFile
  // accepts only a file that exists.
  QFileDialog dialog(window, choice.caption);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // An empty filter leaves the dialog's own default filter in place.
  if (!choice.filter.isEmpty()) dialog.setNameFilter(choice.filter);
  dialog.setDefaultSuffix(choice.defaultSuffix);
  const MessageBoxes::FileDialogStart start = MessageBoxes::dialogStart(choice.fileName);
  if (!start.folder.isEmpty()) dialog.setDirectory(start.folder);
  if (!start.name.isEmpty()) dialog.selectFile(start.name);
  // A cancel, or an accept with nothing selected, gives nullopt. In that case chosenFilter keeps
  // the 0 that chooseFile set.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The index is found by splitting the translated filter on ";;" and looking up the selected
  // filter. For "A (*.txt);;B (*.*)" with B picked, the result is 1. indexOf's -1 for a filter not
  // in the list is clamped to 0.
  if (choice.chosenFilter)
    *choice.chosenFilter = std::max(
        0, int(choice.filter.split(QStringLiteral(";;")).indexOf(dialog.selectedNameFilter())));
  return dialog.selectedFiles().first();
}

}  // namespace

void MessageBoxes::error(QWidget* form, const QString& message) {
  QWidget* window = windowOf(form);
  // The message is translated before the hook test, so a hook sees the same text the box would
  // show.
  const QString shown = PageTexts::translate(message);
  if (const ErrorHook hook = installed<ErrorHook>())
    hook(window, shown);
  else
    QMessageBox::critical(window, QGuiApplication::applicationDisplayName(), shown);
}

void MessageBoxes::information(QWidget* form, const QString& caption, const QString& text) {
  QWidget* window = windowOf(form);
  const QString shownCaption = PageTexts::translate(caption);
  const QString shownText = PageTexts::translate(text);
  if (const InformationHook hook = installed<InformationHook>())
    hook(window, shownCaption, shownText);
  else
    QMessageBox::information(window, shownCaption, shownText);
}

bool MessageBoxes::ask(QWidget* form, const Question& question) {
  QWidget* window = windowOf(form);
  // Works on a copy, so the caller's Question keeps its untranslated texts. Buttons, icon and
  // negativeDefault pass through unchanged.
  Question shown = question;
  shown.caption = PageTexts::translate(question.caption);
  shown.text = PageTexts::translate(question.text);
  if (const QuestionHook hook = installed<QuestionHook>()) return hook(window, shown);
  return askInBox(window, shown);
}

// Traced cases: "" gives an empty folder and name. An existing folder "/tmp/x/" gives folder
// "/tmp/x" and no name. "sub/r.txt" is relative, so the whole string becomes the name and the
// folder is left empty. "/home/u/r.txt" gives "/home/u" and "r.txt". isDir asks the file system,
// so a folder path that does not exist is treated as a file.
MessageBoxes::FileDialogStart MessageBoxes::dialogStart(const QString& fileName) {
  if (fileName.isEmpty()) return {};
  const QFileInfo info(fileName);
  if (info.isDir()) return {QDir::cleanPath(fileName), {}};
  if (info.isRelative()) return {{}, fileName};
  return {info.absolutePath(), info.fileName()};
}

std::optional<QString> MessageBoxes::chooseFile(QWidget* form, const FileChoice& choice) {
  QWidget* window = windowOf(form);
  FileChoice shown = choice;
  shown.caption = PageTexts::translate(choice.caption);
  shown.filter = PageTexts::translate(choice.filter);
  // Reset before either path, so a cancel, or a hook that never touches the index, leaves 0.
  if (choice.chosenFilter) *choice.chosenFilter = 0;
  if (const FileHook hook = installed<FileHook>()) return hook(window, shown);
  return chooseInDialog(window, shown);
}

// Each setter hands back the hook it replaced, which may be empty.
MessageBoxes::ErrorHook MessageBoxes::setErrorHook(ErrorHook hook) {
  return exchangeHook(std::move(hook));
}

MessageBoxes::InformationHook MessageBoxes::setInformationHook(InformationHook hook) {
  return exchangeHook(std::move(hook));
}

MessageBoxes::QuestionHook MessageBoxes::setQuestionHook(QuestionHook hook) {
  return exchangeHook(std::move(hook));
}

MessageBoxes::FileHook MessageBoxes::setFileHook(FileHook hook) {
  return exchangeHook(std::move(hook));
}
