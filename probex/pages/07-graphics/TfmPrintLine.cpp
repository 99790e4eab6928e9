/*
 * Builds a page with two ways to print a graphic line through the driver's PrintLine. The first
 * repeats hex data typed by the user a chosen number of times, optionally with its bytes swapped.
 * The second prints a solid line of all-set bytes whose length is checked against the line width.
 * Each band pushes its own fields before the call. The black-line band reuses the LineNumber
 * property for its count and fills LineData itself.
 */
#include "TfmPrintLine.h"

#include "FeroxError.h"
#include "FieldBinding.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// MaxLength caps the hex text and the black line's byte count. MaxRepeats caps both repeat counts,
// whose boxes start at 1.
constexpr int MaxLength = 4096;
constexpr int MaxRepeats = 65535;

}  // namespace

TfmPrintLine::TfmPrintLine(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.band(QStringLiteral("Линия"), QStringLiteral("gbLine"));
  edtLineData = form.add(Field::edit(QStringLiteral("edtLineData"), QStringLiteral("Данные, Hex:"),
                                     PropertyId::LineDataHex)
                             .text(QStringLiteral("FF FF FF FF FF FF FF FF FF FF FF FF "))
                             .maxLength(MaxLength));
  seLineNumber =
      form.add(Field::spin(QStringLiteral("seLineNumber"), QStringLiteral("Количество, 0..65535:"),
                           PropertyId::LineNumber)
                   .range(1, MaxRepeats)
                   .value(10));
  chbLineSwapBytes =
      form.add(Field::check(QStringLiteral("chbLineSwapBytes"),
                            QStringLiteral("Переворачивать байты"), PropertyId::LineSwapBytes));
  ribbons.declare(form);
  form.add(Button::action(QStringLiteral("btnPrintLine"), QStringLiteral("Печать линии"),
                          {&TFerox::PrintLine}, [this] { printLine(); }));

  form.band(QStringLiteral("Черная линия"), QStringLiteral("gbBlackLine"));
  // Bound to the same LineNumber property as seLineNumber, so the driver uses the count of
  // whichever band's button last sent it.
  seLineCount = form.add(Field::spin(QStringLiteral("seLineCount"),
                                     QStringLiteral("Количество линий:"), PropertyId::LineNumber)
                             .range(1, MaxRepeats)
                             .value(20));
  // Bound to LineData but never sent through the binding: printBlackLine builds the data from this
  // count instead.
  seByteCount = form.add(Field::spin(QStringLiteral("seByteCount"),
                                     QStringLiteral("Длина линии, байт:"), PropertyId::LineData)
                             .range(0, MaxLength));
  form.add(Button::action(QStringLiteral("btnPrintBlackLine"), QStringLiteral("Печать линии"),
                          {&TFerox::GetFontMetrics, &TFerox::PrintLine},
                          [this] { printBlackLine(); }));
}

void TfmPrintLine::printLine() {
  ribbons.send();
  field_binding::send({edtLineData, seLineNumber, chbLineSwapBytes});
  Driver().PrintLine();
}

void TfmPrintLine::printBlackLine() {
  TDriver& driver = Driver();
  // Font 1 is set so that the fallback GetFontMetrics reports the print width for that font.
  driver.setFontType(1);
  // MaxLineWidth is used when it is nonzero. Zero falls back to PrintWidth divided by 8, for
  // example 576 gives 72.
  int width = driver.MaxLineWidth();
  if (width == 0) {
    TDriver::Check(driver.GetFontMetrics());
    width = driver.PrintWidth() / 8;
  }
  // A length over the width is refused before anything is sent; a length equal to the width is
  // allowed.
  if (seByteCount->value() > width)
    throw FeroxError(PageTexts::translate(QStringLiteral("Неверная длина линии")));
  // Every byte is 0xFF, so every bit of the line is set. A count of 0 gives empty data.
  driver.setLineData(QByteArray(seByteCount->value(), '\xFF'));
  field_binding::send({seLineCount});
  driver.PrintLine();
}
