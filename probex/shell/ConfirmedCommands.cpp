#include "ConfirmedCommands.h"

#include "MessageBoxes.h"
#include "PageTexts.h"
#include "TDriver.h"

#include <QByteArray>

namespace {

const QByteArray FormatCommand = QByteArray::fromHex("FE0400000000");
const QByteArray BootLoaderCommand = QByteArray::fromHex("FEED00000000");

void sendConfirmed(QWidget* parent, const char* text, const QByteArray& command) {
  MessageBoxes::Question question;
  question.caption = PageTexts::translate(QStringLiteral("Внимание!"));
  question.text = PageTexts::translate(QString::fromUtf8(text));
  question.buttons = MessageBoxes::Buttons::OkCancel;
  question.icon = MessageBoxes::Icon::Warning;
  question.negativeDefault = true;
  if (!MessageBoxes::ask(parent, question)) return;
  TDriver::Check(Driver().SendCommand(command));
}

}  // namespace

void formatSdCard(QWidget* parent) {
  sendConfirmed(parent, "Все файлы на SD-карте будут удалены. Отформатировать SD-карту?",
                FormatCommand);
}

void enterBootLoader(QWidget* parent) {
  sendConfirmed(parent,
                "ККТ перейдет в режим загрузчика и будет ждать новую прошивку до "
                "перезагрузки. Перейти в режим DFU?",
                BootLoaderCommand);
}
