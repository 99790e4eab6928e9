#include "TfmFinalMessage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Enrolla {

TfmFinalMessage::TfmFinalMessage(QWidget* parent)
    : TParamPage(PageClass::TfmFinalMessage, parent) {
  auto* text =
      new QLabel(QStringLiteral("Все шаги выполнены. \r\nНажмите \"Далее\" для возврата в начало"));
  text->setObjectName(QStringLiteral("lblInfo"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(text);
  column->addStretch(1);
}

}  // namespace Enrolla
