#include "PageForm.h"

#include "AccessibleNames.h"
#include "FieldBinding.h"
#include "FittedDropDownComboBox.h"
#include "ObjectTag.h"
#include "PageTexts.h"
#include "ReportMemo.h"
#include "StorageFields.h"
#include "TPage.h"
#include "TRadioGroup.h"
#include "ValueLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A memo has no length limit of its own: what is typed or pasted past the limit is cut
// off, the caret staying where it was as far as the text allows.
void limitLength(QPlainTextEdit& memo, int maxLength) {
  QObject::connect(&memo, &QPlainTextEdit::textChanged, &memo, [&memo, maxLength] {
    const QString text = memo.toPlainText();
    if (text.size() <= maxLength) return;
    const int position = std::min(memo.textCursor().position(), maxLength);
    memo.setPlainText(text.left(maxLength));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(position);
    memo.setTextCursor(cursor);
  });
}

constexpr int NarrowListLength = 6;
// Fields may shrink to this width, however wide a number range or a text makes their
// natural size, so that a page of many fields still fits the main window.
constexpr int MinimumFieldWidth = 70;

QLineEdit* lineEdit(const FieldDeclaration& field, bool readOnly) {
  auto* edit = new QLineEdit;
  // A sample text to print reads in the interface's language.
  edit->setText(PageTexts::translate(field.text));
  if (field.maxLength > 0) edit->setMaxLength(field.maxLength);
  edit->setReadOnly(readOnly);
  return edit;
}

QWidget* createWidget(const FieldDeclaration& field) {
  switch (field.kind) {
    case FieldKind::Edit:
    case FieldKind::Amount:
    case FieldKind::Integer:
      return lineEdit(field, false);
    case FieldKind::Unsigned: {
      QLineEdit* edit = lineEdit(field, false);
      acceptDigitKeysOnly(*edit);
      return edit;
    }
    case FieldKind::Output:
      return lineEdit(field, true);
    case FieldKind::Spin: {
      auto* spin = new QSpinBox;
      spin->setRange(field.minimum, field.maximum);
      spin->setValue(field.value);
      return spin;
    }
    case FieldKind::List: {
      auto* list = field.fittedDropDown ? new FittedDropDownComboBox : new LabelledComboBox;
      if (field.narrow) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(NarrowListLength);
      } else {
        // Its longest entry sets its least width, also when the entries change later (a
        // list filled from the register, or translated).
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      }
      for (const ListEntry& entry : field.entries) list->addItem(entry.text, entry.code);
      list->setCurrentIndex(field.value);
      return list;
    }
    case FieldKind::Check: {
      auto* check = new QCheckBox(field.label);
      check->setChecked(field.checked);
      return check;
    }
    case FieldKind::Radio: {
      QStringList items;
      for (const ListEntry& entry : field.entries) items << entry.text;
      auto* group = new TRadioGroup(field.label, items);
      group->setItemIndex(field.value);
      return group;
    }
    case FieldKind::Option: {
      auto* option = new QRadioButton(field.label);
      option->setChecked(field.checked);
      return option;
    }
    case FieldKind::Memo: {
      auto* memo = new QPlainTextEdit;
      memo->setPlainText(PageTexts::translate(field.text));
      if (field.maxLength > 0) limitLength(*memo, field.maxLength);
      return memo;
    }
    case FieldKind::Report:
      return new ReportMemo;
    case FieldKind::Date: {
      auto* date = new QDateEdit(QDate::currentDate());
      // The register's own way of writing dates, whatever the system's locale says.
      date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
      date->setCalendarPopup(true);
      return date;
    }
    case FieldKind::Time: {
      auto* time = new QTimeEdit(QTime::currentTime());
      time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
      return time;
    }
    case FieldKind::Display:
      return new ValueLabel(QStringLiteral("0"));
  }
  return nullptr;
}

// Fields that carry their caption themselves, or stand without one.
bool capturesOwnCaption(FieldKind kind) {
  return kind == FieldKind::Check || kind == FieldKind::Radio || kind == FieldKind::Report;
}

// A list of whole entries is never squeezed below its longest entry; a narrow list shows
// what the layout gives it and drops down whole.
bool keepsItsWidth(const FieldDeclaration& field) {
  return field.kind == FieldKind::List && !field.narrow;
}

bool takesSpareHeight(FieldKind kind) {
  return kind == FieldKind::Memo || kind == FieldKind::Report;
}

// The name a message gives the field when its text cannot be read: the property it feeds,
// or its caption without the colon.
QString fieldNameOf(const FieldDeclaration& field) {
  if (!field.hint.isEmpty()) return field.hint;
  QString caption = field.label.trimmed();
  if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
  return caption;
}

}  // namespace

PageForm::PageForm(TPage& page) : page_(page), root_(new QVBoxLayout(&page)) {}

PageForm::~PageForm() {
  finishRow();
  if (!pageStretches_) root_->addStretch(1);
}

void PageForm::startRow(Placement placement) {
  finishBand();
  if (placement == Placement::Beside && row_) return;
  finishRow();
  row_ = new QHBoxLayout;
  root_->addLayout(row_);
}

void PageForm::band(Placement placement) {
  startRow(placement);
  band_ = new QHBoxLayout;
  row_->addLayout(band_);
  bandWidget_ = nullptr;
  column();
}

QGroupBox* PageForm::band(const QString& caption, const QString& objectName, Placement placement) {
  startRow(placement);
  auto* box = new QGroupBox(caption, &page_);
  box->setObjectName(objectName);
  band_ = new QHBoxLayout(box);
  row_->addWidget(box);
  bandWidget_ = box;
  column();
  return box;
}

void PageForm::column() {
  if (!band_) return band();
  finishColumn();
  column_ = new QVBoxLayout;
  band_->addLayout(column_);
}

void PageForm::buttonColumns(int columns) {
  if (!column_) band();
  buttons_ = nullptr;
  buttonColumns_ = columns;
}

QLabel* PageForm::note(const QString& text) {
  if (!column_) band();
  auto* label = new QLabel(text, container());
  label->setWordWrap(true);
  column_->addWidget(label);
  fields_ = nullptr;
  buttons_ = nullptr;
  return label;
}

QWidget* PageForm::container() const {
  return bandWidget_ ? bandWidget_ : static_cast<QWidget*>(&page_);
}

QWidget* PageForm::addField(const FieldDeclaration& field) {
  if (!column_) band();
  QWidget* widget = createField(field);
  placeField(field, widget);
  return widget;
}

QWidget* PageForm::createField(const FieldDeclaration& field) {
  QWidget* widget = createWidget(field);
  widget->setParent(container());
  widget->setObjectName(field.name);
  if (!field.hint.isEmpty()) widget->setToolTip(field.hint);
  widget->setProperty("fieldName", fieldNameOf(field));
  field_binding::declare(*widget, field.kind, field.property);
  // A report stands without a caption label, so it carries its caption as its own name;
  // every other field takes its caption label's (AccessibleNames).
  if (field.kind == FieldKind::Report)
    widget->setAccessibleName(AccessibleNames::ofCaption(field.label));
  if (!field.stored) setTag(widget, NotStoredTag);
  if (field.fixedPitch) widget->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  return widget;
}

void PageForm::placeField(const FieldDeclaration& field, QWidget* widget) {
  buttons_ = nullptr;
  if (takesSpareHeight(field.kind)) {
    fields_ = nullptr;
    if (field.kind == FieldKind::Memo && !field.label.isEmpty()) {
      auto* label = new QLabel(field.label, container());
      label->setBuddy(widget);
      labels_.insert(widget, label);
      column_->addWidget(label);
    }
    column_->addWidget(widget, 1);
    columnStretches_ = true;
    return;
  }
  QGridLayout& grid = fieldGrid();
  if (field.kind == FieldKind::Option) {
    placeOption(grid, widget);
    return;
  }
  options_ = nullptr;
  const int row = grid.count() == 0 ? 0 : grid.rowCount();
  if (capturesOwnCaption(field.kind)) {
    grid.addWidget(widget, row, 0, 1, 2);
    return;
  }
  if (!keepsItsWidth(field)) widget->setMinimumWidth(MinimumFieldWidth);
  auto* label = new QLabel(field.label, container());
  label->setBuddy(widget);
  labels_.insert(widget, label);
  // A field without a caption completes the one above it (the time beside a date).
  if (field.label.isEmpty() && gridCaption_)
    AccessibleNames::nameAfter(*widget, *gridCaption_);
  else
    gridCaption_ = label;
  grid.addWidget(label, row, 0);
  grid.addWidget(widget, row, 1);
}

void PageForm::placeOption(QGridLayout& grid, QWidget* option) {
  if (!options_) {
    options_ = new QHBoxLayout;
    options_->addStretch(1);
    grid.addLayout(options_, grid.count() == 0 ? 0 : grid.rowCount(), 0, 1, 2);
  }
  options_->insertWidget(options_->count() - 1, option);
}

QGridLayout& PageForm::fieldGrid() {
  if (!fields_) {
    fields_ = new QGridLayout;
    options_ = nullptr;
    gridCaption_ = nullptr;
    fields_->setColumnStretch(1, 1);
    column_->addLayout(fields_);
    columnHasFields_ = true;
  }
  return *fields_;
}

QPushButton* PageForm::createButton(const ButtonDeclaration& button) {
  auto* widget = new QPushButton(button.caption, container());
  widget->setObjectName(button.name);
  if (!button.hint.isEmpty()) widget->setToolTip(button.hint);
  if (button.driverAction)
    QObject::connect(widget, &QPushButton::clicked, &page_,
                     [page = &page_, action = button.action] { page->run(action); });
  else
    QObject::connect(widget, &QPushButton::clicked, &page_, button.action);
  return widget;
}

QPushButton* PageForm::attach(QWidget* field, const ButtonDeclaration& button) {
  QPushButton* widget = createButton(button);
  // A field without a caption shows what its button asks for.
  if (field->accessibleName().isEmpty()) AccessibleNames::nameAfter(*field, *widget);
  placeBeside(field, widget);
  return widget;
}

QCheckBox* PageForm::attach(QWidget* field, const FieldOf<QCheckBox>& check) {
  auto* widget = static_cast<QCheckBox*>(createField(check.declaration()));
  placeBeside(field, widget);
  return widget;
}

void PageForm::placeBeside(QWidget* field, QWidget* widget) {
  const int index = fields_ ? fields_->indexOf(field) : -1;
  if (index < 0) {
    column_->addWidget(widget, 0, Qt::AlignLeft);
    return;
  }
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  fields_->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
  fields_->addWidget(widget, row, column + columnSpan);
}

QPushButton* PageForm::add(const ButtonDeclaration& button) {
  if (!column_) band();
  QPushButton* widget = createButton(button);
  fields_ = nullptr;
  QGridLayout& grid = buttonGrid();
  const int columns = buttonColumns_ > 0 ? buttonColumns_ : 1;
  const int index = buttonCount_++;
  const int row = buttonColumns_ > 0 ? index / columns : 0;
  const int cell = buttonColumns_ > 0 ? index % columns : index;
  // A remark takes the cell to the right of its button.
  const int span = button.note.isEmpty() ? 1 : 2;
  grid.addWidget(widget, row, cell * span);
  if (!button.note.isEmpty())
    grid.addWidget(new QLabel(button.note, container()), row, cell * 2 + 1);
  return widget;
}

QGridLayout& PageForm::buttonGrid() {
  if (!buttons_) {
    buttons_ = new QGridLayout;
    buttonCount_ = 0;
    auto* holder = new QHBoxLayout;
    holder->addLayout(buttons_);
    // Buttons keep their natural width at the left of a column that has fields or a
    // report; a column of buttons alone is as wide as its widest button.
    holder->addStretch(1);
    column_->addLayout(holder);
  }
  return *buttons_;
}

void PageForm::finishColumn() {
  if (!column_) return;
  if (columnStretches_)
    bandStretches_ = true;
  else
    column_->addStretch(1);
  // A report or memo takes most of the width, fields the rest, buttons alone what they need.
  band_->setStretchFactor(column_, columnStretches_ ? 2 : columnHasFields_ ? 1 : 0);
  column_ = nullptr;
  fields_ = nullptr;
  buttons_ = nullptr;
  buttonColumns_ = 0;
  columnStretches_ = false;
  columnHasFields_ = false;
}

void PageForm::finishBand() {
  if (!band_) return;
  finishColumn();
  // Beside other bands, one with a report or memo takes most of the row's width too.
  const int stretch = bandStretches_ ? 2 : 1;
  if (bandWidget_)
    row_->setStretchFactor(bandWidget_, stretch);
  else
    row_->setStretchFactor(band_, stretch);
  if (bandStretches_) rowStretches_ = true;
  band_ = nullptr;
  bandWidget_ = nullptr;
  bandStretches_ = false;
}

void PageForm::finishRow() {
  finishBand();
  if (!row_) return;
  if (rowStretches_) {
    pageStretches_ = true;
    root_->setStretchFactor(row_, 1);
  }
  row_ = nullptr;
  rowStretches_ = false;
}
