/*
 * Lets the user choose Ethernet, Wi-Fi or RNDIS. Next throws when nothing is selected; otherwise
 * it stores the row as the controller's NetType, sets IsRNDIS for row 2, and moves the wizard on.
 */
#include "TfmSelectNetType.h"

#include "ChoiceList.h"
#include "FeroxError.h"
#include "TController.h"

#include <QListWidget>

namespace Enrolla {

namespace {

// The rows are the network types of the controller: 0 Ethernet, 1 Wi-Fi, 2 RNDIS.
constexpr int EthernetRow = 0;
constexpr int RNDISRow = 2;

}  // namespace

TfmSelectNetType::TfmSelectNetType(QWidget* parent)
    : TParamPage(PageClass::TfmSelectNetType, parent), listBox(createChoiceList(*this)) {
  fillChoices(*listBox, {QStringLiteral("Ethernet"), QStringLiteral("WiFi"), QStringLiteral("RNDIS")});
  listBox->setAccessibleName(QStringLiteral("Тип подключения к ОФД"));
}

void TfmSelectNetType::FormShow() {
  // Each showing resets the choice to Ethernet, discarding an earlier pick.
  listBox->setCurrentRow(EthernetRow);
  listBox->setFocus();
}

void TfmSelectNetType::Next() {
  const int row = selectedRow(*listBox);
  if (row < 0) throw FeroxError(QStringLiteral("Выберите тип подключения!"));
  TController& controller = Controller();
  controller.NetType = row;
  // NetType keeps the row number itself, so the list order must match the controller's numbering.
  controller.IsRNDIS = row == RNDISRow;
  MoveOn(controller.flowState());
}

}  // namespace Enrolla
