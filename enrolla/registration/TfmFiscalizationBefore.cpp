/*
 * Previews the registration or re-registration and performs it on Next. FormShow reads the
 * register and storage serials into RegParams. It then rebuilds the report in FSlip at the preview
 * widths and puts the lines in the memo. Next hands the same RegParams to Fiscalize and moves on.
 */
#include "TfmFiscalizationBefore.h"

#include "Fiscalize.h"
#include "RegReport.h"
#include "RegistrationForm.h"
#include "TController.h"
#include "WizardDriver.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Enrolla {
namespace {

// The preview is as wide as a page of text, the labels in a column of their own.
constexpr int PreviewWidth = 80;
constexpr int PreviewLabelWidth = 24;

}  // namespace

TfmFiscalizationBefore::TfmFiscalizationBefore(QWidget* parent)
    : TParamPage(PageClass::TfmFiscalizationBefore, parent),
      FSlip(PreviewWidth, PreviewLabelWidth, false),
      lblInfo(new QLabel),
      Memo(createMemo("Memo", false)) {
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setBuddy(Memo);
  Memo->setAccessibleName(QStringLiteral("Параметры регистрации"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(lblInfo);
  column->addWidget(Memo, 1);
}

void TfmFiscalizationBefore::FormShow() {
  TRegParams& p = Controller().RegParams;
  lblInfo->setText(p.FirstTime
                       ? QStringLiteral("Будет произведена регистрация ККТ со следующими параметрами:")
                       : QStringLiteral(
                             "Будет произведена перерегистрация ККТ со следующими параметрами:"));
  // Both serials come through SerialNumber, so each is read right after its own query.
  CheckResult(Driver().ReadSerialNumber());
  p.KKTSerial = Driver().SerialNumber();
  CheckResult(Driver().FNGetSerial());
  p.FNSerial = Driver().SerialNumber();
  // Width, label width and alignment are set again before every build, to the constructor's
  // values.
  FSlip.SetWidth(PreviewWidth);
  FSlip.SetWidth2(PreviewLabelWidth);
  FSlip.SetRightAligned(false);
  FSlip.Clear();
  BuildRegReport(FSlip, p, false);
  Memo->setPlainText(FSlip.Lines().join(u'\n'));
}

void TfmFiscalizationBefore::Next() {
  // If Fiscalize throws, MoveOn is not reached and the page stays.
  Fiscalize(Controller().RegParams);
  MoveOn(Controller().flowState());
}

}  // namespace Enrolla
