/*
 * Builds a page where the driver loads a picture file itself and then prints a range of its rows.
 * The form fields are bound to driver properties through their PropertyId. Each action first
 * pushes the fields it needs with field_binding::send and then calls the driver method. loadImage
 * fills the first and last row boxes with the range the driver reports for the loaded picture, so
 * draw and drawEx print from that range unless the user edits it. The Open button only chooses a
 * file, shows its preview and sets the path box.
 */
#include "TfmPrintImage2.h"

#include "ErrorReporter.h"
#include "FieldBinding.h"
#include "PageForm.h"
#include "PicturePreview.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Upper bound of both row boxes. Their range starts at 0, although the first-row box starts at 1
// and the last-row box at 200.
constexpr int MaxImageRow = 1200;

}  // namespace

TfmPrintImage2::TfmPrintImage2(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtFileName = form.add(
      Field::edit(QStringLiteral("edtFileName"), QStringLiteral("Файл:"), PropertyId::FileName)
          .maxLength(4096));
  // The Open button is local and tied to no driver method. Errors from open() go through
  // ErrorReporter::guard for this page.
  form.attach(edtFileName,
              Button::local(QStringLiteral("btnOpen"), QStringLiteral("Открыть"), {},
                            [this] { ErrorReporter::guard(this, [this] { open(); }); }));
  // The path has the page's whole width; the options and the preview stand below it.
  form.band();
  chbCenterImage = form.add(Field::check(QStringLiteral("chbCenterImage"),
                                         QStringLiteral("Центрировать"), PropertyId::CenterImage)
                                .checked());
  chbShowProgress = form.add(Field::check(QStringLiteral("chbShowProgress"),
                                          QStringLiteral("Прогресс"), PropertyId::ShowProgress));
  seFirstLineNumber =
      form.add(Field::spin(QStringLiteral("seFirstLineNumber"),
                           QStringLiteral("Номер первой строки:"), PropertyId::FirstLineNumber)
                   .range(0, MaxImageRow)
                   .value(1));
  seLastLineNumber =
      form.add(Field::spin(QStringLiteral("seLastLineNumber"),
                           QStringLiteral("Номер последней строки:"), PropertyId::LastLineNumber)
                   .range(0, MaxImageRow)
                   .value(200));
  // The ribbon boxes sit among the options, but only drawEx sends them.
  ribbons.declare(form);
  form.add(Button::action(QStringLiteral("btnLoadImage"), QStringLiteral("Загрузить из файла"),
                          {&TFerox::LoadImage}, [this] { loadImage(); }));
  form.add(Button::action(QStringLiteral("btnDraw"), QStringLiteral("Печать"), {&TFerox::Draw},
                          [this] { draw(); }));
  form.add(Button::action(QStringLiteral("btnDrawEx"), QStringLiteral("Расширенная печать"),
                          {&TFerox::DrawEx}, [this] { drawEx(); }));
  form.column();
  Image = form.add(Field::display(QStringLiteral("Image"), QStringLiteral("Просмотр:")));
  Image->setAlignment(Qt::AlignCenter);
  picture_preview::prepare(*Image);
}

void TfmPrintImage2::open() {
  const auto chosen = picture_preview::choose(this, edtFileName->text());
  if (!chosen) return;
  picture_preview::show(*Image, chosen->picture);
  edtFileName->setText(chosen->path);
}

void TfmPrintImage2::loadImage() {
  TDriver& driver = Driver();
  // The line number is set to 1 before the load. The send then pushes the progress, centring and
  // file path settings that LoadImage works from.
  driver.setLineNumber(1);
  field_binding::send({chbShowProgress, chbCenterImage, edtFileName});
  driver.LoadImage();
  // Read back after the load, so a following draw covers the rows the driver reports for the
  // picture.
  seFirstLineNumber->setValue(driver.FirstLineNumber());
  seLastLineNumber->setValue(driver.LastLineNumber());
}

void TfmPrintImage2::draw() {
  field_binding::send({seFirstLineNumber, seLastLineNumber});
  Driver().Draw();
}

// Like draw, but the ribbon choices are sent first and the extended print is called.
void TfmPrintImage2::drawEx() {
  ribbons.send();
  field_binding::send({seFirstLineNumber, seLastLineNumber});
  Driver().DrawEx();
}
