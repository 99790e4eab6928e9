/*
 * Builds the virtual register's page and drives the register through VirtualRegisterLink. Each
 * action opens a new link with link(), which first calls beforeUse_ and takes the connection
 * connection_ gives now, makes one request, and then finish reports the outcome and reads the
 * state again. readState is the gate: the action widgets are enabled only after a successful read,
 * and a failed read clears the values shown. connectionChanged disables the actions and clears the
 * old values until the next read. showOfdChoice works out which OFD controls are usable from the
 * mode list, the outage box and whether the list is enabled.
 */
#include "VirtualRegisterPage.h"

#include "FiscalSettings.h"
#include "LabelledComboBox.h"
#include "MessageBoxes.h"
#include "ModelProfile.h"
#include "RegisterTables.h"
#include "StoragePhase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// The title of the page's information and question boxes.
const QString Caption = QStringLiteral("Виртуальная ККТ");
// A year either way is more than any rehearsal of a clock check needs.
constexpr int MaxClockOffsetSeconds = 366 * 86400;

// Wide enough for the clock's date, time and offset in one line.
constexpr int OutputWidth = 380;

// Every field the page fills from the register is a read-only line of this kind.
QLineEdit* output(const char* objectName) {
  auto* field = new QLineEdit;
  field->setObjectName(QLatin1String(objectName));
  field->setReadOnly(true);
  field->setMinimumWidth(OutputWidth);
  return field;
}

// A read-only line shows its beginning, however long the text.
void showText(QLineEdit* field, const QString& text) {
  field->setText(text);
  // Without this a long text would show its end; the tooltip carries the whole text when the field
  // is too narrow for it.
  field->setCursorPosition(0);
  field->setToolTip(text);
}

QPushButton* button(const char* objectName, const QString& text) {
  auto* pushButton = new QPushButton(text);
  pushButton->setObjectName(QLatin1String(objectName));
  return pushButton;
}

void addRow(QFormLayout* rows, const QString& label, QWidget* field) {
  auto* caption = new QLabel(label);
  caption->setBuddy(field);
  rows->addRow(caption, field);
}

// A field with what acts on it beside it (a button, a switch), in one row: the page stays
// within a laptop's screen.
void addRowWithButton(QFormLayout* rows, const QString& label, QWidget* field,
                      std::initializer_list<QWidget*> beside) {
  auto* caption = new QLabel(label);
  caption->setBuddy(field);
  auto* row = new QHBoxLayout;
  // The field takes all the room left over; the widgets beside it keep their natural width.
  row->addWidget(field, 1);
  for (QWidget* widget : beside) row->addWidget(widget);
  rows->addRow(caption, row);
}

// Two labelled fields sharing a row, for the same reason.
void addTwoFieldRow(QFormLayout* rows, const QString& label, QWidget* field,
                    const QString& secondLabel, QWidget* second) {
  auto* caption = new QLabel(label);
  caption->setBuddy(field);
  auto* secondCaption = new QLabel(secondLabel);
  secondCaption->setBuddy(second);
  auto* row = new QHBoxLayout;
  row->addWidget(field, 1);
  row->addWidget(secondCaption);
  // The two fields share the room left over one to two, so the second one gets twice the width of
  // the first.
  row->addWidget(second, 2);
  rows->addRow(caption, row);
}

}  // namespace

VirtualRegisterPage::VirtualRegisterPage(LinkFactory factory, Connection connection,
                                         BeforeUse beforeUse, QWidget* parent)
    : QWidget(parent),
      factory_(std::move(factory)),
      connection_(std::move(connection)),
      beforeUse_(std::move(beforeUse)) {
  // Called once here so that the status line and the enabled buttons match the connection when the
  // page is created.
  setObjectName(QStringLiteral("tsVirtualRegister"));
  buildFields();
  connectionChanged();
}

void VirtualRegisterPage::buildFields() {
  status_ = output("edtVirtualRegisterStatus");
  lifeState_ = output("edtFNLifeState");
  storageSerial_ = output("edtFNSerialNumber");
  waiting_ = output("edtOFDQueue");
  clock_ = output("edtRegisterClock");
  readButton_ = button("btnReadVirtualRegister", QStringLiteral("Прочитать состояние"));
  resetButton_ = button("btnResetFN", QStringLiteral("Сбросить ФН (новый, не зарегистрирован)"));
  newSerial_ = new QLineEdit;
  newSerial_->setObjectName(QStringLiteral("edtNewFNSerialNumber"));
  // Only the length is limited here; installStorage checks the text with serialProblem before
  // anything is asked.
  newSerial_->setMaxLength(16);
  newSerial_->setPlaceholderText(QStringLiteral("16 цифр; пусто — номер будет выбран сам"));
  installButton_ = button("btnReplaceFN", QStringLiteral("Установить новый ФН"));
  ofdMode_ = new LabelledComboBox;
  ofdMode_->setObjectName(QStringLiteral("cbOFDMode"));
  // The item data is the ofdNetwork flag: false is the simulated OFD, true the network server;
  // showState selects by it and applyOfd sends it.
  ofdMode_->addItem(QStringLiteral("Имитация ОФД внутри ККТ"), false);
  ofdMode_->addItem(
      QStringLiteral("Сервер ОФД из таблицы %1 (по сети)").arg(register_tables::OfdServer.table),
      true);
  ofdServer_ = output("edtOFDServer");
  ofdExchange_ = output("edtOFDLastExchange");
  ofdOutage_ = new QCheckBox(QStringLiteral("Нет связи с ОФД"));
  ofdOutage_->setObjectName(QStringLiteral("chkOFDOutage"));
  ofdDelay_ = new QSpinBox;
  ofdDelay_->setObjectName(QStringLiteral("seOFDDelay"));
  ofdDelay_->setRange(0, MaxOfdDelaySeconds);
  ofdDelay_->setSuffix(QStringLiteral(" сек."));
  ofdButton_ = button("btnApplyOFD", QStringLiteral("Применить настройки ОФД"));
  clockOffset_ = new QSpinBox;
  clockOffset_->setObjectName(QStringLiteral("seClockOffset"));
  // showState clamps the offset it reads into this same range, 31,622,400 seconds either way.
  clockOffset_->setRange(-MaxClockOffsetSeconds, MaxClockOffsetSeconds);
  clockOffset_->setSuffix(QStringLiteral(" сек."));
  clockButton_ = button("btnSetClock", QStringLiteral("Перевести часы ККТ"));
  model_ = new LabelledComboBox;
  model_->setObjectName(QStringLiteral("cbModel"));
  // The item data is the profile's id, which changeModel sends and showState selects by.
  for (const ModelProfile& profile : modelProfiles())
    model_->addItem(QStringLiteral("%1: %2").arg(QString::fromUtf16(profile.description),
                                                 modelAbilities(profile)),
                    QString::fromUtf16(profile.id));
  modelButton_ = button("btnSetModel", QStringLiteral("Сменить модель"));

  auto* layout = new QVBoxLayout(this);
  // Each section is a group box with a form layout, added to the page in the order it is made.
  const auto section = [layout](const QString& title) {
    auto* box = new QGroupBox(title);
    auto* rows = new QFormLayout(box);
    layout->addWidget(box);
    return rows;
  };
  QFormLayout* state = section(QStringLiteral("Состояние"));
  addRow(state, QStringLiteral("Связь:"), status_);
  addRow(state, QStringLiteral("Фаза ФН:"), lifeState_);
  addRow(state, QStringLiteral("Номер ФН:"), storageSerial_);
  addRow(state, QStringLiteral("Ждут отправки в ОФД:"), waiting_);
  addRow(state, QStringLiteral("Часы ККТ:"), clock_);
  state->addRow(QString(), readButton_);
  QFormLayout* storage = section(QStringLiteral("Фискальный накопитель (отладочный)"));
  storage->addRow(QString(), resetButton_);
  addRowWithButton(storage, QStringLiteral("Номер нового ФН:"), newSerial_, {installButton_});
  QFormLayout* model = section(QStringLiteral("Модель"));
  addRowWithButton(model, QStringLiteral("Модель ККТ:"), model_, {modelButton_});
  QFormLayout* ofd = section(QStringLiteral("ОФД"));
  addRow(ofd, QStringLiteral("Куда ККТ отправляет документы:"), ofdMode_);
  addTwoFieldRow(ofd, QStringLiteral("Сервер ОФД:"), ofdServer_, QStringLiteral("Последний обмен:"),
                 ofdExchange_);
  addRowWithButton(ofd, QStringLiteral("Задержка ответа ОФД:"), ofdDelay_,
                   {ofdOutage_, ofdButton_});
  QFormLayout* clock = section(QStringLiteral("Часы"));
  addRow(clock, QStringLiteral("Сдвиг от часов компьютера:"), clockOffset_);
  clock->addRow(QString(), clockButton_);
  // The stretch keeps the sections at the top when the page is taller than they are.
  layout->addStretch(1);

  connect(readButton_, &QPushButton::clicked, this, &VirtualRegisterPage::readState);
  connect(resetButton_, &QPushButton::clicked, this, &VirtualRegisterPage::resetStorage);
  connect(installButton_, &QPushButton::clicked, this, &VirtualRegisterPage::installStorage);
  connect(ofdButton_, &QPushButton::clicked, this, &VirtualRegisterPage::applyOfd);
  connect(clockButton_, &QPushButton::clicked, this, &VirtualRegisterPage::shiftClock);
  connect(modelButton_, &QPushButton::clicked, this, &VirtualRegisterPage::changeModel);
  // Ticking the outage box or changing the mode works out again whether the delay and outage can
  // be edited.
  connect(ofdOutage_, &QCheckBox::toggled, this, [this] { showOfdChoice(); });
  connect(ofdMode_, &QComboBox::currentIndexChanged, this, [this] { showOfdChoice(); });
}

void VirtualRegisterPage::connectionChanged() {
  for (QLineEdit* field : {lifeState_, storageSerial_, waiting_, clock_, ofdServer_, ofdExchange_})
    field->clear();
  // A new connection must be read before anything can be done on it, so every action is disabled
  // whatever its type.
  setActionsEnabled(false);
  // The read button is the only way to enable the actions: for a type other than embedded, serial
  // or TCP it stays disabled and so does the page.
  switch (connection_().ConnectionType()) {
    case connection::Embedded:
      readButton_->setEnabled(true);
      showStatus(QStringLiteral("Встроенная виртуальная ККТ"));
      break;
    case connection::Serial:
    case connection::Tcp:
      readButton_->setEnabled(true);
      showStatus(
          QStringLiteral("Прочитайте состояние: страница доступна, если на линии "
                         "отвечает виртуальная ККТ"));
      break;
    default:
      readButton_->setEnabled(false);
      showStatus(QStringLiteral("Страница доступна только для виртуальной ККТ"));
  }
}

void VirtualRegisterPage::shown() {
  // Serial and TCP wait for the read button.
  if (connection_().ConnectionType() == connection::Embedded) readState();
}

VirtualRegisterLink VirtualRegisterPage::link() {
  // Called before each link, since each action makes a new one; an empty function is skipped.
  if (beforeUse_) beforeUse_();
  // The connection is asked for anew each time, so a link always uses what the dialog shows now,
  // not what it showed when the page was made.
  return VirtualRegisterLink(factory_, connection_());
}

void VirtualRegisterPage::setActionsEnabled(bool enabled) {
  for (QWidget* action : std::initializer_list<QWidget*>{resetButton_, newSerial_, installButton_,
                                                         ofdMode_, ofdButton_, clockOffset_,
                                                         clockButton_, model_, modelButton_})
    action->setEnabled(enabled);
  // Must come after the loop, because showOfdChoice reads whether the mode list is enabled: with
  // the actions disabled, the outage box and the delay are disabled too.
  showOfdChoice();
}

// The simulated OFD's outage and delay mean nothing to the network OFD.
void VirtualRegisterPage::showOfdChoice() {
  // For example, with the list enabled and the simulated OFD chosen, the outage box is enabled and
  // the delay is enabled only while the box is unticked; with the network server chosen both are
  // disabled.
  const bool simulated = ofdMode_->isEnabled() && !ofdMode_->currentData().toBool();
  ofdOutage_->setEnabled(simulated);
  ofdDelay_->setEnabled(simulated && !ofdOutage_->isChecked());
}

void VirtualRegisterPage::showStatus(const QString& text) { showText(status_, text); }

void VirtualRegisterPage::readState() {
  VirtualRegisterLink::State state;
  const VirtualRegisterLink::Outcome outcome = link().read(state);
  // A successful read enables the actions, a failed one disables them before the message is shown.
  setActionsEnabled(outcome.ok);
  if (!outcome.ok) {
    for (QLineEdit* field :
         {lifeState_, storageSerial_, waiting_, clock_, ofdServer_, ofdExchange_})
      field->clear();
    showStatus(outcome.message);
    return;
  }
  showState(state);
}

void VirtualRegisterPage::showState(const VirtualRegisterLink::State& state) {
  showStatus(connection_().ConnectionType() == connection::Embedded
                 ? QStringLiteral("Встроенная виртуальная ККТ")
                 : QStringLiteral("Виртуальная ККТ на линии"));
  showText(lifeState_, storage_phase::text(state.lifeState));
  showText(storageSerial_, state.storageSerial);
  // The count is given bare when the network OFD is used or the simulated one is connected;
  // otherwise a note of the missing connection follows it, as in 3 with that note.
  showText(waiting_, state.ofdNetwork || state.ofdEnabled
                         ? QString::number(state.waitingForOfd)
                         : QStringLiteral("%1 (нет связи с ОФД)").arg(state.waitingForOfd));
  // Both flag values have an item, so the match is always found.
  ofdMode_->setCurrentIndex(ofdMode_->findData(state.ofdNetwork));
  showText(ofdServer_,
           state.ofdNetwork ? state.ofdServer : QStringLiteral("не нужен для имитации"));
  showText(ofdExchange_, state.ofdNetwork ? state.ofdLatestExchange : QString());
  showText(clock_, QStringLiteral("%1, %2").arg(state.clock.toString(u"dd.MM.yyyy HH:mm:ss"),
                                                clockOffsetText(state.clockOffsetSeconds)));
  // The box is the inverse of ofdEnabled and applyOfd sends its inverse back, so an untouched box
  // keeps the register's setting.
  ofdOutage_->setChecked(!state.ofdEnabled);
  ofdDelay_->setValue(state.ofdDelaySeconds);
  showOfdChoice();
  // A model without a profile leaves the list's choice as it was.
  if (const ModelProfile* profile = findProfileByModel(state.modelId))
    model_->setCurrentIndex(model_->findData(QString::fromUtf16(profile->id)));
  // An offset beyond the spin box's range is put at its limit there; the clock line above still
  // shows the offset that was read.
  clockOffset_->setValue(int(
      std::clamp<qint64>(state.clockOffsetSeconds, -MaxClockOffsetSeconds, MaxClockOffsetSeconds)));
}

void VirtualRegisterPage::finish(const VirtualRegisterLink::Outcome& outcome) {
  if (outcome.ok)
    MessageBoxes::information(this, Caption, outcome.message);
  else
    MessageBoxes::error(this, outcome.message);
  // The state is read again after every action, even a failed one, so the fields show what the
  // register holds now; if that read fails, the actions are disabled.
  readState();
}

// Documents of the storage that the OFD has not received are lost with it: the question
// before a storage is reset or replaced says so first, from the state read just now.
QString VirtualRegisterPage::unsentWarning() {
  VirtualRegisterLink::State state;
  // An unreadable state or no waiting documents gives an empty warning, and the question then
  // starts with its own text. The read opens a link, and so calls beforeUse_, before the question
  // is asked.
  if (!link().read(state).ok || state.waitingForOfd == 0) return {};
  return QStringLiteral(
             "Внимание! %1 док. ФН %2 не переданы в ОФД: после этого они не будут "
             "переданы никогда.\r\n\r\n")
      .arg(state.waitingForOfd)
      .arg(state.storageSerial);
}

void VirtualRegisterPage::resetStorage() {
  const MessageBoxes::Question question{
      Caption,
      unsentWarning() +
          QStringLiteral("ФН %1 будет сброшен: все его документы и регистрация будут удалены, ФН "
                         "вернётся в фазу 1 (настройка), как новый. Сбросить ФН?")
              .arg(storageSerial_->text()),
      MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Warning, true};
  // Nothing is sent unless the user answers yes.
  if (!MessageBoxes::ask(this, question)) return;
  finish(link().resetStorage());
}

void VirtualRegisterPage::installStorage() {
  if (const QString problem = VirtualRegisterLink::serialProblem(newSerial_->text());
      !problem.isEmpty()) {
    // A bad number is reported and the field gets the focus again before anything is asked or
    // sent.
    MessageBoxes::error(this, problem);
    newSerial_->setFocus();
    return;
  }
  const MessageBoxes::Question question{
      Caption,
      unsentWarning() +
          QStringLiteral("Вместо ФН %1 будет установлен новый ФН. Работать с прежним ФН ККТ "
                         "больше не сможет; до регистрации новый ФН документов не примет. "
                         "Установить новый ФН?")
              .arg(storageSerial_->text()),
      MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Warning, true};
  if (!MessageBoxes::ask(this, question)) return;
  finish(link().installStorage(newSerial_->text()));
}

void VirtualRegisterPage::applyOfd() {
  // A ticked outage box sends the OFD as not enabled, with the delay and the chosen mode.
  finish(link().setOfd(!ofdOutage_->isChecked(), ofdDelay_->value(),
                       ofdMode_->currentData().toBool()));
}

void VirtualRegisterPage::changeModel() {
  finish(link().setModel(model_->currentData().toString()));
}

// Sends the spin box's offset in seconds, which the page labels as relative to the computer's
// clock.
void VirtualRegisterPage::shiftClock() { finish(link().shiftClock(clockOffset_->value())); }
