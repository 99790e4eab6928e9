/*
 * Opens a cash drawer: inside run, the spin box value is set as the driver's DrawerNumber and then
 * OpenDrawer is called.
 */
#include "TfmCashDrawer.h"

#include "PageFields.h"
#include "TDriver.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TfmCashDrawer::TfmCashDrawer(QWidget* parent) : TPage(parent) {
  // The lower bound is the smallest int, so any negative drawer number can be entered as well.
  seDrawer = newSpinEdit(this, QStringLiteral("seDrawer"), QStringLiteral("DrawerNumber"), 0,
                         std::numeric_limits<int>::min());
  auto* fields = new QGridLayout;
  addFieldRow(*fields, QStringLiteral("Номер денежного ящика:"), seDrawer);
  // Stretching column 2 keeps the caption and spin box columns at their natural width.
  fields->setColumnStretch(2, 1);
  QPushButton* btnOpenDrawer =
      newButton(this, QStringLiteral("btnOpenDrawer"), QStringLiteral("Открыть денежный ящик"),
                QStringLiteral("OpenDrawer"));
  connect(btnOpenDrawer, &QPushButton::clicked, this, [this] { run([this] { openDrawer(); }); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(btnOpenDrawer, 0, Qt::AlignLeft);
  layout->addStretch();
}

void TfmCashDrawer::openDrawer() {
  Driver().setDrawerNumber(seDrawer->value());
  Driver().OpenDrawer();
}
