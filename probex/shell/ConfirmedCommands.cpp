#include "ConfirmedCommands.h"

#include "DriverErrors.h"
#include "MessageBoxes.h"
#include "PageTexts.h"
#include "TDriver.h"

#include <QByteArray>

namespace {

const QByteArray FormatCommand = QByteArray::fromHex("FE0400000000");
const QByteArray BootLoaderCommand = QByteArray::fromHex("FEED00000000");

void send(const QByteArray& command) { TDriver::Check(Driver().SendCommand(command)); }

}  // namespace

// Every file on the card is gone for good: one click on the wrong button must not do that,
// so the user is asked first and "Отмена" ends the action as if it had not been pressed.
void formatSdCard(QWidget* parent) {
  MessageBoxes::Question question;
  question.caption = PageTexts::translate(QStringLiteral("Внимание!"));
  question.text = PageTexts::translate(
      QStringLiteral("Все файлы на SD-карте будут удалены. Отформатировать SD-карту?"));
  question.buttons = MessageBoxes::Buttons::OkCancel;
  question.icon = MessageBoxes::Icon::Warning;
  question.negativeDefault = true;
  if (!MessageBoxes::ask(parent, question)) throw UserDeclined();
  send(FormatCommand);
}

// A restart brings the firmware back, so nothing is lost and nothing is asked.
void enterBootLoader() { send(BootLoaderCommand); }
