/*
 * Builds the agent page: check boxes for the agent sign bits, text fields with "Передавать" boxes
 * for the agent and supplier tags, a separate supplier INN, and a choice between sending the tags
 * with the item or with the document. Each send button reads that choice. In item mode the used
 * fields are wrapped in one composite tag sent to the operation, and the sign goes as tag 1222. In
 * document mode the sign goes as tag 1057 and each used field as a separate tag. followMode keeps
 * the supplier fields other than the phone enabled only in item mode.
 */
#include "TfmFNAgent.h"

#include "AgentSigns.h"
#include "FiscalTagFields.h"
#include "PageForm.h"
#include "TDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr int ItemAgentSignTag = 1222;
constexpr int ReceiptAgentSignTag = 1057;
constexpr int AgentDataTag = 1223;
constexpr int SupplierDataTag = 1224;
constexpr int SupplierInnTag = 1226;
constexpr int SupplierPhoneTag = 1171;

// The telephone tags take several numbers, one tag each.
bool isPhoneTag(int tag) {
  return tag == 1073 || tag == 1074 || tag == 1075 || tag == SupplierPhoneTag;
}

// Sets the tag number, the byte type and the value on the driver, then calls the given driver
// method through the member pointer and checks it; sendByte(1057, 5, &TFerox::FNSendTag) sends
// sign 5 as tag 1057.
void sendByte(int tag, std::int32_t value, DriverMethod method) {
  Driver().setTagNumber(tag);
  Driver().setTagType(std::int32_t(TagValueType::Byte));
  Driver().setTagValueInt(value);
  TDriver::Check((Driver().*method)());
}

}  // namespace

TfmFNAgent::TfmFNAgent(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  form.band(QStringLiteral("Признак агента"), QStringLiteral("gbAgentSign"));
  for (const AgentSign& sign : agentSigns().entries()) {
    // Each box is stored at the index of its bit, so agentSign can turn box i into bit i.
    const int bit = agentSigns().bitOf(sign);
    chkAgent[std::size_t(bit)] =
        form.add(Field::check(QStringLiteral("chkAgent%1").arg(bit), sign.caption.toString()));
  }
  // The three sets of tags stand side by side, the mode and the buttons for all of them below.
  form.band(QStringLiteral("Данные агента"), QStringLiteral("gbAgentData"),
            PageForm::Placement::Beside);
  const std::initializer_list<std::pair<int, const char*>> agentTags = {
      {1075, "Тел. оператора перевода*:"}, {1044, "Опер. плат. агента:"},
      {1073, "Тел. плат. агента*:"},       {1074, "Тел. опер. по приему плат.*:"},
      {1026, "Наим. операт. перевода:"},   {1005, "Адр. операт. перевода:"},
      {1016, "ИНН операт. перевода:"}};
  // The edits are created in the list's order, and addUseBoxes later walks the same list, so the
  // i-th use box belongs to the i-th edit.
  const std::vector<QLineEdit*> agentEdits = addTagEdits(form, agentTags);
  form.column();
  addUseBoxes(form, agentFields, agentTags, agentEdits);
  form.band(QStringLiteral("Данные поставщика"), QStringLiteral("gbSupplierData"),
            PageForm::Placement::Beside);
  const std::initializer_list<std::pair<int, const char*>> supplierTags = {
      {SupplierPhoneTag, "Тел. поставщика*:"}, {1225, "Наим. поставщика:"}};
  const std::vector<QLineEdit*> supplierEdits = addTagEdits(form, supplierTags);
  // The supplier INN is not in supplierFields: it has its own box and button and is sent as a
  // single tag, not inside the composite.
  edtSupplierINN = form.add(Field::edit(QStringLiteral("edtSupplierINN"),
                                        QStringLiteral("ИНН поставщика:"), PropertyId::TagValueStr)
                                .maxLength(12));
  form.column();
  addUseBoxes(form, supplierFields, supplierTags, supplierEdits);
  chkSupplierINN =
      form.add(Field::check(QStringLiteral("chkTag1226"), QStringLiteral("Передавать")).checked());
  form.band();
  rbItem = form.add(
      Field::option(QStringLiteral("rbItem"), QStringLiteral("Передавать теги в составе позиции")));
  rbDocument = form.add(Field::option(QStringLiteral("rbDocument"),
                                      QStringLiteral("Передавать теги в составе документа")));
  // Item mode is the default, and followMode runs once below so the enabled states match it before
  // any toggle.
  rbItem->setChecked(true);
  form.note(QStringLiteral("* Можно указать несколько телефонных номеров, разделив их запятой"));
  form.band();
  form.buttonColumns(2);
  form.add(Button::action(
      QStringLiteral("btnSendAgentSign"), QStringLiteral("Передать признак агента"),
      {&TFerox::FNSendTagOperation, &TFerox::FNSendTag}, [this] { sendAgentSign(); }));
  form.add(Button::action(QStringLiteral("btnSendAgentData"),
                          QStringLiteral("Передать данные агента"),
                          {&TFerox::FNBeginSTLVTag, &TFerox::FNAddTag,
                           &TFerox::FNSendSTLVTagOperation, &TFerox::FNSendTag},
                          [this] { sendAgentData(); }));
  btnSendSupplierINN = form.add(Button::action(
      QStringLiteral("btnSendSupplierINN"), QStringLiteral("Передать ИНН поставщика"),
      {&TFerox::FNSendTagOperation}, [this] { sendSupplierInn(); }));
  form.add(Button::action(QStringLiteral("btnSendSupplierData"),
                          QStringLiteral("Передать данные поставщика"),
                          {&TFerox::FNBeginSTLVTag, &TFerox::FNAddTag,
                           &TFerox::FNSendSTLVTagOperation, &TFerox::FNSendTag},
                          [this] { sendSupplierData(); }));
  // rbItem's toggled fires both when it is checked and when it is unchecked, so switching either
  // way reaches followMode.
  connect(rbItem, &QRadioButton::toggled, this, [this] { followMode(); });
  followMode();
}

std::vector<QLineEdit*> TfmFNAgent::addTagEdits(PageForm& form, TagList tags) {
  std::vector<QLineEdit*> edits;
  for (const auto& [tag, label] : tags)
    edits.push_back(form.add(Field::edit(QStringLiteral("edtTag%1").arg(tag),
                                         QString::fromUtf8(label), PropertyId::TagValueStr)));
  return edits;
}

void TfmFNAgent::addUseBoxes(PageForm& form, std::vector<TagField>& fields, TagList tags,
                             const std::vector<QLineEdit*>& edits) {
  std::size_t i = 0;
  for (const auto& [tag, label] : tags) {
    QCheckBox* use = form.add(
        Field::check(QStringLiteral("chkTag%1").arg(tag), QStringLiteral("Передавать")).checked());
    // Phone-tag fields are flagged so their text is split into separate numbers when sent.
    fields.push_back({tag, isPhoneTag(tag), edits[i++], use});
  }
}

bool TfmFNAgent::itemMode() const { return rbItem->isChecked(); }

// In the document mode the supplier's INN and name have no place: they belong to an item.
void TfmFNAgent::followMode() {
  const bool item = itemMode();
  edtSupplierINN->setEnabled(item);
  chkSupplierINN->setEnabled(item);
  btnSendSupplierINN->setEnabled(item);
  // The supplier phone stays enabled in both modes, since document mode still sends it.
  for (const TagField& field : supplierFields)
    if (field.tag != SupplierPhoneTag) {
      field.edit->setEnabled(item);
      field.use->setEnabled(item);
    }
}

std::int32_t TfmFNAgent::agentSign() const {
  std::int32_t sign = 0;
  // Box i sets bit i; with boxes 0 and 2 checked the sign is 1 | 4 = 5.
  for (int bit = 0; bit < int(chkAgent.size()); ++bit)
    if (chkAgent[bit]->isChecked()) sign |= 1 << bit;
  return sign;
}

void TfmFNAgent::sendAgentSign() {
  if (itemMode())
    sendItemAgentSign();
  else
    sendByte(ReceiptAgentSignTag, agentSign(), &TFerox::FNSendTag);
}

void TfmFNAgent::sendItemAgentSign() {
  sendByte(ItemAgentSignTag, agentSign(), &TFerox::FNSendTagOperation);
}

namespace {

// The texts a field sends: each telephone number alone, any other text whole.
QStringList valuesOf(const QLineEdit& edit, bool phones) {
  return phones ? splitPhones(edit.text()) : QStringList{edit.text()};
}

}  // namespace

// The used fields as members of one composite sent to the item; nothing at all, not even
// an empty composite, when no field is used.
void TfmFNAgent::sendComposite(int tag, const std::vector<TagField>& fields) {
  const auto used = [](const TagField& field) { return field.use->isChecked(); };
  if (std::ranges::none_of(fields, used)) return;
  Driver().BeginSTLVTag(tag);
  // Each used field adds one AddTagStr per value, so a phone field holding two numbers adds two
  // members with the same tag; the whole composite is then sent to the operation under its own
  // tag.
  for (const TagField& field : fields)
    if (used(field))
      for (const QString& value : valuesOf(*field.edit, field.phones))
        Driver().AddTagStr(field.tag, value);
  Driver().SendSTLVTagOperation(tag);
}

void TfmFNAgent::sendItemAgentData() { sendComposite(AgentDataTag, agentFields); }

void TfmFNAgent::sendAgentData() {
  // In document mode each used field is sent as its own tag through SendTagStr, one call per
  // value, with no composite.
  if (itemMode()) return sendItemAgentData();
  for (const TagField& field : agentFields)
    if (field.use->isChecked())
      for (const QString& value : valuesOf(*field.edit, field.phones))
        Driver().SendTagStr(field.tag, value);
}

void TfmFNAgent::sendItemSupplierInn() {
  // followMode disables this button outside item mode, so the INN goes to the operation only for
  // an item, and only when its box is ticked.
  if (chkSupplierINN->isChecked())
    Driver().SendTagStrOperation(SupplierInnTag, edtSupplierINN->text());
}

void TfmFNAgent::sendSupplierInn() { sendItemSupplierInn(); }

void TfmFNAgent::sendItemSupplierData() { sendComposite(SupplierDataTag, supplierFields); }

void TfmFNAgent::sendSupplierData() {
  // Document mode sends only the supplier phone, one tag per number from splitPhones, because the
  // name and INN belong to an item.
  if (itemMode()) return sendItemSupplierData();
  for (const TagField& field : supplierFields)
    if (field.tag == SupplierPhoneTag && field.use->isChecked())
      for (const QString& phone : splitPhones(field.edit->text()))
        Driver().SendTagStr(field.tag, phone);
}
