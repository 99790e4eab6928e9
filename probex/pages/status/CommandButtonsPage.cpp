/*
 * Builds a page from a list of Commands: each command gets a button in column 0 and, when its note
 * is not empty, a label in column 1. Pressing a button calls the command's driver member function
 * on Driver() inside run.
 */
#include "CommandButtonsPage.h"

#include "PageButton.h"
#include "TDriver.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CommandButtonsPage::CommandButtonsPage(const QString& objectName, const QString& caption,
                                       const std::vector<Command>& commands, QWidget* parent)
    : TPage(parent) {
  setObjectName(objectName);
  setWindowTitle(caption);
  auto* grid = new QGridLayout(this);
  int row = 0;
  for (const Command& command : commands) {
    QPushButton* button = makePageButton(this, command.objectName, command.caption, command.method);
    // The member pointer is copied out because commands is only a reference, valid during
    // construction, while the lambda lives as long as the button.
    const auto call = command.call;
    connect(button, &QPushButton::clicked, this, [this, call] { run([call] { (Driver().*call)(); }); });
    grid->addWidget(button, row, 0);
    if (!command.note.isEmpty()) grid->addWidget(new QLabel(command.note, this), row, 1);
    ++row;
  }
  // A stretch row after the last command keeps the buttons at the top, and stretching column 2
  // keeps the button and note columns narrow.
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(2, 1);
}
