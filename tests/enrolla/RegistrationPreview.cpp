/*
 * Renders two screenshots of the registration wizard against a scripted register. It points the
 * data folder at FOLDER/data, saves two OFD templates there and presets the register's tables and
 * version. It then walks to the OFD parameters page, picks the second template in the list and
 * grabs the window, and walks on to the INN page, fills the INN and RNM fields and grabs it again.
 * The exit code is 0 only if both pictures were written.
 */
#include "OFDTemplate.h"
#include "WizardTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTextStream>

#include <cstdio>

using namespace Enrolla;

// Usage: enrolla_registration_preview FOLDER
// Pictures the OFD page with a template chosen from the list and the INN page, on a
// recording driver that answers as a register with the OFD table; the templates live in
// FOLDER/data, and the pictures are FOLDER/ofd-params.png and FOLDER/inn.png.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Enrolla"));
  if (argc != 2) {
    std::fputs("usage: enrolla_registration_preview FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("data"))) return 1;
  // The variable is set before any template is saved, so OFDTemplateFolder() and the wizard's
  // template list both land under FOLDER/data, as the usage comment above requires.
  qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
  SaveOFDTemplate({QStringLiteral("f1.ofd-yarus.example"), QStringLiteral("7779"),
                   QStringLiteral("ООО \"Ярус\""), QStringLiteral("www.ofd-yarus.example"),
                   QStringLiteral("7704211201"), QStringLiteral("www.nalog.gov.ru"),
                   QStringLiteral("km.ofd-yarus.example"), QStringLiteral("8888"),
                   QStringLiteral("noreply@ofd-yarus.example")},
                  OFDTemplateFolder() + QStringLiteral("/ЯРУС (ОФД-Я).xml"));
  // An empty second template makes the list hold two saved entries, so index 1 below exists.
  SaveOFDTemplate({}, OFDTemplateFolder() + QStringLiteral("/Другой оператор.xml"));

  WizardWindow wizard;
  usualTableNumbers(wizard.recorder);
  answerTables(wizard.recorder, {{{17, 17}, std::int32_t(4)},
                                 {{18, 7}, QStringLiteral("ООО \"Ромашка\"")},
                                 {{18, 8}, QStringLiteral("Иванов И. И.")},
                                 {{18, 9}, QStringLiteral("г. Москва, ул. Примерная, д. 2")},
                                 {{18, 14}, QStringLiteral("Магазин у дома")}});
  wizard.recorder.preset("ECRSoftVersion", QStringLiteral("C.4"));
  wizard.walkTo(PageClass::TfmOFDParams);
  auto* templates = wizard.currentPage()->findChild<QComboBox*>(QStringLiteral("cbTemplate"));
  templates->setCurrentIndex(1);
  // Lets the page react to the index change and repaint before the window is grabbed.
  QApplication::processEvents();
  bool saved = wizard.window().grab().save(folder.filePath(QStringLiteral("ofd-params.png")));
  wizard.walkTo(PageClass::TfmINN);
  auto* inn = wizard.currentPage()->findChild<QLineEdit*>(QStringLiteral("edtINN"));
  inn->setText(QStringLiteral("1234567894"));
  wizard.currentPage()
      ->findChild<QLineEdit*>(QStringLiteral("edtRNM"))
      ->setText(QStringLiteral("0000000007012345"));
  QApplication::processEvents();
  // Short-circuit: once the first picture failed, the second grab is not taken at all and the
  // result stays false.
  saved = saved && wizard.window().grab().save(folder.filePath(QStringLiteral("inn.png")));
  QTextStream(stdout) << (saved ? "saved in " : "not saved in ") << folder.path() << '\n';
  return saved ? 0 : 1;
}
