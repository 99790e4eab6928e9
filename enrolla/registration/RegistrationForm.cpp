/*
 * Helpers the registration data pages are built from. Grid rows pair a line edit with a label that
 * is its buddy, and labelOf finds a field's label again through that link. Other helpers build
 * read-only report memos and give the status colours. Value labels keep their caption in a dynamic
 * property, so each later showValue renames the label for screen readers with the caption and the
 * current value. The rest raise FeroxError on empty input, ask OK/Cancel warnings and check the
 * shape of an e-mail address.
 */
#include "RegistrationForm.h"

#include "AccessibleNames.h"
#include "FeroxError.h"
#include "MessageBoxes.h"

#include <QColor>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace Enrolla {
namespace {

// The caption a value label is named after, kept on the label for each new value.
constexpr auto ValueLabelCaption = "valueLabelCaption";

}  // namespace

QLineEdit* addEdit(QGridLayout& grid, const char* name, const QString& caption, int maxLength) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  if (maxLength > 0) edit->setMaxLength(maxLength);
  auto* label = new QLabel(caption);
  // The label's name replaces the field name's first three characters with "lbl": "edtCashier"
  // becomes "lblCashier".
  label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name).mid(3));
  label->setBuddy(edit);
  const int row = grid.rowCount();
  grid.addWidget(label, row, 0);
  grid.addWidget(edit, row, 1);
  return edit;
}

void acceptDigitsOnly(QLineEdit& edit) {
  // The pattern also accepts an empty text, and the length stays bounded only by any maxLength set
  // on the field.
  edit.setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), &edit));
}

QLabel* labelOf(const QLineEdit& edit) {
  // Labels are searched among the children of the field's parent widget. A field not yet placed on
  // a widget has no parent, and gets null.
  const QWidget* page = edit.parentWidget();
  if (!page) return nullptr;
  for (QLabel* label : page->findChildren<QLabel*>())
    if (label->buddy() == &edit) return label;
  return nullptr;
}

void enableWithLabel(QLineEdit& edit, bool enabled) {
  edit.setEnabled(enabled);
  if (QLabel* label = labelOf(edit)) label->setEnabled(enabled);
}

QPlainTextEdit* createMemo(const char* name, bool wrapLines) {
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(QString::fromLatin1(name));
  memo->setReadOnly(true);
  memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  memo->setLineWrapMode(wrapLines ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return memo;
}

QColor StatusRed() { return QColor(255, 0, 0); }
QColor StatusGreen() { return QColor(0, 128, 0); }
QColor StatusBlack() { return QColor(0, 0, 0); }

void nameValueLabel(QLabel& label, const QString& caption) {
  // The caption is stored on the label, and the label is renamed at once with whatever text it
  // already shows.
  label.setProperty(ValueLabelCaption, AccessibleNames::ofCaption(caption));
  showValue(label, label.text());
}

void showValue(QLabel& label, const QString& text) {
  label.setText(text);
  const QString caption = label.property(ValueLabelCaption).toString();
  // A label never passed to nameValueLabel keeps Qt's default naming from its text.
  if (caption.isEmpty()) return;
  // simplified turns line breaks and runs of spaces into single spaces, so a two-line state is
  // read as one phrase. An empty value leaves the caption alone as the name.
  const QString value = text.simplified();
  label.setAccessibleName(value.isEmpty() ? caption : caption + QStringLiteral(": ") + value);
}

void showColoured(QLabel& label, const QString& text, const QColor& colour) {
  // WindowText is the palette role QLabel draws its text in.
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
  showValue(label, text);
}

bool askWarning(QWidget* page, const QString& caption, const QString& text, bool okDefault) {
  return MessageBoxes::ask(page, {.caption = caption,
                                  .text = text,
                                  .buttons = MessageBoxes::Buttons::OkCancel,
                                  .icon = MessageBoxes::Icon::Warning,
                                  .negativeDefault = !okDefault});
}

void requireValue(const QString& text, const QString& name) {
  if (text.isEmpty()) throw FeroxError(QStringLiteral("Введите значение \"%1\"!").arg(name));
}

bool isEmailAddress(const QString& text) {
  const qsizetype at = text.indexOf(u'@');
  // "@b" fails since the at sign is first, "a@" fails since it is last, and "a@b" passes.
  return at > 0 && at < text.size() - 1;
}

}  // namespace Enrolla
