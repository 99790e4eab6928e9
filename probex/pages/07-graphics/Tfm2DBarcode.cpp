/*
 * Builds the two-dimensional barcode page and runs its two print paths. Each widget is declared
 * with a driver property, so field_binding::send later copies the chosen widgets to the driver.
 * For a file, openFile stores the bytes in fileData and loadData loads them into the device as
 * numbered blocks. loadData also sets the start block to 0 and the length to the file size, and
 * printFromFile then prints from those blocks. printString instead sends the edit's text and
 * prints it with LoadAndPrint2DBarcode. Both paths send the symbol parameters first and cut only
 * when the box is ticked; changing the type relabels the five parameter fields.
 */
#include "Tfm2DBarcode.h"

#include "BarcodeData.h"
#include "BarcodeFile.h"
#include "BarcodeTypes.h"
#include "ErrorReporter.h"
#include "FieldBinding.h"
#include "PageForm.h"
#include "PrintFinishing.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The five parameter spin boxes match these arrays by index: each takes its property and its
// starting value from the same position. The loop in the constructor relies on both arrays having
// five entries.
constexpr PropertyId parameterProperties[] = {
    PropertyId::BarcodeParameter1, PropertyId::BarcodeParameter2, PropertyId::BarcodeParameter3,
    PropertyId::BarcodeParameter4, PropertyId::BarcodeParameter5};
constexpr int parameterDefaults[] = {0, 0, 6, 0, 2};

// Each entry shows the type's name and carries its device code.
std::vector<ListEntry> typeEntries() {
  std::vector<ListEntry> entries;
  for (const auto& type : barcode_types::twoDimensionalTypes())
    entries.push_back({QString::fromUtf16(type.name), type.code});
  return entries;
}

}  // namespace

Tfm2DBarcode::Tfm2DBarcode(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  // front() needs a non-empty type list. The parameter labels start with this first type's labels
  // and are replaced when the type changes.
  const auto& firstType = barcode_types::twoDimensionalTypes().front();
  cbBarcodeType =
      form.add(Field::list(QStringLiteral("cbBarcodeType"), QStringLiteral("Тип штрихкода:"),
                           PropertyId::BarcodeType, typeEntries()));
  seBarcodeDataLength =
      form.add(Field::spin(QStringLiteral("seBarcodeDataLength"), QStringLiteral("Длина данных:"),
                           PropertyId::BarcodeDataLength)
                   .range(0, 65535));
  seStartBlockNumber =
      form.add(Field::spin(QStringLiteral("seStartBlockNumber"), QStringLiteral("Начальный блок:"),
                           PropertyId::BarcodeStartBlockNumber)
                   .range(0, 255));
  for (int i = 0; i < 5; ++i) {
    seBarcodeParameters[i] = form.add(Field::spin(QStringLiteral("seBarcodeParameter%1").arg(i + 1),
                                                  QString::fromUtf16(firstType.parameterLabels[i]),
                                                  parameterProperties[i])
                                          .range(0, 255)
                                          .value(parameterDefaults[i]));
    // The label widget is kept so that showParameterLabels can retitle it later; its object name
    // takes the same number as its spin box.
    lblBarcodeParameters[i] = form.labelOf(seBarcodeParameters[i]);
    lblBarcodeParameters[i]->setObjectName(QStringLiteral("lblBarcodeParameter%1").arg(i + 1));
  }
  cbBarcodeAlignment = form.add(Field::list(
      QStringLiteral("cbBarcodeAlignment"), QStringLiteral("Выравнивание:"),
      PropertyId::BarcodeAlignment,
      QStringList{QStringLiteral("по центру"), QStringLiteral("влево"), QStringLiteral("вправо")}));
  // This box has no property; only cut() reads it, on this page.
  chbCutPaper =
      form.add(Field::check(QStringLiteral("chbCutPaper"), QStringLiteral("Выполнять отрезку")));
  chkDelayedPrint =
      form.add(Field::check(QStringLiteral("chkDelayedPrint"), QStringLiteral("Отложенная печать"),
                            PropertyId::DelayedPrint));

  form.band(QStringLiteral("Данные из файла"), QStringLiteral("gbFile"));
  form.add(Button::local(QStringLiteral("btnOpenFile"), QStringLiteral("Открыть файл"), {},
                         [this] { ErrorReporter::guard(this, [this] { openFile(); }); }));
  edtStatus = form.add(Field::output(QStringLiteral("edtStatus"), QStringLiteral("Состояние:"))
                           .text(QStringLiteral("Файл не открыт")));
  form.add(Button::action(QStringLiteral("btnLoadData"), QStringLiteral("Загрузить данные"),
                          {&TFerox::LoadBlockData}, [this] { loadData(); }));
  form.add(Button::action(QStringLiteral("btnPrintFromFile"), QStringLiteral("Распечатать ШК"),
                          {&TFerox::Print2DBarcode, &TFerox::FeedDocument, &TFerox::CutCheck},
                          [this] { printFromFile(); }));

  // The two sources of the data side by side, under the symbol's parameters.
  form.band(QStringLiteral("Данные из строки"), QStringLiteral("gbString"),
            PageForm::Placement::Beside);
  edtBarcode = form.add(
      Field::edit(QStringLiteral("edtBarcode"), QStringLiteral("Штрихкод:"), PropertyId::BarCode));
  form.add(
      Button::action(QStringLiteral("btnPrintString"), QStringLiteral("Распечатать ШК"),
                     {&TFerox::LoadAndPrint2DBarcode, &TFerox::FeedDocument, &TFerox::CutCheck},
                     [this] { printString(); }));

  // The labels follow the selected type. UpdatePage makes the same call, so the labels are also
  // refreshed whenever that is called.
  connect(cbBarcodeType, &QComboBox::currentIndexChanged, this, [this] { showParameterLabels(); });
}

void Tfm2DBarcode::UpdatePage() { showParameterLabels(); }

void Tfm2DBarcode::showParameterLabels() {
  const auto types = barcode_types::twoDimensionalTypes();
  // currentIndex() is -1 when nothing is selected, and max turns that into the first type. An
  // index past the end of the list leaves the labels unchanged.
  const int position = std::max(0, cbBarcodeType->currentIndex());
  if (position >= int(types.size())) return;
  for (int i = 0; i < 5; ++i)
    lblBarcodeParameters[i]->setText(
        QString::fromUtf16(types[std::size_t(position)].parameterLabels[i]));
}

void Tfm2DBarcode::setBarcodeParameters() {
  const auto& parameters = seBarcodeParameters;
  // The data length is not in this list. printFromFile sends it separately, and printString does
  // not send it.
  field_binding::send({cbBarcodeType, seStartBlockNumber, parameters[0], parameters[1],
                       parameters[2], parameters[3], parameters[4], cbBarcodeAlignment,
                       chkDelayedPrint});
}

void Tfm2DBarcode::openFile() {
  const auto data = barcode_file::choose(this);
  // A cancelled dialog keeps the previous file and its status.
  if (!data) return;
  fileData = *data;
  edtStatus->setText(barcode_file::openedStatus(fileData));
}

void Tfm2DBarcode::loadData() {
  // The blocks are numbered from 0 in file order and sent as spaced hex. With 64-byte blocks, a
  // 150-byte file loads as blocks 0, 1 and 2.
  const QList<QByteArray> blocks = barcode_data::splitBlocks(fileData);
  for (int number = 0; number < blocks.size(); ++number) {
    Driver().setBlockType(0);
    Driver().setBlockNumber(number);
    Driver().setBlockDataHex(barcode_data::spacedHex(blocks[number]));
    // Check stops the loop at the first failed block. In that case the start and length fields
    // below are not updated.
    TDriver::Check(Driver().LoadBlockData());
  }
  // These two values match what was just loaded: the data starts at block 0 and its length is the
  // file size in bytes. printFromFile sends the length.
  seStartBlockNumber->setValue(0);
  seBarcodeDataLength->setValue(int(fileData.size()));
}

void Tfm2DBarcode::cut() {
  if (chbCutPaper->isChecked()) print_finishing::cut();
}

void Tfm2DBarcode::printFromFile() {
  // The type goes out here and again in setBarcodeParameters; the length is sent only on this
  // path.
  field_binding::send({cbBarcodeType, seBarcodeDataLength});
  setBarcodeParameters();
  TDriver::Check(Driver().Print2DBarcode());
  cut();
}

void Tfm2DBarcode::printString() {
  // The text travels in the BarCode property; LoadAndPrint2DBarcode then loads and prints it in
  // one call.
  field_binding::send({edtBarcode});
  setBarcodeParameters();
  Driver().LoadAndPrint2DBarcode();
  cut();
}
