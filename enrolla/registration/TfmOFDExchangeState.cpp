/*
 * Shows how the register's exchange with the fiscal data operator stands. The page refreshes when
 * it is shown and on each press of the update button, whose work runs inside runWizardStep. Each
 * refresh resumes the driver's exchange and asks the fiscal storage for its exchange status. It
 * then builds one text for the label from the number of waiting documents, the connection bit and,
 * when documents wait, the newest exchange-log line.
 */
#include "TfmOFDExchangeState.h"

#include "DeviceTables.h"
#include "RegisterTables.h"
#include "RegistrationForm.h"
#include "StatusTexts.h"
#include "WizardDriver.h"
#include "WizardStep.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Enrolla {
namespace {

// InfoExchangeStatus: the register reaches its OFD.
constexpr std::int32_t ConnectedToOfd = 1 << 0;

}  // namespace

TfmOFDExchangeState::TfmOFDExchangeState(QWidget* parent)
    : TParamPage(PageClass::TfmOFDExchangeState, parent), lblState(new QLabel) {
  lblState->setObjectName(QStringLiteral("lblState"));
  nameValueLabel(*lblState, QStringLiteral("Состояние обмена с ОФД"));
  lblState->setWordWrap(true);
  auto* update = new QPushButton(QStringLiteral("Обновить состояние"));
  update->setObjectName(QStringLiteral("btnUpdate"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(lblState);
  column->addWidget(update, 0, Qt::AlignLeft);
  column->addStretch(1);
  connect(update, &QPushButton::clicked, this,
          [this] { runWizardStep(this, [this] { UpdateState(); }); });
}

void TfmOFDExchangeState::FormShow() { UpdateState(); }

void TfmOFDExchangeState::UpdateState() {
  TFerox& driver = Driver();
  // The wizard holds the exchange while it works; this page is where the documents go.
  driver.setOFDExchangeSuspended(false);
  // CheckResult comes first, so a failed status request stops the refresh before the count and the
  // flags are read from the driver.
  CheckResult(driver.FNGetInfoExchangeStatus());
  OFDExchangeState state;
  state.waitingDocuments = driver.MessageCount();
  // Only bit 0 counts: a status of 3 gives connected, and a status of 2 gives not connected.
  state.connected = (driver.InfoExchangeStatus() & ConnectedToOfd) != 0;
  // The log line is read only while documents wait. With none waiting, latestExchange keeps its
  // default.
  if (state.waitingDocuments != 0)
    state.latestExchange = ReadTableStrOpt(register_tables::NewestExchangeLogLine.table, 1,
                                           register_tables::NewestExchangeLogLine.field)
                               .trimmed();
  showValue(*lblState, OFDExchangeStateText(state));
}

}  // namespace Enrolla
