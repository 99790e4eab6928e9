#include "RegisterListingPage.h"

#include "DriverBusyGate.h"
#include "PageFields.h"
#include "TDriver.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

constexpr int ButtonColumns = 2;

}  // namespace

RegisterListingPage::RegisterListingPage(QWidget* parent) : TPage(parent) {
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setReadOnly(true);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Memo->setAccessibleName(QStringLiteral("Регистры"));

  FButtons = new QGridLayout;
  btnStop = newButton(this, QStringLiteral("btnStop"), QStringLiteral("Прервать"), QString());
  btnStop->setEnabled(false);
  connect(btnStop, &QPushButton::clicked, this, [this] { FStopRequested = true; });
  FButtons->setColumnStretch(ButtonColumns, 1);
  placeButtons();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo, 1);
  layout->addLayout(FButtons);
}

void RegisterListingPage::EnableButtons(bool Value) {
  TPage::EnableButtons(Value);
  btnStop->setEnabled(FSweeping && !Value);
}

void RegisterListingPage::addSweepButton(const QString& objectName, const QString& caption,
                                         const QString& method, Sweep sweep) {
  addActionButton(objectName, caption, method, [this, sweep] { runSweep(sweep); });
}

QPushButton* RegisterListingPage::addActionButton(const QString& objectName, const QString& caption,
                                                  const QString& method,
                                                  std::function<void()> action) {
  QPushButton* button = newButton(this, objectName, caption, method);
  connect(button, &QPushButton::clicked, this, [this, action] { run(action); });
  FActionButtons << button;
  placeButtons();
  return button;
}

void RegisterListingPage::placeButtons() {
  // The page's buttons in the order they were added, two to a row, the stop button last.
  while (QLayoutItem* item = FButtons->takeAt(0)) delete item;
  const QList<QPushButton*> buttons = FActionButtons + QList<QPushButton*>{btnStop};
  for (int i = 0; i < buttons.size(); ++i)
    FButtons->addWidget(buttons[i], i / ButtonColumns, i % ButtonColumns);
}

void RegisterListingPage::runSweep(Sweep sweep) {
  // The sweep lets events run between its reads, so another page's button could start an
  // action in the middle of it; the gate refuses such actions until the sweep ends.
  const DriverBusyGate::Holder busy(windowTitle());
  FStopRequested = false;
  FSweeping = true;
  btnStop->setEnabled(true);
  Memo->clear();
  FLineCount = 0;
  struct SweepEnd {
    RegisterListingPage& page;
    ~SweepEnd() {
      page.FSweeping = false;
      page.btnStop->setEnabled(false);
      page.Memo->moveCursor(QTextCursor::Start);
    }
  } end{*this};
  sweep(Driver(), {[this](const QString& line) { addLine(line); },
                   [this] { return FStopRequested; }, [] { QCoreApplication::processEvents(); }});
}

void RegisterListingPage::addLine(const QString& line) {
  // Line by line, so that an empty line is kept even at the start of the listing.
  QTextCursor cursor(Memo->document());
  cursor.movePosition(QTextCursor::End);
  if (FLineCount++ > 0) cursor.insertBlock();
  cursor.insertText(line);
}
