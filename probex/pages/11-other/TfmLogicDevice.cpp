/*
 * Edits the driver's list of logical devices. The constructor builds fields bound to driver
 * properties and a single column of buttons. Each button sends the fields its driver method needs,
 * calls that method, and most then show every property back. Initialize fills the port and rate
 * lists, which are created empty. putParameters and showParameters carry the fields in the two
 * directions, and the port list is shifted by one each way.
 */
#include "TfmLogicDevice.h"

#include "ComputerNameDialog.h"
#include "ConnectionLists.h"
#include "FieldBinding.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Length limit shared by the name and the computer name fields.
constexpr int MaxTextLength = 4096;

}  // namespace

TfmLogicDevice::TfmLogicDevice(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  createFields(form);
  form.column();
  createButtons(form);
}

void TfmLogicDevice::createFields(PageForm& form) {
  edtLDName = form.add(
      Field::edit(QStringLiteral("edtLDName"), QStringLiteral("Название:"), PropertyId::LDName)
          .maxLength(MaxTextLength));
  // The number starts at 1. It selects the device for delete, read, write and make active.
  seLDNumber = form.add(
      Field::spin(QStringLiteral("seLDNumber"), QStringLiteral("Номер:"), PropertyId::LDNumber)
          .value(1));
  seLDIndex = form.add(
      Field::spin(QStringLiteral("seLDIndex"), QStringLiteral("Индекс:"), PropertyId::LDIndex));
  edtLDCount = form.add(Field::output(QStringLiteral("edtLDCount"), QStringLiteral("Количество:"),
                                      PropertyId::LDCount));
  // Both lists are created empty and filled in Initialize, so their entries exist only once that
  // has run.
  cbLDComNumber = form.add(Field::list(QStringLiteral("cbLDComNumber"), QStringLiteral("СOM порт:"),
                                       PropertyId::LDComNumber, std::vector<ListEntry>{}));
  cbLDBaudrate = form.add(Field::list(QStringLiteral("cbLDBaudrate"), QStringLiteral("Скорость:"),
                                      PropertyId::LDBaudrate, std::vector<ListEntry>{}));
  edtLDComputerName = form.add(Field::edit(QStringLiteral("edtLDComputerName"),
                                           QStringLiteral("Компьютер:"), PropertyId::LDComputerName)
                                   .maxLength(MaxTextLength));
  // Choosing a name is no driver action: the buttons stay as they are.
  form.attach(edtLDComputerName,
              Button::local(QStringLiteral("btnComputer"), QStringLiteral("..."),
                            QStringLiteral("LDComputerName"), [this] { chooseComputer(); }));
  // Timeout also starts at 1.
  seLDTimeout = form.add(
      Field::spin(QStringLiteral("seLDTimeout"), QStringLiteral("Таймаут:"), PropertyId::LDTimeout)
          .value(1));
}

void TfmLogicDevice::createButtons(PageForm& form) {
  form.buttonColumns(1);
  // Sends only the device number. It is used by the buttons that act on one chosen device.
  const auto withNumber = [this] { field_binding::send({seLDNumber}); };
  form.add(Button::action(QStringLiteral("btnAddLD"), QStringLiteral("Добавить ЛУ"),
                          {&TFerox::AddLD}, [this] {
                            // Adding sends every parameter but not the number. Showing afterwards
                            // brings back what the driver holds after the add.
                            putParameters();
                            Driver().AddLD();
                            showParameters();
                          }));
  form.add(Button::action(QStringLiteral("btnDeleteLD"), QStringLiteral("Удалить ЛУ"),
                          {&TFerox::DeleteLD}, [this, withNumber] {
                            // The number goes out first, so DeleteLD acts on the device chosen in
                            // the field.
                            withNumber();
                            Driver().DeleteLD();
                            showParameters();
                          }));
  form.add(Button::action(QStringLiteral("btnGetCountLD"), QStringLiteral("Количество ЛУ"),
                          {&TFerox::GetCountLD}, [this] {
                            // Nothing is sent: the count comes back in edtLDCount through
                            // showParameters.
                            Driver().GetCountLD();
                            showParameters();
                          }));
  form.add(Button::action(QStringLiteral("btnEnumLD"), QStringLiteral("Перечислить ЛУ"),
                          {&TFerox::EnumLD}, [this] {
                            // Enumeration reads the device at seLDIndex, so only the index is
                            // sent.
                            field_binding::send({seLDIndex});
                            Driver().EnumLD();
                            showParameters();
                          }));
  form.add(Button::action(QStringLiteral("btnSetParamLD"),
                          QStringLiteral("Установить параметры ЛУ"), {&TFerox::SetParamLD},
                          [this, withNumber] {
                            // Number first, then the parameters, so the write goes to the chosen
                            // device. Nothing is read back afterwards.
                            withNumber();
                            putParameters();
                            Driver().SetParamLD();
                          }));
  form.add(Button::action(QStringLiteral("btnGetParamLD"), QStringLiteral("Получить параметры ЛУ"),
                          {&TFerox::GetParamLD}, [this, withNumber] {
                            withNumber();
                            Driver().GetParamLD();
                            showParameters();
                          }));
  form.add(Button::action(QStringLiteral("btnSetActiveLD"),
                          QStringLiteral("Установить активное ЛУ"), {&TFerox::SetActiveLD},
                          [this, withNumber] {
                            withNumber();
                            Driver().SetActiveLD();
                            showParameters();
                          }));
  form.add(Button::action(QStringLiteral("btnGetActiveLD"), QStringLiteral("Получить активное ЛУ"),
                          {&TFerox::GetActiveLD}, [this] {
                            // Nothing is sent. The active device's properties come back through
                            // showParameters.
                            Driver().GetActiveLD();
                            showParameters();
                          }));
}

void TfmLogicDevice::Initialize() {
  // Both lists are refilled, so whatever was chosen in them before is replaced.
  fillPortList(*cbLDComNumber);
  fillBaudRateList(*cbLDBaudrate);
}

// The port and rate lists send their positions as the driver numbers them, also a blank
// one (a setting the list has no entry for).
void TfmLogicDevice::putParameters() {
  field_binding::send({edtLDName});
  // The rate goes as the list position itself: the first entry sends 0, and no selection sends -1.
  Driver().setLDBaudrate(cbLDBaudrate->currentIndex());
  // Ports are numbered from 1, so the first entry (index 0) sends COM 1, and no selection (index
  // -1) sends 0.
  Driver().setLDComNumber(cbLDComNumber->currentIndex() + 1);
  field_binding::send({edtLDComputerName, seLDTimeout});
}

void TfmLogicDevice::showParameters() {
  TDriver& driver = Driver();
  field_binding::show({edtLDName, edtLDCount, edtLDComputerName});
  seLDNumber->setValue(driver.LDNumber());
  // The inverse of putParameters: port 1 selects entry 0. The rate index is used unchanged.
  selectEntry(*cbLDComNumber, driver.LDComNumber() - 1);
  selectEntry(*cbLDBaudrate, driver.LDBaudrate());
  seLDIndex->setValue(driver.LDIndex());
  seLDTimeout->setValue(driver.LDTimeout());
}

void TfmLogicDevice::chooseComputer() {
  // When the dialog gives back no name, the field keeps its current text.
  if (const auto name = ComputerNameDialog::choose(this, edtLDComputerName->text()))
    edtLDComputerName->setText(*name);
}
