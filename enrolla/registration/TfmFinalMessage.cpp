/*
 * Ends a pass with a fixed text. After an OFD setup, a summary built from RegParams by
 * OFDConnectionSummary comes before that text.
 */
#include "TfmFinalMessage.h"

#include "OFDConnection.h"
#include "TController.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Enrolla {
namespace {

const QString DoneText =
    QStringLiteral("Все шаги выполнены. \r\nНажмите \"Далее\" для возврата в начало");

}  // namespace

TfmFinalMessage::TfmFinalMessage(QWidget* parent)
    : TParamPage(PageClass::TfmFinalMessage, parent), lblInfo(new QLabel(DoneText)) {
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* column = new QVBoxLayout(this);
  column->addWidget(lblInfo);
  column->addStretch(1);
}

void TfmFinalMessage::FormShow() {
  const TController& controller = Controller();
  // The text is set on every showing, so a summary from an earlier pass never lingers.
  if (!controller.IsOFDSettingMode) {
    lblInfo->setText(DoneText);
    return;
  }
  lblInfo->setText(QStringLiteral("Связь с ОФД настроена. В ККТ записано:\r\n%1\r\n\r\n%2")
                       .arg(OFDConnectionSummary(controller.RegParams), DoneText));
}

}  // namespace Enrolla
