/*
 * Builds the about dialog in code. A bold, enlarged product heading, two selectable version rows
 * and a clickable web link sit beside the program icon, with a default OK button below them. The
 * layout fixes the dialog's size. Every caption is created first and then passed through
 * Translation::translateForm in one go. Each time the dialog is shown, it is centred again on its
 * screen.
 */
#include "TfmAbout.h"

#include "ProgramVersion.h"
#include "ScreenCentring.h"
#include "Translation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr auto WebSite = "https://www.kelvara.example/";

QLabel* heading(QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("Ferox"), parent);
  label->setObjectName(QStringLiteral("lblProductName"));
  QFont font = label->font();
  // The size scales the label's own font, so the heading stays 1.6 times the platform's size: 9 pt
  // becomes 14.4 pt.
  font.setPointSizeF(font.pointSizeF() * 1.6);
  font.setBold(true);
  label->setFont(font);
  return label;
}

QLabel* logo(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("imgIcon"));
  label->setPixmap(QPixmap(QStringLiteral(":/probex/icon.png")));
  label->setAccessibleName(QStringLiteral("Ferox"));
  return label;
}

}  // namespace

TfmAbout::TfmAbout(const QString& driverVersion, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmAbout"));
  setWindowTitle(QStringLiteral("О программе"));

  auto* versions = new QGridLayout;
  versions->setColumnStretch(1, 1);
  addVersionRow(*versions, 0, QStringLiteral("Версия драйвера:"),
                QStringLiteral("lblDriverVersion"), driverVersion);
  addVersionRow(*versions, 1, QStringLiteral("Версия теста драйвера:"),
                QStringLiteral("lblTestVersion"), programVersionText());

  auto* site =
      new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(QLatin1String(WebSite)), this);
  site->setObjectName(QStringLiteral("lblWebSite"));
  site->setOpenExternalLinks(true);
  site->setTextInteractionFlags(Qt::TextBrowserInteraction);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  // As the default button, OK answers Enter; Escape is handled by QDialog as reject.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* text = new QVBoxLayout;
  text->addWidget(heading(this));
  text->addLayout(versions);
  text->addWidget(site);
  auto* body = new QHBoxLayout;
  body->setSpacing(16);
  body->addWidget(logo(this), 0, Qt::AlignTop);
  body->addLayout(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->addLayout(body);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized and grows only
  // if a translated caption is longer.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Runs after every label and button exists, so the single pass sees all captions.
  Translation::translateForm(*this);
}

void TfmAbout::addVersionRow(QGridLayout& layout, int row, const QString& caption,
                             const QString& name, const QString& version) {
  auto* value = new QLabel(version, this);
  value->setObjectName(name);
  // Selectable by mouse and keyboard, and StrongFocus lets Tab or the buddy caption's mnemonic
  // reach the value, so a version can be copied.
  value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  value->setFocusPolicy(Qt::StrongFocus);
  auto* label = new QLabel(caption, this);
  label->setBuddy(value);
  layout.addWidget(label, row, 0);
  layout.addWidget(value, row, 1);
}

void TfmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centring after the base show uses the size the fixed layout has already set.
  centreOnScreen(*this);
}
