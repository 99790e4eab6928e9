/*
 * Builds the page that prints barcodes the driver draws, in three ways: as graphics through
 * PrintBarcodeGraph, as a printed line through PrintBarcodeLine, and the printer's EAN-13 through
 * PrintBarCode. Each path copies the widgets it needs to driver properties and runs its command
 * through TDriver::Check, so a failure skips the rest. It can then add a black strip as wide as
 * the paper, and it cuts when asked, with a pause on each side of the cut.
 */
#include "TfmPrintBarcode.h"

#include "BarcodeTypes.h"
#include "FieldBinding.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "PrintFinishing.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The highest value for the barcode's height and for its first line.
constexpr int MaxBarcodeRow = 1199;

// The names come in the driver's order, with no codes attached.
QStringList driverTypeNames() {
  QStringList names;
  for (const char16_t* name : barcode_types::driverTypes()) names.append(QString::fromUtf16(name));
  return names;
}

// The alignment names go through PageTexts::translate, unlike the page's other list texts.
QStringList alignments() {
  QStringList names;
  for (const char* name : {"По центру", "Влево", "Вправо"})
    names << PageTexts::translate(QString::fromUtf8(name));
  return names;
}

}  // namespace

TfmPrintBarcode::TfmPrintBarcode(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  // The edit starts with sample digits, and maxLength limits the text to 4096 characters.
  edtBarcode = form.add(Field::edit(QStringLiteral("edtBarcode"),
                                    QStringLiteral("Данные штрихкода:"), PropertyId::BarCode)
                            .text(QStringLiteral("12345678901234567890"))
                            .maxLength(4096));
  cbBarcodeType =
      form.add(Field::list(QStringLiteral("cbBarcodeType"), QStringLiteral("Тип штрихкода:"),
                           PropertyId::BarcodeType, driverTypeNames()));
  seBarWidth = form.add(Field::spin(QStringLiteral("seBarWidth"),
                                    QStringLiteral("Ширина штриха, точек:"), PropertyId::BarWidth)
                            .range(0, 255)
                            .value(2));
  cbBarcodeAlignment =
      form.add(Field::list(QStringLiteral("cbBarcodeAlignment"), QStringLiteral("Выравнивание:"),
                           PropertyId::BarcodeAlignment, alignments()));
  cbPrintBarcodeText = form.add(Field::list(
      QStringLiteral("cbPrintBarcodeText"), QStringLiteral("Печать текста:"),
      PropertyId::PrintBarcodeText,
      QStringList{QStringLiteral("не печатать"), QStringLiteral("под штрихкодом"),
                  QStringLiteral("над штрихкодом"), QStringLiteral("под и над штрихкодом")}));
  seLineNumber =
      form.add(Field::spin(QStringLiteral("seLineNumber"),
                           QStringLiteral("Высота штрихкода, точек:"), PropertyId::LineNumber)
                   .range(0, MaxBarcodeRow)
                   .value(100));
  seFirstLineNumber =
      form.add(Field::spin(QStringLiteral("seFirstLineNumber"),
                           QStringLiteral("Номер первой линии:"), PropertyId::FirstLineNumber)
                   .range(0, MaxBarcodeRow)
                   .value(1));
  chbLineSwapBytes =
      form.add(Field::check(QStringLiteral("chbLineSwapBytes"),
                            QStringLiteral("Переворачивать байты"), PropertyId::LineSwapBytes));
  chbCutPaper = form.add(
      Field::check(QStringLiteral("chbCutPaper"), QStringLiteral("Выполнять отрезку")).checked());
  chbPrintMaxWidth = form.add(Field::check(QStringLiteral("chbPrintMaxWidth"),
                                           QStringLiteral("Печатать максимальную ширину")));
  form.add(Button::action(QStringLiteral("btnPrintBarcodeGraph"),
                          QStringLiteral("Печать штрихкода графикой"),
                          {&TFerox::PrintBarcodeGraph, &TFerox::LoadLineData, &TFerox::Draw,
                           &TFerox::FeedDocument, &TFerox::CutCheck},
                          [this] { printGraph(); }));
  form.add(Button::action(QStringLiteral("btnPrintBarcodeLine"),
                          QStringLiteral("Печать штрихкода линией"),
                          {&TFerox::PrintBarcodeLine, &TFerox::GetFontMetrics, &TFerox::PrintLine,
                           &TFerox::FeedDocument, &TFerox::CutCheck},
                          [this] { printLine(); }));
  form.add(Button::action(QStringLiteral("btnPrintBarCode"),
                          QStringLiteral("Печать штрихкода (EAN13)"),
                          {&TFerox::PrintBarCode, &TFerox::GetFontMetrics, &TFerox::PrintLine,
                           &TFerox::FeedDocument, &TFerox::CutCheck},
                          [this] { printEan13(); }));
}

void TfmPrintBarcode::setBarcode() {
  // These are the settings shared by the graphic and line paths; printEan13 sends only the data.
  field_binding::send(
      {edtBarcode, cbBarcodeType, seBarWidth, cbBarcodeAlignment, cbPrintBarcodeText});
}

// Nothing happens when the box is clear. Otherwise the cut is wrapped in pauses, so one cut takes
// two pauses.
void TfmPrintBarcode::cut() {
  if (!chbCutPaper->isChecked()) return;
  print_finishing::pause();
  print_finishing::cut();
  print_finishing::pause();
}

void TfmPrintBarcode::printGraph() {
  // The receipt ribbon is selected directly on the driver, not taken from a field.
  Driver().setUseReceiptRibbon(true);
  // The graphic path sends both the height and the first line; the line path sends only the
  // height.
  field_binding::send({seLineNumber, seFirstLineNumber});
  setBarcode();
  TDriver::Check(Driver().PrintBarcodeGraph());
  // graphicStrip pauses by itself before loading, so no extra pause is added here.
  if (chbPrintMaxWidth->isChecked()) print_finishing::graphicStrip();
  cut();
}

void TfmPrintBarcode::printLine() {
  Driver().setUseReceiptRibbon(true);
  field_binding::send({seLineNumber});
  setBarcode();
  // The byte-swap flag matters only on the line path and is sent just before PrintBarcodeLine.
  field_binding::send({chbLineSwapBytes});
  TDriver::Check(Driver().PrintBarcodeLine());
  if (chbPrintMaxWidth->isChecked()) {
    print_finishing::lineStrip();
    // With both boxes ticked, two pauses separate the strip from the cut: this one and the one
    // cut() starts with.
    print_finishing::pause();
  }
  cut();
}

void TfmPrintBarcode::printEan13() {
  // Only the data is sent: type, bar width, alignment and text position are not sent on this path.
  field_binding::send({edtBarcode});
  TDriver::Check(Driver().PrintBarCode());
  if (chbPrintMaxWidth->isChecked()) {
    print_finishing::lineStrip();
    print_finishing::pause();
  }
  cut();
}
