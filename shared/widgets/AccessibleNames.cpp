#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSet>

namespace {

// Marks a name the caption gave, so that a later pass may replace it and a name set on
// purpose is never overwritten.
constexpr auto TakenFromCaption = "accessibleNameFromCaption";
// The caption a field is named after when it is no label's buddy.
constexpr auto CaptionOfField = "accessibleNameCaption";

QString captionText(const QObject* caption) {
  if (const auto* label = qobject_cast<const QLabel*>(caption)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(caption)) return button->text();
  return {};
}

void takeName(QWidget& field, const QObject* caption) {
  if (!field.accessibleName().isEmpty() && !AccessibleNames::isTakenFromCaption(field)) return;
  const QString name = AccessibleNames::ofCaption(captionText(caption));
  if (name.isEmpty()) return;
  field.setAccessibleName(name);
  field.setProperty(TakenFromCaption, true);
}

}  // namespace

namespace AccessibleNames {

QString ofCaption(const QString& caption) {
  QString name;
  name.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;  // "&&" stands for one '&'
    name += caption[i];
  }
  name = name.trimmed();
  if (name.endsWith(u':')) name.chop(1);
  return name.trimmed();
}

void nameAfter(QWidget& field, const QWidget& caption) {
  field.setProperty(CaptionOfField, QVariant::fromValue(const_cast<QWidget*>(&caption)));
  takeName(field, &caption);
}

void nameFieldsAfterCaptions(QWidget& form) {
  // Fields whose own label has a caption: that label names them before the caption of a
  // button beside them ("Файл:", not "Открыть").
  QSet<const QWidget*> labelled;
  for (const QLabel* label : form.findChildren<QLabel*>()) {
    QWidget* field = label->buddy();
    if (!field) continue;
    takeName(*field, label);
    if (!ofCaption(label->text()).isEmpty()) labelled.insert(field);
  }
  for (QWidget* field : form.findChildren<QWidget*>()) {
    const QVariant caption = field->property(CaptionOfField);
    if (caption.isValid() && !labelled.contains(field)) takeName(*field, caption.value<QWidget*>());
  }
}

bool isTakenFromCaption(const QWidget& field) { return field.property(TakenFromCaption).toBool(); }

}  // namespace AccessibleNames
