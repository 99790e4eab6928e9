/*
 * Builds the "ЛУ" page for the driver's logical devices: a grid of fields on the left and a column
 * of action buttons on the right. Each button runs through run and writes only the fields its call
 * needs before the call. Most then copy every LD property back into the fields, so the page shows
 * what the driver holds afterwards. The COM combo is offset by one from the driver's COM number in
 * both directions.
 */
#include "TfmLogicDevice.h"

#include "ComputerNameDialog.h"
#include "ConnectionLists.h"
#include "PageFields.h"
#include "TDriver.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>

namespace {

// Caps the name and computer name edits.
constexpr int MaxTextLength = 4096;

}  // namespace

TfmLogicDevice::TfmLogicDevice(QWidget* parent) : TPage(parent) {
  setObjectName(QStringLiteral("fmLogicDevice"));
  setWindowTitle(QStringLiteral("ЛУ"));
  createFields();
  createButtons();
}

void TfmLogicDevice::createFields() {
  auto* grid = new QGridLayout(this);
  edtLDName = newEdit(this, QStringLiteral("edtLDName"), QStringLiteral("LDName"));
  edtLDName->setMaxLength(MaxTextLength);
  seLDNumber = newSpinEdit(this, QStringLiteral("seLDNumber"), QStringLiteral("LDNumber"), 1);
  seLDIndex = newSpinEdit(this, QStringLiteral("seLDIndex"), QStringLiteral("LDIndex"), 0);
  edtLDCount = newOutputEdit(this, QStringLiteral("edtLDCount"), QStringLiteral("LDCount"));
  cbLDComNumber = newComboBox(this, QStringLiteral("cbLDComNumber"), QStringLiteral("LDComNumber"));
  cbLDBaudrate = newComboBox(this, QStringLiteral("cbLDBaudrate"), QStringLiteral("LDBaudrate"));
  edtLDComputerName =
      newEdit(this, QStringLiteral("edtLDComputerName"), QStringLiteral("LDComputerName"));
  edtLDComputerName->setMaxLength(MaxTextLength);
  seLDTimeout = newSpinEdit(this, QStringLiteral("seLDTimeout"), QStringLiteral("LDTimeout"), 1);

  addFieldRow(*grid, QStringLiteral("Название:"), edtLDName);
  addFieldRow(*grid, QStringLiteral("Номер:"), seLDNumber);
  addFieldRow(*grid, QStringLiteral("Индекс:"), seLDIndex);
  addFieldRow(*grid, QStringLiteral("Количество:"), edtLDCount);
  addFieldRow(*grid, QStringLiteral("СOM порт:"), cbLDComNumber);
  addFieldRow(*grid, QStringLiteral("Скорость:"), cbLDBaudrate);
  auto* computer = new QWidget(this);
  auto* computerRow = new QHBoxLayout(computer);
  computerRow->setContentsMargins(0, 0, 0, 0);
  computerRow->addWidget(edtLDComputerName);
  QPushButton* btnComputer = newButton(computer, QStringLiteral("btnComputer"),
                                       QStringLiteral("..."), QStringLiteral("LDComputerName"));
  computerRow->addWidget(btnComputer);
  // The label's buddy is the edit itself, not the container with the button, so the label focuses
  // the text field.
  addFieldRow(*grid, QStringLiteral("Компьютер:"), computer)->setBuddy(edtLDComputerName);
  addFieldRow(*grid, QStringLiteral("Таймаут:"), seLDTimeout);
  // Choosing a name is no driver action: the buttons stay as they are.
  connect(btnComputer, &QPushButton::clicked, this, &TfmLogicDevice::chooseComputer);
}

void TfmLogicDevice::createButtons() {
  struct Button {
    const char* name;
    const char* caption;
    const char* method;
    std::function<void()> action;
  };
  // AddLD writes every field but the number; DeleteLD, SetParamLD, GetParamLD and SetActiveLD
  // write LDNumber first; EnumLD writes LDIndex; SetParamLD alone does not read the fields back.
  const Button buttons[] = {
      {"btnAddLD", "Добавить ЛУ", "AddLD",
       [this] {
         putParameters();
         Driver().AddLD();
         showParameters();
       }},
      {"btnDeleteLD", "Удалить ЛУ", "DeleteLD",
       [this] {
         Driver().setLDNumber(seLDNumber->value());
         Driver().DeleteLD();
         showParameters();
       }},
      {"btnGetCountLD", "Количество ЛУ", "GetCountLD",
       [this] {
         Driver().GetCountLD();
         showParameters();
       }},
      {"btnEnumLD", "Перечислить ЛУ", "EnumLD",
       [this] {
         Driver().setLDIndex(seLDIndex->value());
         Driver().EnumLD();
         showParameters();
       }},
      {"btnSetParamLD", "Установить параметры ЛУ", "SetParamLD",
       [this] {
         Driver().setLDNumber(seLDNumber->value());
         putParameters();
         Driver().SetParamLD();
       }},
      {"btnGetParamLD", "Получить параметры ЛУ", "GetParamLD",
       [this] {
         Driver().setLDNumber(seLDNumber->value());
         Driver().GetParamLD();
         showParameters();
       }},
      {"btnSetActiveLD", "Установить активное ЛУ", "SetActiveLD",
       [this] {
         Driver().setLDNumber(seLDNumber->value());
         Driver().SetActiveLD();
         showParameters();
       }},
      {"btnGetActiveLD", "Получить активное ЛУ", "GetActiveLD",
       [this] {
         Driver().GetActiveLD();
         showParameters();
       }},
  };
  // The page layout is the grid from createFields, so createFields must run first; the column
  // spans every field row in grid column 2.
  auto* grid = static_cast<QGridLayout*>(layout());
  auto* column = new QVBoxLayout;
  for (const Button& b : buttons) {
    QPushButton* button = newButton(this, QString::fromLatin1(b.name), QString::fromUtf8(b.caption),
                                    QString::fromLatin1(b.method));
    column->addWidget(button);
    // Unlike the connection page, no UpdatePage follows the action; the refresh is inside each
    // action.
    connect(button, &QPushButton::clicked, this, [this, action = b.action] { run(action); });
  }
  column->addStretch();
  grid->addLayout(column, 0, 2, grid->rowCount(), 1);
  // An empty row below takes the spare height so the field rows stay packed at the top.
  grid->setRowStretch(grid->rowCount(), 1);
}

// The lists must be filled before showParameters can select entries in them.
void TfmLogicDevice::Initialize() {
  fillPortList(*cbLDComNumber);
  fillBaudRateList(*cbLDBaudrate);
}

// COM index 0 is sent as 1; the baud rate goes as the combo index; LDNumber is left to the caller.
void TfmLogicDevice::putParameters() {
  TDriver& driver = Driver();
  driver.setLDName(edtLDName->text());
  driver.setLDBaudrate(cbLDBaudrate->currentIndex());
  driver.setLDComNumber(cbLDComNumber->currentIndex() + 1);
  driver.setLDComputerName(edtLDComputerName->text());
  driver.setLDTimeout(seLDTimeout->value());
}

// The reverse of putParameters: an LDComNumber of 1 selects index 0.
void TfmLogicDevice::showParameters() {
  TDriver& driver = Driver();
  edtLDName->setText(driver.LDName());
  seLDNumber->setValue(driver.LDNumber());
  selectEntry(*cbLDComNumber, driver.LDComNumber() - 1);
  selectEntry(*cbLDBaudrate, driver.LDBaudrate());
  edtLDCount->setText(QString::number(driver.LDCount()));
  seLDIndex->setValue(driver.LDIndex());
  edtLDComputerName->setText(driver.LDComputerName());
  seLDTimeout->setValue(driver.LDTimeout());
}

// The edit changes only when the dialog returns a name.
void TfmLogicDevice::chooseComputer() {
  if (const auto name = ComputerNameDialog::choose(this, edtLDComputerName->text()))
    edtLDComputerName->setText(*name);
}
