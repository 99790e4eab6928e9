/*
 * Builds a page of six groups that send a receipt's own attributes to the fiscal storage through
 * the shared driver. Addresses and the user attribute go as plain driver calls, and the correction
 * basis goes as single tags. The customer, operation, industry and cashless groups go as composite
 * (STLV) tags. Each composite sender opens its composite with BeginSTLVTag, adds only the members
 * whose use box is ticked, and closes it with the matching send, so those calls must stay in that
 * order. Values that can be refused are parsed before a composite is opened.
 */
#include "TfmFNCheckAttributes.h"

#include "CorrectionTypes.h"
#include "FieldBinding.h"
#include "FiscalTagFields.h"
#include "FiscalTagNumbers.h"
#include "NumberedText.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

namespace {

// Tag numbers used by the senders below; the customer and industry members without a constant here
// are written as literals where they are used.
constexpr int CorrectionTypeTag = 1173;
constexpr int CustomerTag = 1256;
constexpr int BirthdayTag = 1243;
constexpr int DocumentTypeTag = 1245;
constexpr int OperationTag = 1270;
constexpr int OperationIdTag = 1271;
constexpr int OperationDataTag = 1272;
constexpr int OperationDateTimeTag = 1273;
constexpr int ItemIndustryTag = 1260;
constexpr int ReceiptIndustryTag = 1261;
constexpr int CashlessTag = 1235;
constexpr int CashlessAmountTag = 1082;
constexpr int CashlessMethodTag = 1236;
constexpr int CashlessIdsTag = 1237;
constexpr int CashlessExtraTag = 1238;
// Parameter number read with ReadBoolParam in sendItemIndustry to choose between one composite and
// separate tags for the item.
constexpr int CashCoreCapability = 28;
// Byte length set with setTagValueLength just before the cashless amount is added as a VLN.
constexpr int AmountLength = 6;

// Format of the date members sent as text (birthday, basis date): day and month take two digits
// each and the year four, joined by dots.
const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// The identity documents a customer shows (1245), by their code.
const std::vector<ListEntry> IdentityDocuments = {
    {QStringLiteral("21. Паспорт гражданина Российской Федерации"), 21},
    {QStringLiteral(
         "22. Паспорт гражданина Российской Федерации, дипломатический паспорт, служебный паспорт, "
         "удостоверяющие личность гражданина Российской Федерации за пределами Российской "
         "Федерации"),
     22},
    {QStringLiteral("26. Временное удостоверение личности гражданина Российской Федерации, "
                    "выдаваемое на период "
                    "оформления паспорта гражданина Российской Федерации"),
     26},
    {QStringLiteral(
         "27. Свидетельство о рождении гражданина Российской Федерации (для граждан Российской "
         "Федерации в возрасте до 14 лет)"),
     27},
    {QStringLiteral(
         "28. Иные документы, признаваемые документами, удостоверяющими личность гражданина "
         "Российской Федерации в соответствии с законодательством Российской Федерации"),
     28},
    {QStringLiteral("31. Паспорт иностранного гражданина"), 31},
    {QStringLiteral(
         "32. Иные документы, признаваемые документами, удостоверяющими личность иностранного "
         "гражданина в соответствии с законодательством Российской Федерации и международным "
         "договором Российской Федерации"),
     32},
    {QStringLiteral(
         "33. Документ, выданный иностранным государством и признаваемый в соответствии с "
         "международным договором Российской Федерации в качестве документа, удостоверяющего "
         "личность лица без гражданства."),
     33},
    {QStringLiteral("34. Вид на жительство (для лиц без гражданства)"), 34},
    {QStringLiteral("35. Разрешение на временное проживание (для лиц без гражданства)"), 35},
    {QStringLiteral("36. Свидетельство о рассмотрении ходатайства о признании лица без гражданства "
                    "беженцем на "
                    "территории Российской Федерации по существу"),
     36},
    {QStringLiteral("37. Удостоверение беженца"), 37},
    {QStringLiteral(
         "38. Иные документы, признаваемые документами, удостоверяющими личность лиц без "
         "гражданства "
         "в соответствии с законодательством Российской Федерации и международным договором "
         "Российской Федерации"),
     38},
    {QStringLiteral(
         "40. Документ, удостоверяющий личность лица, не имеющего действительного документа, "
         "удостоверяющего личность, на период рассмотрения заявления о признании гражданином "
         "Российской Федерации или о приеме в гражданство Российской Федерации"),
     40},
};

// Minimum width of the document type's drop-down list, set at the end of the constructor so the
// long document names fit in the popup while the field itself stays narrow.
constexpr int IdentityListWidth = 1600;

// Sends one tag on its own, outside any composite, as a byte: the number, type and value are set
// on the driver first, then FNSendTag is called and its result goes through TDriver::Check. Used
// for the correction type.
void sendByte(int tag, std::int32_t value) {
  Driver().setTagNumber(tag);
  Driver().setTagType(std::int32_t(TagValueType::Byte));
  Driver().setTagValueInt(value);
  TDriver::Check(Driver().FNSendTag());
}

// The box that says whether the field's tag is sent, at the end of the field's row.
QCheckBox* useBox(PageForm& form, QWidget* field, int tag, bool on = true) {
  // The box is named chkTag<tag> and captioned with the tag in brackets, e.g. "(1243)"; it starts
  // ticked unless on is false, which only the cashless extra box passes.
  return form.attach(
      field, Field::check(QStringLiteral("chkTag%1").arg(tag), QStringLiteral("(%1)").arg(tag))
                 .checked(on));
}

}  // namespace

// Six small groups in two rows of three, each with its buttons under its fields.
TfmFNCheckAttributes::TfmFNCheckAttributes(QWidget* parent) : TPage(parent) {
  // A band without a placement starts a new row; Beside puts the group to the right of the
  // previous one, which gives the two rows of three.
  PageForm form(*this);
  form.band(QStringLiteral("Адреса и доп. реквизит"), QStringLiteral("gbContacts"));
  edtCustomerEmail =
      form.add(Field::edit(QStringLiteral("edtCustomerEmail"),
                           QStringLiteral("E-mail (тел.) покупателя:"), PropertyId::CustomerEmail)
                   .text(QStringLiteral("+71234567890")));
  edtSenderEmail =
      form.add(Field::edit(QStringLiteral("edtSenderEmail"), QStringLiteral("E-mail отправителя:"),
                           PropertyId::EmailAddress)
                   .text(QStringLiteral("sender@example.ru")));
  edtUserAttributeName = form.add(Field::edit(QStringLiteral("edtUserAttributeName"),
                                              QStringLiteral("Наименование доп. реквизита:"),
                                              PropertyId::UserAttributeName)
                                      .maxLength(64));
  edtUserAttributeValue = form.add(Field::edit(QStringLiteral("edtUserAttributeValue"),
                                               QStringLiteral("Значение доп. реквизита:"),
                                               PropertyId::UserAttributeValue)
                                       .maxLength(256));
  // One button column, so this group's buttons stack under its fields.
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnSendCustomerEmail"),
                          QStringLiteral("Передать e-mail (тел.) покупателя"),
                          {&TFerox::FNSendCustomerEmail}, [this] { sendCustomerEmail(); }));
  form.add(Button::action(QStringLiteral("btnSendSenderEmail"),
                          QStringLiteral("Передать e-mail отправителя"),
                          {&TFerox::FNSendSenderEmail}, [this] { sendSenderEmail(); }));
  form.add(Button::action(QStringLiteral("btnSendUserAttribute"),
                          QStringLiteral("Передать доп. реквизит пользователя"),
                          {&TFerox::FNSendUserAttribute}, [this] { sendUserAttribute(); }));

  form.band(QStringLiteral("Коррекция"), QStringLiteral("gbCorrection"),
            PageForm::Placement::Beside);
  // The list index, not a stored code, is the value sendCorrection sends for tag 1173.
  cbCorrectionType = form.add(Field::list(
      QStringLiteral("cbCorrectionType"), QStringLiteral("Тип коррекции:"), PropertyId::TagValueInt,
      numberedItems<ListEntry>(correctionTypes(), &CodeEntry::caption)));
  edtOrderNumber =
      form.add(Field::edit(QStringLiteral("edtOrderNumber"), QStringLiteral("Номер предписания:"),
                           PropertyId::TagValueStr)
                   .maxLength(32));
  dtpCorrectionDate = form.add(Field::date(QStringLiteral("dtpCorrectionDate"),
                                           QStringLiteral("Дата документа основания:"),
                                           PropertyId::TagValueDateTime));
  form.add(Button::action(QStringLiteral("btnSendCorrection"),
                          QStringLiteral("Передать данные коррекции"), {&TFerox::FNSendTag},
                          [this] { sendCorrection(); }));

  form.band(QStringLiteral("Сведения о покупателе (1256)"), QStringLiteral("gbCustomer"),
            PageForm::Placement::Beside);
  // The members are stored in customer in this order, and the lengths and default set below reach
  // them by index (1 is 1228, 2 is 1244, 3 is 1246, 4 is 1254), so a reorder here must be matched
  // there.
  const std::pair<int, const char*> customerTexts[] = {{1227, "Покупатель:"},
                                                       {1228, "ИНН покупателя:"},
                                                       {1244, "Гражданство:"},
                                                       {1246, "Данные документа:"},
                                                       {1254, "Адрес покупателя:"}};
  for (const auto& [tag, label] : customerTexts) {
    QLineEdit* edit = form.add(Field::edit(QStringLiteral("edtTag%1").arg(tag),
                                           QString::fromUtf8(label), PropertyId::TagValueStr));
    // Each member keeps its tag, edit and use box together so sendCustomer can find it by tag.
    customer.push_back({tag, edit, useBox(form, edit, tag)});
  }
  customer[1].edit->setMaxLength(12);
  customer[2].edit->setMaxLength(3);
  customer[2].edit->setText(QStringLiteral("643"));
  customer[3].edit->setMaxLength(64);
  customer[4].edit->setMaxLength(256);
  // The birthday and document type are not in customer because one is a date and the other a list;
  // sendCustomer handles them through their own boxes.
  dtpBirthday = form.add(Field::date(QStringLiteral("dtpBirthday"),
                                     QStringLiteral("Дата рождения:"), PropertyId::TagValueStr));
  chkBirthday = useBox(form, dtpBirthday, BirthdayTag);
  cbDocumentType =
      form.add(Field::list(QStringLiteral("cbDocumentType"), QStringLiteral("Код вида документа:"),
                           PropertyId::TagValueStr, IdentityDocuments)
                   .narrow(true));
  cbDocumentType->setCurrentIndex(-1);
  chkDocumentType = useBox(form, cbDocumentType, DocumentTypeTag);
  form.add(Button::action(QStringLiteral("btnSendCustomer"),
                          QStringLiteral("Передать сведения о покупателе"),
                          {&TFerox::FNBeginSTLVTag, &TFerox::FNAddTag, &TFerox::FNSendSTLVTag},
                          [this] { sendCustomer(); }));

  form.band(QStringLiteral("Операционный реквизит (1270)"), QStringLiteral("gbOperation"));
  edtOperationId = form.add(Field::edit(QStringLiteral("edtOperationId"),
                                        QStringLiteral("Ид. операции:"), PropertyId::TagValueInt)
                                .text(QStringLiteral("0"))
                                .maxLength(3));
  chkOperationId = useBox(form, edtOperationId, OperationIdTag);
  edtOperationData =
      form.add(Field::edit(QStringLiteral("edtOperationData"), QStringLiteral("Данные операции:"),
                           PropertyId::TagValueStr)
                   .maxLength(64));
  chkOperationData = useBox(form, edtOperationData, OperationDataTag);
  dtpOperationDate =
      form.add(Field::date(QStringLiteral("dtpOperationDate"),
                           QStringLiteral("Дата и время операции:"), PropertyId::TagValueDateTime));
  chkOperationDateTime = useBox(form, dtpOperationDate, OperationDateTimeTag);
  // The time part of the operation's date and time, with no label; sendOperationAttribute joins it
  // to dtpOperationDate.
  dtpOperationTime = form.add(
      Field::time(QStringLiteral("dtpOperationTime"), QString(), PropertyId::TagValueDateTime));
  form.add(Button::action(QStringLiteral("btnSendOperation"),
                          QStringLiteral("Передать операционный реквизит"),
                          {&TFerox::FNBeginSTLVTag, &TFerox::FNAddTag, &TFerox::FNSendSTLVTag},
                          [this] { sendOperationAttribute(); }));

  form.band(QStringLiteral("Отраслевой реквизит (1260, 1261)"), QStringLiteral("gbIndustry"),
            PageForm::Placement::Beside);
  edtFoiv = form.add(Field::edit(QStringLiteral("edtTag1262"), QStringLiteral("Ид. ФОИВ:"),
                                 PropertyId::TagValueStr)
                         .text(QStringLiteral("001"))
                         .maxLength(3));
  chkFoiv = useBox(form, edtFoiv, 1262);
  dtpBasisDate =
      form.add(Field::date(QStringLiteral("dtpTag1263"), QStringLiteral("Дата док. основания:"),
                           PropertyId::TagValueStr));
  chkBasisDate = useBox(form, dtpBasisDate, 1263);
  edtBasisNumber =
      form.add(Field::edit(QStringLiteral("edtTag1264"), QStringLiteral("Номер док. основания:"),
                           PropertyId::TagValueStr)
                   .maxLength(32));
  chkBasisNumber = useBox(form, edtBasisNumber, 1264);
  edtIndustryValue =
      form.add(Field::edit(QStringLiteral("edtTag1265"), QStringLiteral("Значение реквизита:"),
                           PropertyId::TagValueStr)
                   .maxLength(256));
  chkIndustryValue = useBox(form, edtIndustryValue, 1265);
  form.buttonColumns(1);
  form.add(Button::action(QStringLiteral("btnSendReceiptIndustry"),
                          QStringLiteral("Передать рекв. чека"),
                          {&TFerox::FNBeginSTLVTag, &TFerox::FNAddTag, &TFerox::FNSendSTLVTag},
                          [this] { sendReceiptIndustry(); }));
  form.add(Button::action(QStringLiteral("btnSendItemIndustry"),
                          QStringLiteral("Передать рекв. предмета расчета"),
                          {&TFerox::ReadModelParamValue, &TFerox::FNBeginSTLVTag, &TFerox::FNAddTag,
                           &TFerox::FNSendSTLVTagOperation, &TFerox::FNSendTagOperation},
                          [this] { sendItemIndustry(); }));

  form.band(QStringLiteral("Сведения об оплате в безналичном порядке (1235)"),
            QStringLiteral("gbCashless"), PageForm::Placement::Beside);
  edtCashlessAmount =
      form.add(Field::edit(QStringLiteral("edtCashlessAmount"),
                           QStringLiteral("Сумма оплаты безнал.:"), PropertyId::TagValueVLN)
                   .text(QStringLiteral("0")));
  edtCashlessMethod = form.add(Field::edit(QStringLiteral("edtCashlessMethod"),
                                           QStringLiteral("Признак способа оплаты безнал.:"),
                                           PropertyId::TagValueInt)
                                   .text(QStringLiteral("0"))
                                   .maxLength(3));
  edtCashlessIds = form.add(Field::edit(QStringLiteral("edtCashlessIds"),
                                        QStringLiteral("Индентификаторы безнал. оплаты:"),
                                        PropertyId::TagValueStr));
  edtCashlessExtra = form.add(Field::edit(QStringLiteral("edtCashlessExtra"),
                                          QStringLiteral("Доп. сведения о безнал. оплате:"),
                                          PropertyId::TagValueStr));
  chkCashlessExtra = useBox(form, edtCashlessExtra, CashlessExtraTag, false);
  form.add(Button::action(QStringLiteral("btnSendCashless"),
                          QStringLiteral("Передать сведения безнал. оплаты"),
                          {&TFerox::FNBeginSTLVTag, &TFerox::FNAddTag, &TFerox::FNSendSTLVTag},
                          [this] { sendCashless(); }));

  cbDocumentType->view()->setMinimumWidth(IdentityListWidth);
  // An order number only goes with a correction by order (1).
  field_binding::disabledWhen(*cbCorrectionType, 0, {edtOrderNumber});
}

void TfmFNCheckAttributes::sendCustomerEmail() {
  // The field's text goes to the driver property it was bound with in the constructor
  // (CustomerEmail) before the driver call that sends it.
  field_binding::send({edtCustomerEmail});
  Driver().FNSendCustomerEmail();
}

void TfmFNCheckAttributes::sendSenderEmail() {
  field_binding::send({edtSenderEmail});
  Driver().FNSendSenderEmail();
}

void TfmFNCheckAttributes::sendUserAttribute() {
  // Name and value are set together, then sent in one call.
  field_binding::send({edtUserAttributeName, edtUserAttributeValue});
  Driver().FNSendUserAttribute();
}

void TfmFNCheckAttributes::sendCorrection() {
  // The list index is the byte sent: the first entry sends 0, the second 1. The order number
  // (TaxOrderNumber) follows only for index 1; index 0 also disables edtOrderNumber through the
  // binding in the constructor.
  sendByte(CorrectionTypeTag, cbCorrectionType->currentIndex());
  if (cbCorrectionType->currentIndex() == 1)
    Driver().SendTagStr(fiscal::tag::TaxOrderNumber, edtOrderNumber->text());
  // The basis date goes as Unix time at midnight of the chosen day.
  Driver().SendTagUnixTime(fiscal::tag::CorrectedDate,
                           QDateTime(dtpCorrectionDate->date(), QTime(0, 0)));
}

void TfmFNCheckAttributes::sendCustomer() {
  // The members go in a fixed order whatever the layout: 1227, 1228, birthday 1243, 1244, document
  // type 1245, 1246, 1254. With every box unticked, an empty composite is still begun and sent.
  Driver().BeginSTLVTag(CustomerTag);
  // Scans customer for the tag and adds its text only when its box is ticked; a tag that is not in
  // customer adds nothing.
  const auto addText = [this](int tag) {
    for (const Member& member : customer)
      if (member.tag == tag && member.use->isChecked())
        Driver().AddTagStr(tag, member.edit->text());
  };
  addText(1227);
  addText(1228);
  if (chkBirthday->isChecked())
    Driver().AddTagStr(BirthdayTag, dtpBirthday->date().toString(DateFormat));
  addText(1244);
  if (chkDocumentType->isChecked())
    Driver().AddTagStr(DocumentTypeTag, QString::number(cbDocumentType->currentData().toInt()));
  addText(1246);
  addText(1254);
  Driver().SendSTLVTag(CustomerTag);
}

void TfmFNCheckAttributes::sendOperationAttribute() {
  // The identifier is a byte: a larger number is refused, never wrapped.
  const std::int32_t identifier =
      chkOperationId->isChecked()
          ? byteValue(edtOperationId->text(), QStringLiteral("Ид. операции"))
          : 0;
  Driver().BeginSTLVTag(OperationTag);
  if (chkOperationId->isChecked()) Driver().AddTagByte(OperationIdTag, identifier);
  if (chkOperationData->isChecked()) Driver().AddTagStr(OperationDataTag, edtOperationData->text());
  if (chkOperationDateTime->isChecked()) {
    // Seconds are kept and milliseconds dropped: a time of 12:30:45.678 goes as 12:30:45 on the
    // chosen date.
    const QTime time = dtpOperationTime->time();
    Driver().AddTagUnixTime(
        OperationDateTimeTag,
        QDateTime(dtpOperationDate->date(), QTime(time.hour(), time.minute(), time.second())));
  }
  Driver().SendSTLVTag(OperationTag);
}

// Shared by the receipt and item senders, so both take the same members from the same fields. An
// unticked box leaves its tag out, and with all four unticked the list is empty.
std::vector<std::pair<int, QString>> TfmFNCheckAttributes::industryMembers() const {
  std::vector<std::pair<int, QString>> members;
  if (chkFoiv->isChecked()) members.emplace_back(1262, edtFoiv->text());
  if (chkBasisDate->isChecked())
    members.emplace_back(1263, dtpBasisDate->date().toString(DateFormat));
  if (chkBasisNumber->isChecked()) members.emplace_back(1264, edtBasisNumber->text());
  if (chkIndustryValue->isChecked()) members.emplace_back(1265, edtIndustryValue->text());
  return members;
}

void TfmFNCheckAttributes::sendReceiptIndustry() {
  // Composite 1261 for the whole receipt, with its members in tag order as industryMembers gives
  // them.
  Driver().BeginSTLVTag(ReceiptIndustryTag);
  for (const auto& [tag, text] : industryMembers()) Driver().AddTagStr(tag, text);
  Driver().SendSTLVTag(ReceiptIndustryTag);
}

// A register with a cash core takes the item's industry attribute as one composite; the
// others take its members one by one.
void TfmFNCheckAttributes::sendItemIndustry() {
  // When the parameter reads false, each used member goes as its own tag through
  // SendTagStrOperation, and no composite 1260 is opened.
  if (!Driver().ReadBoolParam(CashCoreCapability)) {
    for (const auto& [tag, text] : industryMembers()) Driver().SendTagStrOperation(tag, text);
    return;
  }
  // Otherwise the same members go inside composite 1260, closed with the operation variant of the
  // STLV send.
  Driver().BeginSTLVTag(ItemIndustryTag);
  for (const auto& [tag, text] : industryMembers()) Driver().AddTagStr(tag, text);
  Driver().SendSTLVTagOperation(ItemIndustryTag);
}

void TfmFNCheckAttributes::sendCashless() {
  // Both values are parsed before the composite is opened, so a refused amount or method stops the
  // press with nothing begun.
  const std::int64_t kopecks =
      amountInKopecks(edtCashlessAmount->text(), QStringLiteral("Сумма оплаты безнал."));
  const std::int32_t method =
      byteValue(edtCashlessMethod->text(), QStringLiteral("Признак способа оплаты безнал."));
  Driver().BeginSTLVTag(CashlessTag);
  // The length is set right before the amount is added, so the VLN takes 6 bytes. The kopecks go
  // as decimal text, e.g. 1234 as "1234".
  Driver().setTagValueLength(AmountLength);
  Driver().AddTagVLN(CashlessAmountTag, QString::number(kopecks));
  Driver().AddTagByte(CashlessMethodTag, method);
  // The identifiers go even when the field is empty; only the extra details (1238) depend on a
  // box, and that box starts unticked.
  Driver().AddTagStr(CashlessIdsTag, edtCashlessIds->text());
  if (chkCashlessExtra->isChecked()) Driver().AddTagStr(CashlessExtraTag, edtCashlessExtra->text());
  Driver().SendSTLVTag(CashlessTag);
}
