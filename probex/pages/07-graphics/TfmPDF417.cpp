/*
 * Builds the PDF417 page. A file is opened into fileData, and print sends the whole file as one
 * hex string together with the symbol settings, then prints it with a single LoadAndPrint2DBarcode
 * call. The column count, row count, module width, symbol height and correction level are bound to
 * BarcodeParameter1 to BarcodeParameter5, and alignment to BarcodeAlignment. The cut after
 * printing happens only when its box is ticked. A separate button cuts without printing anything.
 */
#include "TfmPDF417.h"

#include "BarcodeData.h"
#include "BarcodeFile.h"
#include "ErrorReporter.h"
#include "FieldBinding.h"
#include "PageForm.h"
#include "PrintFinishing.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

constexpr int MaxColumns = 30;
constexpr int SmallestModule = 2;
constexpr int LargestModule = 8;

// Position 0 is the automatic choice and positions 1 to 30 hold the counts themselves, so each
// entry's index equals its figure.
QStringList columnCounts() {
  QStringList entries{QStringLiteral("0, autoselect")};
  for (int count = 1; count <= MaxColumns; ++count) entries.append(QString::number(count));
  return entries;
}

// Each entry carries the size it shows, the figure the printer takes.
std::vector<ListEntry> moduleSizes() {
  // Seven entries, for sizes 2 to 8 in order.
  std::vector<ListEntry> entries;
  for (int size = SmallestModule; size <= LargestModule; ++size)
    entries.push_back({QString::number(size), size});
  return entries;
}

}  // namespace

TfmPDF417::TfmPDF417(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.note(QStringLiteral("Печать штрих-кода PDF417 на принтере VKP80"));
  cbColumnCount = form.add(Field::list(QStringLiteral("cbColumnCount"),
                                       QStringLiteral("Количество колонок, 0..30:"),
                                       PropertyId::BarcodeParameter1, columnCounts()));
  seRowCount = form.add(Field::spin(QStringLiteral("seRowCount"),
                                    QStringLiteral("Количество рядов, 0, 3..90:"),
                                    PropertyId::BarcodeParameter2)
                            .range(0, 90));
  cbModuleWidth =
      form.add(Field::list(QStringLiteral("cbModuleWidth"), QStringLiteral("Ширина модуля, 2..8:"),
                           PropertyId::BarcodeParameter3, moduleSizes())
                   .value(1));
  cbSymbolHeight = form.add(Field::list(QStringLiteral("cbSymbolHeight"),
                                        QStringLiteral("Высота символа, 2..8:"),
                                        PropertyId::BarcodeParameter4, moduleSizes())
                                .value(1));
  seErrorCorrectionLevel = form.add(Field::spin(QStringLiteral("seErrorCorrectionLevel"),
                                                QStringLiteral("Уровень коррекции ошибок:"),
                                                PropertyId::BarcodeParameter5)
                                        .range(0, 8));
  cbBarcodeAlignment = form.add(Field::list(
      QStringLiteral("cbBarcodeAlignment"), QStringLiteral("Выравнивание:"),
      PropertyId::BarcodeAlignment,
      QStringList{QStringLiteral("по центру"), QStringLiteral("влево"), QStringLiteral("вправо")}));
  chbCutPaper = form.add(
      Field::check(QStringLiteral("chbCutPaper"), QStringLiteral("Выполнять отрезку")).checked());
  // Opening a file is local to the page and runs inside ErrorReporter::guard.
  form.add(Button::local(QStringLiteral("btnOpenFile"), QStringLiteral("Открыть файл"), {},
                         [this] { ErrorReporter::guard(this, [this] { openFile(); }); }));
  edtStatus = form.add(Field::output(QStringLiteral("edtStatus"), QStringLiteral("Состояние:"))
                           .text(QStringLiteral("Файл не открыт")));
  form.add(
      Button::action(QStringLiteral("btnPrint"), QStringLiteral("Напечатать"),
                     {&TFerox::LoadAndPrint2DBarcode, &TFerox::FeedDocument, &TFerox::CutCheck},
                     [this] { print(); }));
  // This button cuts whatever the state of chbCutPaper.
  form.add(Button::action(QStringLiteral("btnCut"), QStringLiteral("Выполнить отрезку"),
                          {&TFerox::FeedDocument, &TFerox::CutCheck},
                          [] { print_finishing::cut(); }));
}

void TfmPDF417::openFile() {
  const auto data = barcode_file::choose(this);
  // A cancelled dialog keeps the previous file and its status.
  if (!data) return;
  fileData = *data;
  edtStatus->setText(barcode_file::openedStatus(fileData));
}

void TfmPDF417::print() {
  TDriver& driver = Driver();
  // The barcode type is fixed here instead of taken from a field.
  driver.setBarcodeType(0);
  // The whole file goes in one hex string, with no splitting into blocks.
  driver.setBlockDataHex(barcode_data::spacedHex(fileData));
  // The symbol settings are sent after the data and before the print call.
  field_binding::send({cbColumnCount, seRowCount, cbModuleWidth, cbSymbolHeight,
                       seErrorCorrectionLevel, cbBarcodeAlignment});
  // If this check fails, no cut follows.
  TDriver::Check(driver.LoadAndPrint2DBarcode());
  if (chbCutPaper->isChecked()) print_finishing::cut();
}
