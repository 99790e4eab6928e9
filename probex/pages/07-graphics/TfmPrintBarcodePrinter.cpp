/*
 * Builds the page that prints barcodes with the printer's own barcode command. printBarcode prints
 * the chosen type and data. printAll prints each built-in sample under a separator line and its
 * caption, taking the type and data from the sample and not from the fields. Both paths first send
 * the shared layout (height, bar width, HRI font and position). Both end in finish, which cuts and
 * then prints the full-width strip when the boxes ask for it.
 */
#include "TfmPrintBarcodePrinter.h"

#include "BarcodeTypes.h"
#include "FieldBinding.h"
#include "PageForm.h"
#include "PrintFinishing.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The highest barcode height the height field accepts.
constexpr int MaxHeight = 1199;

// Each entry shows a type's name and carries its printer code.
std::vector<ListEntry> printerTypeEntries() {
  std::vector<ListEntry> entries;
  for (const auto& type : barcode_types::printerTypes())
    entries.push_back({QString::fromUtf16(type.name), type.code});
  return entries;
}

}  // namespace

TfmPrintBarcodePrinter::TfmPrintBarcodePrinter(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtBarcode = form.add(Field::edit(QStringLiteral("edtBarcode"),
                                    QStringLiteral("Данные штрихкода:"), PropertyId::BarCode)
                            .text(QStringLiteral("12345678901234567890")));
  cbBarcodeType =
      form.add(Field::list(QStringLiteral("cbBarcodeType"), QStringLiteral("Тип штрихкода:"),
                           PropertyId::BarcodeType, printerTypeEntries()));
  seBarWidth = form.add(Field::spin(QStringLiteral("seBarWidth"),
                                    QStringLiteral("Ширина штриха, точек:"), PropertyId::BarWidth)
                            .range(0, 255)
                            .value(2));
  seLineNumber =
      form.add(Field::spin(QStringLiteral("seLineNumber"),
                           QStringLiteral("Высота штрихкода, точек:"), PropertyId::LineNumber)
                   .range(0, MaxHeight)
                   .value(100));
  seFontType = form.add(
      Field::spin(QStringLiteral("seFontType"), QStringLiteral("Шрифт HRI"), PropertyId::FontType)
          .range(0, 255));
  seHRIPosition = form.add(Field::spin(QStringLiteral("seHRIPosition"),
                                       QStringLiteral("Позиция HRI:"), PropertyId::HRIPosition)
                               .range(0, 255));
  chbCutPaper = form.add(
      Field::check(QStringLiteral("chbCutPaper"), QStringLiteral("Выполнять отрезку")).checked());
  // Unlike the driver-barcode page, this box starts ticked.
  chbPrintMaxWidth = form.add(Field::check(QStringLiteral("chbPrintMaxWidth"),
                                           QStringLiteral("Печатать максимальную ширину"))
                                  .checked());
  form.add(Button::action(QStringLiteral("btnPrintBarcode"),
                          QStringLiteral("Печать штрихкода средствами принтера"),
                          {&TFerox::PrintBarcodeUsingPrinter, &TFerox::FeedDocument,
                           &TFerox::CutCheck, &TFerox::GetFontMetrics, &TFerox::PrintLine},
                          [this] { printBarcode(); }));
  form.add(Button::action(
      QStringLiteral("btnPrintAll"), QStringLiteral("Печатать все штрих-коды"),
      {&TFerox::PrintString, &TFerox::PrintBarcodeUsingPrinter, &TFerox::FeedDocument,
       &TFerox::CutCheck, &TFerox::GetFontMetrics, &TFerox::PrintLine},
      [this] { printAll(); }));
}

void TfmPrintBarcodePrinter::setLayout() {
  // The layout is sent once per button press; printAll reuses it for every sample.
  field_binding::send({seLineNumber, seBarWidth, seHRIPosition, seFontType});
}

void TfmPrintBarcodePrinter::finish() {
  if (chbCutPaper->isChecked()) {
    // The pause comes after the cut, before anything else is sent.
    print_finishing::cut();
    print_finishing::pause();
  }
  // The strip is printed after the cut, so it does not land on the receipt that was just cut.
  if (chbPrintMaxWidth->isChecked()) print_finishing::lineStrip();
}

void TfmPrintBarcodePrinter::printBarcode() {
  setLayout();
  // Only the single-barcode path sends the type and data fields.
  field_binding::send({cbBarcodeType, edtBarcode});
  TDriver::Check(Driver().PrintBarcodeUsingPrinter());
  finish();
}

void TfmPrintBarcodePrinter::printAll() {
  setLayout();
  for (const auto& sample : barcode_types::printerSamples()) {
    // A line of 35 dashes separates the samples.
    Driver().setStringForPrinting(QString(35, u'-'));
    TDriver::Check(Driver().PrintString());
    Driver().setStringForPrinting(QString::fromUtf16(sample.caption));
    TDriver::Check(Driver().PrintString());
    Driver().setBarcodeType(sample.code);
    Driver().setBarCode(QString::fromUtf16(sample.data));
    // A failed sample throws through Check, which stops the run and skips finish.
    TDriver::Check(Driver().PrintBarcodeUsingPrinter());
  }
  finish();
}
