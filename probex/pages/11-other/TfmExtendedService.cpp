/*
 * Offers service buttons that either write one integer into row 1 of a register table or send a
 * fixed byte command. The buttons are built from the serviceSettings and rawCommands arrays plus a
 * few written out by hand. Table writes go through selectRow1, which addresses the field and
 * checks its structure first. WriteTable then runs with the user's password, or, in
 * SetServiceTableValue, with ServicePassword, and the user's password is put back afterwards. Two
 * readers send a request and show the decoded answer in an output box.
 */
#include "TfmExtendedService.h"

#include "ConfirmedCommands.h"
#include "ExtendedServiceValues.h"
#include "PageForm.h"
#include "RegisterTables.h"
#include "TDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

// The service engineer's password the service settings table is written with.
constexpr std::int32_t ServicePassword = 111111;

// Sets the address and the value of a field of row 1 and asks the field's type.
void selectRow1(std::int32_t table, std::int32_t field, std::int32_t value) {
  TDriver& driver = Driver();
  driver.setTableNumber(table);
  driver.setRowNumber(1);
  driver.setFieldNumber(field);
  driver.setValueOfFieldInteger(value);
  // The field's structure is requested, and its result checked, before any WriteTable call.
  TDriver::Check(driver.GetFieldStruct());
}

// One integer into row 1 of a table, with the user's password.
void SetTableValue(std::int32_t table, std::int32_t field, std::int32_t value) {
  selectRow1(table, field, value);
  TDriver::Check(Driver().WriteTable());
}

// The same with the service password; the user's password comes back whatever happens.
void SetServiceTableValue(std::int32_t table, std::int32_t field, std::int32_t value) {
  selectRow1(table, field, value);
  TDriver& driver = Driver();
  // The user's password is read before the guard is set up and the service password is put in its
  // place.
  const std::int32_t userPassword = driver.Password();
  const auto restore = qScopeGuard([userPassword] { Driver().setPassword(userPassword); });
  driver.setPassword(ServicePassword);
  TDriver::Check(driver.WriteTable());
}

void writePrintForm(PrintForm form) {
  // Each write printFormWrites lists for the form goes, in order, through SetTableValue with the
  // user's password.
  for (const TableWrite& write : printFormWrites(form))
    SetTableValue(write.table, write.field, write.value);
}

// One button row: object name, caption, optional note, target field and the value written.
struct ServiceSetting {
  const char* name;
  const char* caption;
  const char* note;
  register_tables::FieldRef field;
  std::int32_t value;
};

// Entries come in pairs writing two different values to the same field.
const ServiceSetting serviceSettings[] = {
    {"btnNarrowTape", "Включить узкую ленту", nullptr, register_tables::NarrowTape, 1},
    {"btnWideTape", "Включить широкую ленту", nullptr, register_tables::NarrowTape, 0},
    {"btnFNTimeout2", "Установить таймаут ФН 2 сек", "Для быстрой работы аппарата без ФН",
     register_tables::StorageTimeout, 2},
    {"btnFNTimeout30", "Установить таймаут ФН 30 сек", nullptr, register_tables::StorageTimeout,
     30},
    {"btnLowerSensor", "Понизить чувств. датчика чековой ленты", nullptr,
     register_tables::ReceiptSensor, 50},
    {"btnRestoreSensor", "Вернуть значение чувств. датчика чеков. ленты", nullptr,
     register_tables::ReceiptSensor, 130},
    {"btnFNBugOn", "Включить обход бага ФН 996044050x", nullptr,
     register_tables::StorageFaultBypass, 1},
    {"btnFNBugOff", "Выключить обход бага ФН", nullptr, register_tables::StorageFaultBypass, 0},
};

// A button that sends fixed bytes, given as hex text with an optional note.
struct RawCommand {
  const char* name;
  const char* caption;
  const char* note;
  const char* hex;
};

// FE E2 carries the system administrator's password, as the check keys' refresh does.
const RawCommand rawCommands[] = {
    {"btnLastDocumentDate", "Установить дату последнего ФД", "Требуется прошивка 23.04.21 и новее",
     "FEE21E000000"},
    {"btn100MbitOn", "Включить 100 Мбит", "Требуется прошивка 04.10.22 и новее", "FE0E01010000"},
    {"btn100MbitOff", "Выключить 100 Мбит", nullptr, "FE0E01000000"},
};

// Decoded once; readBoardVersion sends the same bytes each time.
const QByteArray BoardVersionCommand = QByteArray::fromHex("FEEB00000000");

// A null note leaves the button as declared; otherwise the note text is attached.
ButtonDeclaration withNote(ButtonDeclaration button, const char* note) {
  return note ? Button::noted(std::move(button), QString::fromUtf8(note)) : button;
}

}  // namespace

TfmExtendedService::TfmExtendedService(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.buttonColumns(1);
  form.add(Button::action(
      QStringLiteral("btnClassicForm"), QStringLiteral("Включить классическую форму печати"),
      {&TFerox::GetFieldStruct, &TFerox::WriteTable}, [] { writePrintForm(PrintForm::Classic); }));
  form.add(Button::action(
      QStringLiteral("btnCompactForm"), QStringLiteral("Включить компактную форму печати"),
      {&TFerox::GetFieldStruct, &TFerox::WriteTable}, [] { writePrintForm(PrintForm::Compact); }));
  addServiceSettings(form);
  form.column();
  form.buttonColumns(1);
  addRawCommands(form);
}

void TfmExtendedService::addServiceSettings(PageForm& form) {
  // Each setting is captured by value, so the lambda does not depend on the loop variable.
  for (const ServiceSetting& s : serviceSettings)
    form.add(withNote(
        Button::action(QString::fromLatin1(s.name), QString::fromUtf8(s.caption),
                       {&TFerox::GetFieldStruct, &TFerox::WriteTable},
                       [s] { SetServiceTableValue(s.field.table, s.field.field, s.value); }),
        s.note));
  // The entry's position is the value written: "2 - По сети" writes 2.
  cbLogSettings = form.add(
      Field::list(QStringLiteral("cbLogSettings"), QStringLiteral("Логирование:"), std::nullopt,
                  QStringList{QStringLiteral("0 - Выключено "), QStringLiteral("1 - COM порт "),
                              QStringLiteral("2 - По сети "), QStringLiteral("3 - На SD")})
          .notStored());
  form.add(Button::action(
      QStringLiteral("btnLogSettings"), QStringLiteral("Записать настроойку логирования"),
      {&TFerox::GetFieldStruct, &TFerox::WriteTable}, [this] {
        SetServiceTableValue(register_tables::LogOutput.table, register_tables::LogOutput.field,
                             cbLogSettings->currentIndex());
      }));
}

void TfmExtendedService::addRawCommands(PageForm& form) {
  form.add(Button::action(QStringLiteral("btnBootLoader"), QStringLiteral("Перейти в режим DFU"),
                          {&TFerox::ExchangeBytes}, [] { enterBootLoader(); }));
  form.add(Button::action(QStringLiteral("btnFormatSD"), QStringLiteral("Отформатировать карту SD"),
                          {&TFerox::ExchangeBytes}, [this] { formatSdCard(this); }));
  for (const RawCommand& c : rawCommands) {
    // Decoded once per button; the bytes are captured by value.
    const QByteArray bytes = QByteArray::fromHex(c.hex);
    form.add(withNote(Button::action(QString::fromLatin1(c.name), QString::fromUtf8(c.caption),
                                     {&TFerox::ExchangeBytes},
                                     [bytes] { TDriver::Check(Driver().SendCommand(bytes)); }),
                      c.note));
  }
  edtFwVersion = form.add(Field::output(QStringLiteral("edtFwVersion"), QString()));
  form.attach(edtFwVersion,
              Button::action(QStringLiteral("btnBoardVersion"),
                             QStringLiteral("Запрос версии прошивки платы"),
                             {&TFerox::ExchangeBytes}, [this] { readBoardVersion(); }));
  form.note(QStringLiteral("Только для аппаратов с Устройством Модернизации"));
  edtOSUSupport = form.add(Field::output(QStringLiteral("edtOSUSupport"), QString()));
  form.attach(
      edtOSUSupport,
      Button::action(QStringLiteral("btnOSUSupport"), QStringLiteral("Поддержка ФН-ом ОСУ:"),
                     {&TFerox::FNGetOSUSupportStatus}, [this] { readOsuSupport(); }));
}

void TfmExtendedService::readBoardVersion() {
  // Cleared first, so a failing request leaves the box empty rather than showing the previous
  // version.
  edtFwVersion->clear();
  QByteArray answer;
  // The answer is filled in by SendCommand and then turned into text by boardVersionFromAnswer.
  Check(Driver().SendCommand(BoardVersionCommand, answer));
  edtFwVersion->setText(boardVersionFromAnswer(answer));
}

// A storage that cannot tell leaves the box empty; the page shows the result code.
void TfmExtendedService::readOsuSupport() {
  edtOSUSupport->clear();
  TDriver& driver = Driver();
  // Only a zero result fills the box.
  if (driver.FNGetOSUSupportStatus() == 0)
    edtOSUSupport->setText(OsuSupportValueToString(driver.FNOSUSupportStatus()));
}
