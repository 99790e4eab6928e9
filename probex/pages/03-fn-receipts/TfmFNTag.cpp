/*
 * Edits one fiscal tag, its number, type and value, and either sends it with FNSendTag or
 * FNSendTagOperation or asks the driver to describe a tag number. followType keeps the value
 * fields in step with the type list by enabling only the fields that type uses. loadTagProperties
 * then sends only the enabled fields, so the enabled state decides which values go out.
 * describeTag works the other way round: it selects the type the driver reports and shows the
 * driver's length and description.
 */
#include "TfmFNTag.h"

#include "FieldBinding.h"
#include "FieldReaders.h"
#include "FiscalTagFields.h"
#include "IntegerText.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QTimeEdit>

namespace {

// Each entry's code is the type value the driver takes and the value followType switches on. The
// list is not in numeric order: 11 stands between 3 and 5.
const std::vector<ListEntry> TagTypes = {
    {QStringLiteral("0. Тип Byte"), 0},       {QStringLiteral("1. Тип Uint16"), 1},
    {QStringLiteral("2. Тип UInt32"), 2},     {QStringLiteral("3. Тип VLN"), 3},
    {QStringLiteral("11. Тип FVLN"), 11},     {QStringLiteral("5. Тип \"битовое поле\""), 5},
    {QStringLiteral("6. Тип UnixTime\""), 6}, {QStringLiteral("7. Тип \"строка\"\""), 7},
    {QStringLiteral("8. Тип STLV"), 8},       {QStringLiteral("9. Тип ByteArray"), 9},
};

}  // namespace

TfmFNTag::TfmFNTag(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  edtTagNumber = form.add(Field::integer(QStringLiteral("edtTagNumber"),
                                         QStringLiteral("Номер тега:"), PropertyId::TagNumber)
                              .text(QStringLiteral("0")));
  cbTagType = form.add(Field::list(QStringLiteral("cbTagType"), QStringLiteral("Тип тега:"),
                                   PropertyId::TagType, TagTypes));
  edtTagValueInt =
      form.add(Field::integer(QStringLiteral("edtTagValueInt"),
                              QStringLiteral("Значение тега целое:"), PropertyId::TagValueInt)
                   .text(QStringLiteral("0")));
  edtTagValueStr =
      form.add(Field::edit(QStringLiteral("edtTagValueStr"),
                           QStringLiteral("Значение тега строка:"), PropertyId::TagValueStr)
                   .text(QStringLiteral(" ")));
  edtTagVAlueFVLN =
      form.add(Field::edit(QStringLiteral("edtTagVAlueFVLN"), QStringLiteral("Значение тега FVLN:"),
                           PropertyId::TagValueFVLND)
                   .text(QStringLiteral("0")));
  edtTagValueBin =
      form.add(Field::edit(QStringLiteral("edtTagValueBin"), QStringLiteral("Значение тега BIN:"),
                           PropertyId::TagValueBin)
                   .text(QStringLiteral("0")));
  // Used with the BIN and FVLN values. It is sent when enabled and is also passed to
  // tagBinaryValue as the byte count.
  edtTagValueLength = form.add(Field::integer(QStringLiteral("edtTagValueLength"),
                                              QStringLiteral("Длина значеня тега, байт:"),
                                              PropertyId::TagValueLength)
                                   .text(QStringLiteral("0")));
  dtpDate =
      form.add(Field::date(QStringLiteral("dtpDate"), QStringLiteral("Значение тега дата и время:"),
                           PropertyId::TagValueDateTime));
  // The date and time edits share TagValueDateTime. loadTagProperties joins them into one value
  // and sets it directly instead of sending either edit through its binding.
  dtpTime =
      form.add(Field::time(QStringLiteral("dtpTime"), QString(), PropertyId::TagValueDateTime));
  edtTagDescription =
      form.add(Field::output(QStringLiteral("edtTagDescription"), QStringLiteral("Описание:"),
                             PropertyId::TagDescription));
  // Both edits start from a single reading of the clock, so the date and the time always come from
  // the same moment.
  const QDateTime now = QDateTime::currentDateTime();
  dtpDate->setDate(now.date());
  dtpTime->setTime(now.time());
  form.column();
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnSendTag"), QStringLiteral("Отправить тег"),
                          {&TFerox::FNSendTag}, [this] { sendTag(); }));
  form.add(Button::action(QStringLiteral("btnSendTagOperation"),
                          QStringLiteral("Отпр. тег привязанный к операции"),
                          {&TFerox::FNSendTagOperation}, [this] { sendTagOperation(); }));
  form.add(Button::action(QStringLiteral("btnGetTagDescription"),
                          QStringLiteral("Получить описание тега"), {&TFerox::FNGetTagDescription},
                          [this] { describeTag(); }));
  form.add(Button::local(QStringLiteral("btnCurrentDateTime"),
                         QStringLiteral("Текущие дата и время"),
                         QStringLiteral("Дата и время компьютера"), [this] {
                           const QDateTime current = QDateTime::currentDateTime();
                           dtpDate->setDate(current.date());
                           dtpTime->setTime(current.time());
                         }));
  // Connected before the first followType call, which sets the enabled state for the initial
  // selection without waiting for a change signal.
  connect(cbTagType, &QComboBox::currentIndexChanged, this, [this] { followType(); });
  followType();
}

// The value fields the selected type takes are enabled, the others not; a type the list
// does not hold leaves them as they are.
void TfmFNTag::followType() {
  // An index of -1, as after describeTag finds no entry for the driver's type, leaves the enabled
  // state unchanged.
  if (cbTagType->currentIndex() < 0) return;
  const int type = codeOf(*cbTagType);
  // Worked example: code 11 (FVLN) enables the FVLN and length fields, and code 6 enables the date
  // and time. Codes 8 (STLV) and 9 (ByteArray) match none of the tests, so every value field is
  // disabled.
  const bool integer = type == 0 || type == 1 || type == 2;
  const bool binary = type == 3 || type == 5;
  const bool fvln = type == 4 || type == 11;
  edtTagValueInt->setEnabled(integer);
  edtTagValueBin->setEnabled(binary);
  edtTagVAlueFVLN->setEnabled(fvln);
  edtTagValueLength->setEnabled(binary || fvln);
  dtpDate->setEnabled(type == 6);
  dtpTime->setEnabled(type == 6);
  edtTagValueStr->setEnabled(type == 7);
}

// Only the value fields the chosen type takes, those enabled, are sent.
void TfmFNTag::loadTagProperties() {
  // Sends one field through its binding only while it is enabled.
  const auto sendTaken = [](const QWidget* field) {
    if (field->isEnabled()) field_binding::send({field});
  };
  // The number and type always go first. The integer conversion below also reads the chosen type.
  field_binding::send({edtTagNumber, cbTagType});
  // The integer text is converted by tagIntegerValue according to the selected type, with the
  // property's name passed along. The result is then set directly rather than through the binding.
  if (edtTagValueInt->isEnabled())
    Driver().setTagValueInt(tagIntegerValue(TagValueType(codeOf(*cbTagType)),
                                            edtTagValueInt->text(), QStringLiteral("TagValueInt")));
  sendTaken(edtTagValueStr);
  sendTaken(edtTagVAlueFVLN);
  // The BIN text is converted using the length field's number as its byte count. The length itself
  // is also sent at the end.
  if (edtTagValueBin->isEnabled())
    Driver().setTagValueBin(tagBinaryValue(edtTagValueBin->text(),
                                           parseInteger(edtTagValueLength->text()),
                                           QStringLiteral("TagValueBin")));
  // The date and the time fields make one value, to the second.
  if (dtpDate->isEnabled())
    Driver().setTagValueDateTime(QDateTime(
        dtpDate->date(),
        QTime(dtpTime->time().hour(), dtpTime->time().minute(), dtpTime->time().second())));
  sendTaken(edtTagValueLength);
}

void TfmFNTag::sendTag() {
  loadTagProperties();
  Driver().FNSendTag();
}

// Loads the same properties as sendTag, but sends them with FNSendTagOperation.
void TfmFNTag::sendTagOperation() {
  loadTagProperties();
  Driver().FNSendTagOperation();
}

// Only the tag number is sent. After the checked call, the list is set to the driver's TagType by
// item data. followType is then called directly, because setting the same index again emits no
// change signal.
void TfmFNTag::describeTag() {
  field_binding::send({edtTagNumber});
  TDriver::Check(Driver().FNGetTagDescription());
  cbTagType->setCurrentIndex(cbTagType->findData(Driver().TagType()));
  followType();
  // The length and description are shown from the driver's properties after the reported type has
  // been applied.
  field_binding::show({edtTagValueLength, edtTagDescription});
}
