/*
 * Runs the device-level pages end to end against the embedded virtual register through the Ferox
 * control, in a profile of its own. The fixture frees any driver and clears the control factory
 * before installing the control, and its destructor frees the driver again and restores the saved
 * factory. clickExpecting requires the result panel to show Ok and no error message, and
 * writeField and readField address one table cell through the table page's spin boxes and value
 * field. Tests cover a table export and import round trip, a refused import, the tables dialog,
 * raw commands with the scan, and dump download, save and compare.
 */
#include "DeviceLevelTestSupport.h"
#include "DriverBusyGate.h"
#include "DriverControlFactory.h"
#include "InstallFeroxControl.h"
#include "IsolatedProfile.h"
#include "RegisteredPage.h"
#include "TDriver.h"
#include "TfmCommand.h"
#include "TfmDump.h"
#include "TfmReadDump.h"
#include "TfmTable.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

namespace {

// The pages as an engineer uses them: the Ferox control on the embedded virtual register
// in a profile of its own, the result display subscribed to the pages' actions.
class DeviceLevelOnRegister : public ::testing::Test {
 protected:
  // Members, pages included, are built before this body runs, in declaration order, and destroyed
  // after the destructor body, in reverse order.
  DeviceLevelOnRegister() {
    FreeDriver();
    previousFactory_ = setDriverControlFactory({});
    installFeroxControl();
  }
  ~DeviceLevelOnRegister() override {
    FreeDriver();
    setDriverControlFactory(std::move(previousFactory_));
  }

  // The expected result defaults to Ok.
  void clickExpecting(QWidget& page, const char* button, const QString& result = Ok) {
    SCOPED_TRACE(button);
    click(page, button);
    EXPECT_EQ(display.display.texts().result, result);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
  }

  void selectField(int table, int row, int field) {
    fieldOf<QSpinBox>(tables, "seTableNumber").setValue(table);
    fieldOf<QSpinBox>(tables, "seRowNumber").setValue(row);
    fieldOf<QSpinBox>(tables, "seFieldNumber").setValue(field);
  }
  void writeField(int table, int row, int field, const QString& value) {
    selectField(table, row, field);
    fieldOf<QLineEdit>(tables, "edtValue").setText(value);
    clickExpecting(tables, "btnWriteTable");
  }
  QString readField(int table, int row, int field) {
    selectField(table, row, field);
    // Cleared first, so text left by an earlier read cannot pass for the value just read.
    fieldOf<QLineEdit>(tables, "edtValue").clear();
    clickExpecting(tables, "btnReadTable");
    return fieldOf<QLineEdit>(tables, "edtValue").text();
  }
  static QByteArray contentsOf(const QString& file) {
    QFile f(file);
    // An empty array stands for a file that could not be opened, and callers assert it is not
    // empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  static inline const QString Ok = QStringLiteral("(0) Ошибок нет");

  IsolatedProfile profile;
  DriverControlFactory previousFactory_;
  DisplayedActions display;
  ErrorCapture errors;
  Questions questions;
  RegisteredPage<TfmTable> tables;
  RegisteredPage<TfmCommand> command;
  RegisteredPage<TfmReadDump> dumps;

 private:
};

TEST_F(DeviceLevelOnRegister, ATableEditedExportedChangedImportedBackAndCompared) {
  // "007" reads back as "7", the number the register holds.
  writeField(1, 1, 1, QStringLiteral("007"));
  EXPECT_EQ(fieldOf<QLineEdit>(tables, "edtValue").text(), "7") << "the value the register holds";
  writeField(4, 12, 1, QStringLiteral("ЖДЁМ ВАС СНОВА"));

  const QString file = profile.path("tables.csv");
  fieldOf<QLineEdit>(tables, "edtFileName").setText(file);
  clickExpecting(tables, "btnExportTables");
  const QByteArray exported = contentsOf(file);
  ASSERT_FALSE(exported.isEmpty());

  // Both cells are changed, and the import must put back the exported values.
  writeField(1, 1, 1, QStringLiteral("42"));
  writeField(4, 12, 1, QStringLiteral("ДРУГОЙ ТЕКСТ"));
  clickExpecting(tables, "btnImportTables");
  EXPECT_EQ(readField(1, 1, 1), "7");
  EXPECT_EQ(readField(4, 12, 1), "ЖДЁМ ВАС СНОВА");

  const QString again = profile.path("again.csv");
  fieldOf<QLineEdit>(tables, "edtFileName").setText(again);
  clickExpecting(tables, "btnExportTables");
  // Exporting the restored tables again must give the same bytes.
  EXPECT_EQ(contentsOf(again), exported);
}

TEST_F(DeviceLevelOnRegister, AnImportWithABadRowIsRefusedWhole) {
  const QString file = profile.path("tables.csv");
  fieldOf<QLineEdit>(tables, "edtFileName").setText(file);
  clickExpecting(tables, "btnExportTables");
  QByteArray bytes = contentsOf(file);
  // The first cell's value becomes 9 and a row setting it to 100 is appended; the import fails
  // with code 94 and the 9 is not applied either.
  bytes.replace("1;1;1;\"Номер кассы в магазине\";1\n", "1;1;1;\"Номер кассы в магазине\";9\n");
  bytes.append("1;1;1;\"Номер кассы в магазине\";100\n");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();
  click(tables, "btnImportTables");
  EXPECT_TRUE(display.display.texts().result.startsWith("(94)"))
      << display.display.texts().result.toStdString();
  EXPECT_EQ(readField(1, 1, 1), "1");
}

TEST_F(DeviceLevelOnRegister, TheTablesDialogEditsACellOnTheRegister) {
  // Queued with no delay, so it runs in the modal dialog's event loop once the click has opened
  // it.
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* list = dialog->findChild<QComboBox*>("cbTables");
    ASSERT_GE(list->count(), 1);
    EXPECT_TRUE(list->itemText(0).startsWith("1. "));
    auto* grid = dialog->findChild<QTableWidget*>("sgTable");
    // The value 100 is refused with a status starting "Ошибка 94" and the cell goes back to "1";
    // 12 is accepted and read back after the dialog closes.
    grid->item(0, 0)->setText(QStringLiteral("100"));
    EXPECT_TRUE(dialog->findChild<QLabel*>("lblStatus")->text().startsWith("Ошибка 94"));
    EXPECT_EQ(grid->item(0, 0)->text(), "1") << "a refused value is put back";
    grid->item(0, 0)->setText(QStringLiteral("12"));
    EXPECT_EQ(grid->item(0, 0)->text(), "12");
    dialog->close();
  });
  clickExpecting(tables, "btnShowTablesDlg");
  EXPECT_EQ(readField(1, 1, 1), "12");
}

// The dialog stands over the program's window, the page staying a plain child of it, and
// shows every field's name and values whole.
TEST_F(DeviceLevelOnRegister, TheTablesDialogStandsOverTheWindowWithItsHeadersWhole) {
  // The page is a child of a shown window; the dialog's parent must be that window and each column
  // at least as wide as its header and contents ask.
  QWidget window;
  auto* page = new RegisteredPage<TfmTable>;
  page->setParent(&window);
  window.show();
  QTimer::singleShot(0, [&window] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &window);
    auto* grid = dialog->findChild<QTableWidget*>("sgTable");
    // The width the cells' contents ask for, which the table view keeps to itself.
    const QAbstractItemView& cells = *grid;
    ASSERT_GT(grid->columnCount(), 1);
    const QHeaderView* header = grid->horizontalHeader();
    for (int column = 0; column < grid->columnCount(); ++column) {
      SCOPED_TRACE(grid->horizontalHeaderItem(column)->text().toStdString());
      EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
      EXPECT_GE(header->sectionSize(column), cells.sizeHintForColumn(column));
    }
    dialog->close();
  });
  clickExpecting(*page, "btnShowTablesDlg");
  // Opening the dialog must not turn the page into a native window.
  EXPECT_FALSE(page->testAttribute(Qt::WA_NativeWindow));
}

TEST_F(DeviceLevelOnRegister, ARawCommandAndTheUnsupportedCommandScan) {
  fieldOf<QLineEdit>(command, "edtCommand").setText(QStringLiteral("FC"));
  // "FC" succeeds and its answer starts with "FC 00"; "FC 0" is refused at position 4 and leaves
  // the answer empty.
  clickExpecting(command, "btnExchangeBytes");
  EXPECT_TRUE(fieldOf<QLineEdit>(command, "edtAnswer").text().startsWith("FC 00"));

  fieldOf<QLineEdit>(command, "edtCommand").setText(QStringLiteral("FC 0"));
  click(command, "btnExchangeBytes");
  EXPECT_TRUE(display.display.texts().result.contains("Неполный байт в позиции 4"))
      << display.display.texts().result.toStdString();
  EXPECT_TRUE(fieldOf<QLineEdit>(command, "edtAnswer").text().isEmpty());

  click(command, "btnUnsupported");
  // RegisterPatience gives the scan of the real register more time.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !DriverBusyGate::heldBy() &&
               fieldOf<QPushButton>(command, "btnUnsupported").isEnabled();
      },
      RegisterPatience));
  const QStringList lines = memoLines(command);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0], "Неподдерживаемые команды");
  EXPECT_TRUE(lines.contains("77"));
  // Codes the register answers are not listed, while 77 is, and no error ends the list.
  for (const char* known : {"10", "13", "16", "1e", "1f", "fc"})
    EXPECT_FALSE(lines.contains(known)) << known;
  EXPECT_FALSE(lines.last().startsWith("Error"));
}

// Collects the information boxes instead of showing them.
class Informations {
 public:
  // The hook is replaced for this object's lifetime and the previous one restored in the
  // destructor.
  Informations() {
    previous_ = MessageBoxes::setInformationHook(
        [this](QWidget*, const QString&, const QString& text) { texts << text; });
  }
  ~Informations() { MessageBoxes::setInformationHook(std::move(previous_)); }
  QStringList texts;

 private:
  MessageBoxes::InformationHook previous_;
};

TEST_F(DeviceLevelOnRegister, ADumpDownloadedInterruptedDownloadedAgainSavedAndCompared) {
  fieldOf<QComboBox>(dumps, "cbDevice").setCurrentIndex(6);
  const auto downloadEnded = [&] {
    return QTest::qWaitFor(
        [&] {
          return !DriverBusyGate::heldBy() && fieldOf<QPushButton>(dumps, "btnLoad").isEnabled();
        },
        RegisterPatience);
  };
  click(dumps, "btnLoad");
  ASSERT_TRUE(downloadEnded());
  // A full download gives 16384 bytes.
  const QByteArray full = dumps.dump();
  ASSERT_EQ(full.size(), 16384);

  click(dumps, "btnLoad");
  // Stop right after Load interrupts the download, whose bytes are appended after the first dump.
  click(dumps, "btnStop");
  ASSERT_TRUE(downloadEnded());
  const QByteArray interrupted = dumps.dump().mid(full.size());
  EXPECT_TRUE(dumps.dump().startsWith(full)) << "the first download stays";
  EXPECT_LE(interrupted.size(), full.size());
  EXPECT_TRUE(full.startsWith(interrupted)) << "an interrupted dump is the start of the memory";

  click(dumps, "btnLoad");
  ASSERT_TRUE(downloadEnded());
  // The third download is appended whole after the two earlier ones.
  EXPECT_EQ(dumps.dump(), full + interrupted + full)
      << "each download starts from the first block and goes after the earlier ones";

  // The file dialog answers with this path for the save and later for the compare.
  FileChoices files;
  files.answer = profile.path("reference.bin");
  click(dumps, "btnSave");
  // Installed before the compares so that both information boxes are captured.
  Informations informations;
  TfmDump dialog(dumps.dump());
  click(dialog, "btnCompare");
  QFile reference(profile.path("reference.bin"));
  ASSERT_TRUE(reference.open(QIODevice::ReadWrite));
  // One byte at offset 100 is overwritten, so the second compare must report a mismatch.
  reference.seek(100);
  reference.write("x");
  reference.close();
  click(dialog, "btnCompare");
  EXPECT_EQ(informations.texts,
            (QStringList{"Прошивка совпадает с эталонной.", "Прошивка не совпадает с эталонной."}));
  // The last file question asked is the compare's choice of reference file.
  EXPECT_EQ(files.asked.last().caption, "Выбрать эталонный файл");
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

}  // namespace
