/*
 * Builds the page for a document's header and its end: the title fields, the cliché and
 * advertising-text calls, and a hidden repeat test. Each action button first sends its page fields
 * to the driver properties they are bound to, then makes one driver call. The through number is
 * read back only when the title call returns 0, so a number from an earlier title never stays
 * beside a failed print.
 */
#include "TfmPrintHeader.h"

#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace {

// Number of title-and-wait pairs the hidden test runs; the loop stops early at the first nonzero
// result.
constexpr int TitleRounds = 10;

}  // namespace

TfmPrintHeader::TfmPrintHeader(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtDocumentName = form.add(Field::edit(QStringLiteral("edtDocumentName"),
                                         QStringLiteral("Заголовок:"), PropertyId::DocumentName)
                                 .text(QStringLiteral("Заголовок документа")));
  // The document number accepts any non-negative int, from 0 up to the int maximum, and starts at
  // 0.
  seDocumentNumber =
      form.add(Field::spin(QStringLiteral("seDocumentNumber"), QStringLiteral("Номер документа:"),
                           PropertyId::DocumentNumber)
                   .range(0, std::numeric_limits<int>::max())
                   .value(0));
  edtOpenDocumentNumber =
      form.add(Field::output(QStringLiteral("edtOpenDocumentNumber"),
                             QStringLiteral("Сквозной номер:"), PropertyId::OpenDocumentNumber));
  // Checked by default, so a plain end of document goes out with mode 1.
  chkFinishDocumentMode =
      form.add(Field::check(QStringLiteral("chkFinishDocumentMode"),
                            QStringLiteral("С рекламным текстом"), PropertyId::FinishDocumentMode)
                   .checked());
  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnPrintDocumentTitle"),
                          QStringLiteral("Печать заголовка"), {&TFerox::PrintDocumentTitle},
                          [this] { printDocumentTitle(); }));
  form.add(Button::call(QStringLiteral("btnPrintCliche"), QStringLiteral("Печать клише"),
                        &TFerox::PrintCliche));
  form.add(Button::call(QStringLiteral("btnPrintTrailer"),
                        QStringLiteral("Печать рекламного текста"), &TFerox::PrintTrailer));
  form.add(Button::action(QStringLiteral("btnFinishDocument"), QStringLiteral("Конец документа"),
                          {&TFerox::FinishDocument}, [this] { finishDocument(); }));
  // The repeat test lists both driver calls it makes, the title and the wait.
  auto* rounds = form.add(Button::action(QStringLiteral("btnPrintDocumentTitle2"),
                                         QStringLiteral("Печать заголовка 2"),
                                         {&TFerox::PrintDocumentTitle, &TFerox::WaitForPrinting},
                                         [this] { printDocumentTitleRounds(); }));
  // Created hidden: the repeat test keeps its button in the form but out of sight.
  rounds->setVisible(false);
}

void TfmPrintHeader::printDocumentTitle() {
  field_binding::send({seDocumentNumber, edtDocumentName});
  // 0 means the title printed, and the new through number is read back into its output field; any
  // other result clears the field.
  if (Driver().PrintDocumentTitle() == 0)
    field_binding::show({edtOpenDocumentNumber});
  else
    edtOpenDocumentNumber->clear();
}

// The mode is a number, 1 with the advertising text: the box goes out as 0 or 1.
void TfmPrintHeader::finishDocument() {
  field_binding::send({chkFinishDocumentMode});
  Driver().FinishDocument();
}

void TfmPrintHeader::printDocumentTitleRounds() {
  // Uses fixed number 123 and name "Doc" instead of the page's fields; a full run of TitleRounds
  // 10 makes ten title prints, each followed by a wait for printing to end.
  Driver().setDocumentNumber(123);
  Driver().setDocumentName(QStringLiteral("Doc"));
  for (int round = 0; round < TitleRounds; ++round) {
    if (Driver().PrintDocumentTitle() != 0) return;
    if (Driver().WaitForPrinting() != 0) return;
  }
}
