/*
 * Builds the picture printing page. A picture is opened, can be turned black and white, is
 * previewed, and is then loaded into the device by one of four loads and printed by one of four
 * draw commands. The picture is held as an RgbPicture in `picture`, which every step shares;
 * image_rows turns its rows into bytes. Each load does nothing when no picture is open. A failed
 * load command asks the user whether to retry, through loadAsking. The draws send the line range,
 * and depending on the command also the ribbon flags, the scales and the buffer type.
 */
#include "TfmPrintImage.h"

#include "BlackAndWhite.h"
#include "ErrorReporter.h"
#include "FeroxError.h"
#include "FieldBinding.h"
#include "FieldReaders.h"
#include "ImageRows.h"
#include "MessageBoxes.h"
#include "PageForm.h"
#include "PageTexts.h"
#include "PicturePreview.h"
#include "TDriver.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The upper bound of the first-line and last-line fields.
constexpr int MaxRow = 1200;
// LoadLineData reaches the first 200 rows of the 320-dot memory.
constexpr int RowLoadLimit = 200;
// The number of the model parameter read when a picture opens; its value becomes the proposed
// first line.
constexpr int FirstGraphicsLineParam = 27;
constexpr int MaxScale = 255;

// The text must first pass checkIntegerText and is then parsed after trimming. A failed parse, 0,
// or anything above 255 throws with the field's name: " 2 " gives 2, while "300" or "0" throws.
int scaleOf(const QLineEdit& field) {
  checkIntegerText(field);
  bool ok = false;
  const int value = field.text().trimmed().toInt(&ok);
  if (!ok || value < 1 || value > MaxScale)
    throw FeroxError(
        PageTexts::translate(
            QStringLiteral("Некорректное значение в поле\n\"%1\": допустимо от 1 до %2"))
            .arg(fieldNameOf(field))
            .arg(MaxScale));
  return value;
}

// A load whose command cannot carry one row would never advance: it is refused.
FeroxError noRowFits(int maxCommand) {
  // The message names the command length that could not hold a row.
  return FeroxError(
      PageTexts::translate(
          QStringLiteral("Команда устройства длиной до %1 байт не вмещает ни одной строки"))
          .arg(maxCommand));
}

// Shows the driver's last result code and its description. Agreeing means the caller retries the
// same load.
bool continueAfterFailure(QWidget* page) {
  return MessageBoxes::ask(page, {.caption = QCoreApplication::applicationName(),
                                  .text = QStringLiteral("Error %1: %2\nContinue?")
                                              .arg(Driver().ResultCode())
                                              .arg(Driver().ResultCodeDescription())});
}

}  // namespace

TfmPrintImage::TfmPrintImage(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  Image = form.add(Field::display(QStringLiteral("Image"), QStringLiteral("Изображение:")));
  Image->setFrameShape(QFrame::Box);
  Image->setAlignment(Qt::AlignCenter);
  picture_preview::prepare(*Image);
  lblImageSize = form.add(
      Field::display(QStringLiteral("lblImageSize"), QStringLiteral("Размер изображения:")));
  lblImageSize->clear();  // no size until a picture is open
  cbGraphBufferType = form.add(Field::list(
      QStringLiteral("cbGraphBufferType"), QStringLiteral("Графический буфер:"),
      PropertyId::GraphBufferType,
      QStringList{QStringLiteral("Буфер расшир. графики"), QStringLiteral("Буфер графики 512")}));
  seFirstLineNumber =
      form.add(Field::spin(QStringLiteral("seFirstLineNumber"), QStringLiteral("№ первой строки:"),
                           PropertyId::FirstLineNumber)
                   .range(0, MaxRow)
                   .value(1));
  seLastLineNumber =
      form.add(Field::spin(QStringLiteral("seLastLineNumber"), QStringLiteral("№ посл. строки:"),
                           PropertyId::LastLineNumber)
                   .range(0, MaxRow)
                   .value(200));
  edtVertScale =
      form.add(Field::integer(QStringLiteral("edtVertScale"), QStringLiteral("Коэф. верт. масшт.:"),
                              PropertyId::VertScale)
                   .text(QStringLiteral("1")));
  edtHorizScale =
      form.add(Field::integer(QStringLiteral("edtHorizScale"),
                              QStringLiteral("Коэф. гориз. масшт.:"), PropertyId::HorizScale)
                   .text(QStringLiteral("1")));
  // The five ribbon boxes are added here; drawEx, drawScale and printGraphics512 send them.
  ribbons.declare(form);

  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnOpen"), QStringLiteral("Открыть файл"),
                          {&TFerox::ReadModelParamValue}, [this] { openPicture(); }));
  form.add(Button::local(QStringLiteral("btnMonochrome1"), QStringLiteral("Монохромизировать1"), {},
                         [this] { makeBlackAndWhite(black_and_white::threshold); }));
  form.add(Button::local(QStringLiteral("btnMonochrome2"), QStringLiteral("Монохромизировать2"), {},
                         [this] { makeBlackAndWhite(black_and_white::neighbourhood); }));
  form.add(Button::action(QStringLiteral("btnLoadImage"), QStringLiteral("Загрузка изображения"),
                          {&TFerox::LoadLineData}, [this] { loadRows(); }));
  form.add(Button::action(QStringLiteral("btnLoadExtended"), QStringLiteral("Расширенная загрузка"),
                          {&TFerox::ReadModelParamValue, &TFerox::LoadLineDataEx},
                          [this] { loadExtended(); }));
  form.add(Button::action(QStringLiteral("btnWideLoad"), QStringLiteral("Загрузка одной командой"),
                          {&TFerox::WideLoadLineData}, [this] { loadInOneCall(); }));
  form.add(Button::action(QStringLiteral("btnLoad512"), QStringLiteral("Загрузка графики 512"),
                          {&TFerox::ReadModelParamValue, &TFerox::LoadGraphics512},
                          [this] { load512(); }));
  form.add(Button::action(QStringLiteral("btnDraw"), QStringLiteral("Печать изображения"),
                          {&TFerox::Draw}, [this] { draw(); }));
  form.add(Button::action(QStringLiteral("btnDrawEx"), QStringLiteral("Расширенная печать"),
                          {&TFerox::DrawEx}, [this] { drawEx(); }));
  form.add(Button::action(QStringLiteral("btnDrawScale"), QStringLiteral("Печать с масштабир."),
                          {&TFerox::DrawScale}, [this] { drawScale(); }));
  form.add(Button::action(QStringLiteral("btnPrintGraphics512"),
                          QStringLiteral("Печать графики 512"), {&TFerox::PrintGraphics512},
                          [this] { printGraphics512(); }));
}

// With no selection, currentIndex() is -1, which becomes buffer 0.
int TfmPrintImage::bufferType() const { return std::max(0, cbGraphBufferType->currentIndex()); }

void TfmPrintImage::showPicture() {
  picture_preview::show(*Image, picture_preview::toImage(picture));
  // The size shows as width x height, for example 384x200.
  lblImageSize->setText(QStringLiteral("%1x%2").arg(picture.width).arg(picture.height));
}

void TfmPrintImage::openPicture() {
  const auto chosen = picture_preview::choose(this, QCoreApplication::applicationDirPath());
  // A cancelled dialog keeps the previous picture and its fields.
  if (!chosen) return;
  picture = picture_preview::toRgb(chosen->picture);
  showPicture();
  Driver().setModelParamNumber(FirstGraphicsLineParam);
  // If the read fails, the new picture is still shown but both line fields keep their old values.
  if (Driver().ReadModelParamValue() != 0) return;
  const int first = valueToInt(Driver().ModelParamValue());
  seFirstLineNumber->setValue(first);
  seLastLineNumber->setValue(picture.height + first - 1);
}

void TfmPrintImage::makeBlackAndWhite(RgbPicture (*convert)(const RgbPicture&)) {
  // The converters run only on an open picture; the result replaces the picture and is shown
  // again.
  if (picture.isEmpty()) return;
  picture = convert(picture);
  showPicture();
}

bool TfmPrintImage::loadAsking(const std::function<std::int32_t()>& load) {
  // The load runs again after every failure for as long as the user agrees, with no limit.
  // Refusing returns false so the caller stops; a result of 0 returns true.
  while (load() != 0)
    if (!continueAfterFailure(this)) return false;
  return true;
}

// The row load fills the device's rows from its first one, whatever the print range says;
// the range is the user's (opening a bitmap proposes it), no load changes it.
void TfmPrintImage::loadRows() {
  if (picture.isEmpty()) return;
  // A 300-row picture loads only its rows 1 to 200.
  const int rows = std::min(picture.height, RowLoadLimit);
  for (int r = 0; r < rows; ++r) {
    const bool done = loadAsking([&] {
      Driver().setLineNumber(r + 1);
      // Only this load passes the selected buffer type to the row encoder; the extended and
      // one-call loads pass 0.
      Driver().setLineData(image_rows::GetLineData(picture, r, bufferType(), false));
      return Driver().LoadLineData();
    });
    if (!done) break;
  }
}

void TfmPrintImage::loadExtended() {
  if (picture.isEmpty()) return;
  // The device's block capability decides between one command per block and one command per row.
  if (Driver().CapLoadBlockGraphics())
    loadExtendedBlocks();
  else
    loadExtendedRows();
}

void TfmPrintImage::loadExtendedRows() {
  const int first = seFirstLineNumber->value();
  for (int r = 0; r < picture.height; ++r) {
    const bool done = loadAsking([&] {
      Driver().setLineNumber(first + r);
      Driver().setLineData(image_rows::GetLineData(picture, r, 0, false));
      return Driver().LoadLineDataEx();
    });
    if (!done) break;
  }
}

// A failed block is sent again when the user goes on, so no rows are silently missing.
void TfmPrintImage::loadExtendedBlocks() {
  const int maxCommand = Driver().MaxCmdLength();
  // Without a row count, the throw happens before any command is sent.
  const auto perBlock = image_rows::rowsPerExtendedBlock(maxCommand);
  if (!perBlock) throw noRowFits(maxCommand);
  // Here the block numbering starts from the driver's FirstDrawLine, not from the first-line field
  // the row path uses.
  const int first = Driver().FirstDrawLine();
  // With 100 rows and 30 rows per block, the blocks start at rows 0, 30, 60 and 90, and the last
  // one holds 10 rows.
  for (int start = 0; start < picture.height; start += *perBlock) {
    const int end = std::min(picture.height, start + *perBlock);
    const bool done = loadAsking([&] {
      Driver().setLineNumber(first + start);
      QByteArray rows;
      // The block's rows are sent one after another in a single buffer.
      for (int r = start; r < end; ++r) rows += image_rows::GetLineData(picture, r, 0, false);
      Driver().setLineData(rows);
      return Driver().LoadLineDataEx();
    });
    if (!done) break;
  }
}

void TfmPrintImage::loadInOneCall() {
  if (picture.isEmpty()) return;
  QByteArray rows;
  // The whole picture goes into one buffer, placed from the first-line field, with no retry
  // prompt.
  for (int r = 0; r < picture.height; ++r) rows += image_rows::GetLineData(picture, r, 0, false);
  const int first = seFirstLineNumber->value();
  Driver().setLineData(rows);
  Driver().setLineNumber(first);
  Driver().WideLoadLineData();
}

void TfmPrintImage::load512() {
  if (picture.isEmpty()) return;
  const int maxCommand = Driver().MaxCmdLength();
  const auto blocks =
      image_rows::blocks512(picture, bufferType(), seFirstLineNumber->value(), maxCommand);
  // As in the block load, a command too short for one row stops the load before anything is sent.
  if (!blocks) throw noRowFits(maxCommand);
  for (const image_rows::Block512& block : *blocks) {
    bool empty = false;
    const bool done = loadAsking([&] {
      Driver().setFirstLineNumber(block.firstLineNumber);
      Driver().setLineLength(block.lineLength);
      Driver().setLineData(block.data);
      // The data is read back from the driver. When it is empty, the lambda returns 0 so
      // loadAsking reports success, and the flag then ends the loop.
      if (Driver().LineData().isEmpty()) {
        empty = true;
        return 0;
      }
      // The block's row count travels in the LineNumber property.
      Driver().setLineNumber(block.lineCount);
      // The buffer type is sent inside the lambda, so a retry sends it again.
      field_binding::send({cbGraphBufferType});
      return Driver().LoadGraphics512();
    });
    if (!done || empty) break;
  }
}

void TfmPrintImage::setScales() {
  // Both scales are checked before either is set, so one bad field leaves both driver values as
  // they were.
  const int vertical = scaleOf(*edtVertScale);
  const int horizontal = scaleOf(*edtHorizScale);
  Driver().setVertScale(vertical);
  Driver().setHorizScale(horizontal);
}

void TfmPrintImage::draw() {
  // This plain draw sends only the range, without the ribbon flags or the scales.
  field_binding::send({seFirstLineNumber, seLastLineNumber});
  Driver().Draw();
}

void TfmPrintImage::drawEx() {
  ribbons.send();
  field_binding::send({seFirstLineNumber, seLastLineNumber});
  Driver().DrawEx();
}

void TfmPrintImage::drawScale() {
  ribbons.send();
  field_binding::send({seFirstLineNumber, seLastLineNumber});
  setScales();
  Driver().DrawScale();
}

void TfmPrintImage::printGraphics512() {
  ribbons.send();
  field_binding::send({seFirstLineNumber, seLastLineNumber});
  setScales();
  // Only the 512 print also sends the buffer type, after the scales.
  field_binding::send({cbGraphBufferType});
  Driver().PrintGraphics512();
}
