/*
 * Gathers every text a form shows to the user, each tagged with where it stands, and tells whether
 * a text holds Cyrillic. shownTexts adds the window title, then Collector walks the widget tree
 * depth first, leaving out child windows. For each widget it adds the tips, the accessible name
 * and description, and the texts particular to its kind: labels, buttons, group titles, edits,
 * spin boxes, combo items, tabs, item models, and the actions and menus attached to it. Each text
 * is located as the form name, the page name when there is one, and the widget name. Blank texts
 * are dropped.
 */
#include "ShownTexts.h"

#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTextEdit>

namespace {

// The hint an action shows when none was set: its text without '&' and "...".
QString textOfItsOwn(QString text) {
  // For "&Save as..." this gives "Save as": the dots go first, then the ampersand, then
  // surrounding spaces.
  text.remove(QLatin1String("...")).remove(u'&');
  return text.trimmed();
}

// The page an object stands on, named as the main window named it; empty outside pages.
QString pageOf(const QWidget& widget) {
  // Checks the widget itself first, then its parents, and stops at the nearest TPage. The trailing
  // slash lets add join the result straight to the widget's name.
  for (const QWidget* ancestor = &widget; ancestor; ancestor = ancestor->parentWidget())
    if (ancestor->inherits("TPage")) return ancestor->objectName() + '/';
  return {};
}

class Collector {
 public:
  // Only the form's object name is kept, as the first part of every location.
  explicit Collector(const QWidget& form) : form_(form.objectName()) {}

  void widgetTree(const QWidget& widget) {
    // The tab bar's scroll buttons are the toolkit's: its own translation names them.
    if (qobject_cast<const QTabBar*>(widget.parentWidget()) &&
        qobject_cast<const QAbstractButton*>(&widget))
      return;
    ownTexts(widget);
    for (const QAction* action : widget.actions()) actionTexts(widget, *action);
    // Children that are windows of their own are not walked, so a dialog parented here is not
    // counted as part of this form.
    for (const QObject* child : widget.children()) {
      const auto* childWidget = qobject_cast<const QWidget*>(child);
      if (childWidget && !childWidget->isWindow()) widgetTree(*childWidget);
    }
  }

  // A widget with no object name is located by its class name. For example, an unnamed QLabel on
  // page fmTest of a form named X is located as X/fmTest/QLabel.
  void add(const QWidget& widget, const QString& text, bool takenFromCaption = false) {
    if (text.trimmed().isEmpty()) return;
    const QString name = widget.objectName().isEmpty()
                             ? QLatin1String(widget.metaObject()->className())
                             : widget.objectName();
    texts << ShownText{form_ + '/' + pageOf(widget) + name, text, takenFromCaption};
  }

  QList<ShownText> texts;

 private:
  void ownTexts(const QWidget& widget) {
    add(widget, widget.toolTip());
    add(widget, widget.statusTip());
    add(widget, widget.whatsThis());
    // The flag marks an accessible name copied from a caption. The catalogue test skips such
    // names, because the caption's own text is checked.
    add(widget, widget.accessibleName(), AccessibleNames::isTakenFromCaption(widget));
    add(widget, widget.accessibleDescription());
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) add(widget, label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
      add(widget, button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) add(widget, group->title());
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
      add(widget, edit->text());
      add(widget, edit->placeholderText());
    }
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&widget)) {
      add(widget, memo->toPlainText());
      add(widget, memo->placeholderText());
    }
    // QTextEdit and QPlainTextEdit do not derive from each other, so each needs its own cast.
    if (const auto* memo = qobject_cast<const QTextEdit*>(&widget)) {
      add(widget, memo->toPlainText());
      add(widget, memo->placeholderText());
    }
    spinTexts(widget);
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
      for (int i = 0; i < combo->count(); ++i) add(widget, combo->itemText(i));
    if (const auto* tabs = qobject_cast<const QTabBar*>(&widget))
      for (int i = 0; i < tabs->count(); ++i) {
        add(widget, tabs->tabText(i));
        add(widget, tabs->tabToolTip(i));
      }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget))
      modelTexts(widget, *view);
  }

  // The special value text lives on the shared base class. Prefix and suffix do not, so QSpinBox
  // and QDoubleSpinBox are each cast separately.
  void spinTexts(const QWidget& widget) {
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
      add(widget, spin->specialValueText());
    if (const auto* spin = qobject_cast<const QSpinBox*>(&widget)) {
      add(widget, spin->prefix());
      add(widget, spin->suffix());
    }
    if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(&widget)) {
      add(widget, spin->prefix());
      add(widget, spin->suffix());
    }
  }

  // Headers, and the items of the top level as the view starts with them.
  void modelTexts(const QWidget& widget, const QAbstractItemView& view) {
    // A view without a model adds nothing. Only rows under the root index are read, so the
    // children of tree items stay unread. For each cell both the display text and the tooltip
    // count.
    const QAbstractItemModel* model = view.model();
    if (!model) return;
    for (int column = 0; column < model->columnCount(); ++column)
      add(widget, model->headerData(column, Qt::Horizontal).toString());
    for (int row = 0; row < model->rowCount(); ++row) {
      add(widget, model->headerData(row, Qt::Vertical).toString());
      for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex index = model->index(row, column);
        add(widget, model->data(index, Qt::DisplayRole).toString());
        add(widget, model->data(index, Qt::ToolTipRole).toString());
      }
    }
  }

  void actionTexts(const QWidget& owner, const QAction& action) {
    add(owner, action.text());
    // The tooltip is added only when it differs from what textOfItsOwn derives from the text, so
    // the same words are not listed twice.
    if (action.toolTip() != textOfItsOwn(action.text())) add(owner, action.toolTip());
    if (const QMenu* menu = action.menu()) {
      add(owner, menu->title());
      // Items of menus and submenus are recorded against the widget that owns the action, not
      // against the menu.
      for (const QAction* item : menu->actions()) actionTexts(owner, *item);
    }
  }

  QString form_;
};

}  // namespace

QList<ShownText> shownTexts(const QWidget& form) {
  Collector collector(form);
  // The title goes in before the walk, so it is the first entry. The walk then adds the form's own
  // tips and the rest of its texts.
  collector.add(form, form.windowTitle());
  collector.widgetTree(form);
  return collector.texts;
}

bool isRussian(const QString& text) {
  // Any single letter in the Cyrillic block, U+0400 to U+04FF, makes a text Russian, even if the
  // rest is Latin. The pattern is static, so it is built once.
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  return text.contains(cyrillic);
}
