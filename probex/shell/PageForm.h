#pragma once

#include "FormDeclarations.h"

#include <QHash>
#include <QString>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TPage;

// Lays a page out from its declarations, top to bottom. A page is a stack of rows of bands;
// a band (optionally a titled group box) holds columns side by side; a column holds, in the
// order they are added, grids of fields (caption, field) and grids of buttons. A report or
// memo takes the spare height of its band; without one the page's fields stay at the top.
// A list is never narrower than its longest entry, unless declared narrow.
//
//   PageForm form(*this);
//   edtPrice = form.add(Field::amount("edtPrice", "Цена:", PropertyId::Price).text("100"));
//   form.add(Button::action("btnSale", "Продажа", {&TFerox::Sale}, [this] { sale(); }));
class PageForm {
 public:
  // Where a band stands: below the bands before it, or to the right of the last one, in
  // the same row (the bands of a row share its height).
  enum class Placement { Below, Beside };

  // A page larger than the room it is given scrolls in its sheet (PageSheet), not here.
  explicit PageForm(TPage& page);
  ~PageForm();

  PageForm(const PageForm&) = delete;
  PageForm& operator=(const PageForm&) = delete;

  // Starts a band below the ones before (or beside the last one), plain or in a group box
  // (an empty caption gives a box without a title).
  void band(Placement placement = Placement::Below);
  QGroupBox* band(const QString& caption, const QString& objectName,
                  Placement placement = Placement::Below);
  // Starts a column to the right of the current one in the current band.
  void column();
  // How the next buttons of the current column stand: 0 puts them in a row, n in a grid
  // of n columns filled row by row.
  void buttonColumns(int columns);
  // A line of explanation, wrapped to the column's width.
  QLabel* note(const QString& text);

  template <class Widget>
  Widget* add(const FieldOf<Widget>& field) {
    return static_cast<Widget*>(addField(field.declaration()));
  }
  QPushButton* add(const ButtonDeclaration& button);
  // A button at the end of a field's row (a "..." that fills the field, say).
  QPushButton* attach(QWidget* field, const ButtonDeclaration& button);
  // A check box at the end of a field's row (whether the field is sent, say).
  QCheckBox* attach(QWidget* field, const FieldOf<QCheckBox>& check);

  // The caption standing beside a field; nullptr for fields that carry their own.
  QLabel* labelOf(const QWidget* field) const { return labels_.value(field); }

 private:
  QWidget* addField(const FieldDeclaration& field);
  QWidget* createField(const FieldDeclaration& field);
  void placeField(const FieldDeclaration& field, QWidget* widget);
  QPushButton* createButton(const ButtonDeclaration& button);
  void placeOption(QGridLayout& grid, QWidget* option);
  void placeBeside(QWidget* field, QWidget* widget);
  QGridLayout& fieldGrid();
  QGridLayout& buttonGrid();
  QWidget* container() const;
  void startRow(Placement placement);
  void finishColumn();
  void finishBand();
  void finishRow();

  TPage& page_;
  QVBoxLayout* root_;
  QHBoxLayout* row_ = nullptr;     // the row of bands being filled
  QWidget* bandWidget_ = nullptr;  // the group box of the current band; the page without one
  QBoxLayout* band_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QGridLayout* fields_ = nullptr;   // the field grid being filled; a button block ends it
  QGridLayout* buttons_ = nullptr;  // the button grid being filled; a field ends it
  QHBoxLayout* options_ = nullptr;  // the row of options being filled
  QLabel* gridCaption_ = nullptr;   // the last caption of the field grid being filled
  int buttonColumns_ = 0;
  int buttonCount_ = 0;
  bool columnStretches_ = false;  // the column holds a report or memo
  bool columnHasFields_ = false;
  bool bandStretches_ = false;
  bool rowStretches_ = false;
  bool pageStretches_ = false;
  QHash<const QWidget*, QLabel*> labels_;
};
