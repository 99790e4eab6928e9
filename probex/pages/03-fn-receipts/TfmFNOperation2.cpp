/*
 * Builds a one-step correction receipt from the page's fields in one of three ways and writes the
 * numbers of the built document into the result memo. Each button handler first restarts the memo
 * with startReport. It then moves fields into driver properties through field_binding::send before
 * making the driver call, so within a handler the sending always comes first. BuildCorrection2 is
 * the shared build step: buildCorrection calls it alone, and buildWithBasis wraps it between
 * FNBeginCorrectionReceipt and the two basis tags, cancelling the begun document if any of those
 * steps fails. buildOlder instead sends the first sum and uses the sign as the receipt type for
 * the older command.
 */
#include "TfmFNOperation2.h"

#include "CorrectionTypes.h"
#include "DriverErrors.h"
#include "FeroxError.h"
#include "FieldBinding.h"
#include "FieldReaders.h"
#include "FiscalTagNumbers.h"
#include "NumberedText.h"
#include "PageForm.h"
#include "ReportMemo.h"
#include "ReportWriter.h"
#include "SettlementSigns.h"
#include "TDriver.h"
#include "TaxSystems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

// Width of the label column in the report lines that showDocument writes, passed as the first of
// ReportWriter's three layout numbers.
constexpr int LabelWidth = 24;

// The sums of the one-step correction: the field's label, the property it feeds.
struct SumField {
  // Suffix of the field's object name, edtSumm<number>. The numbers skip 13 to 16, so the names
  // run edtSumm1 to edtSumm12 and then edtSumm17 to edtSumm20.
  int number;
  // UTF-8 text, turned into the field's caption with QString::fromUtf8.
  const char* label;
  PropertyId property;
};

// The table's order is the order of the fields in the column and of the sums vector. So
// sums.front() is the Summ1 field that buildOlder sends alone, and the sixteen entries are sent in
// this order by BuildCorrection2.
const SumField SumFields[] = {
    {1, "Сумма расчета:", PropertyId::Summ1},
    {2, "Сумма по чеку нал:", PropertyId::Summ2},
    {3, "Сумма по чеку безналичн.:", PropertyId::Summ3},
    {4, "Сумма по чеку предопл:", PropertyId::Summ4},
    {5, "Сумма по чеку постопл.:", PropertyId::Summ5},
    {6, "Сумма по чеку встречн. предост.:", PropertyId::Summ6},
    {7, "Сумма НДС 22%:", PropertyId::Summ7},
    {8, "Сумма НДС 10%:", PropertyId::Summ8},
    {9, "Сумма расч. по ставке 0%:", PropertyId::Summ9},
    {10, "Сумма расч. по чеку без НДС:", PropertyId::Summ10},
    {11, "Сумма расч. по расч. ст.22/122:", PropertyId::Summ11},
    {12, "Сумма расч. по расч. ст.10/110:", PropertyId::Summ12},
    {17, "Сумма НДС 5%", PropertyId::Summ17},
    {18, "Сумма НДС 7%", PropertyId::Summ18},
    {19, "Сумма  рас. рпл расч. ст. 5/105", PropertyId::Summ19},
    {20, "Сумма  рас. рпл расч. ст. 7/107", PropertyId::Summ20},
};

// "1. Коррекция прихода", "3. Коррекция расхода": the settlements a correction made in one
// step corrects.
std::vector<ListEntry> correctedSettlements() {
  // Each entry pairs the sign's numbered correction text with its code narrowed to std::int32_t,
  // the value the list sends as CalculationSign. The result of find is dereferenced directly, so
  // both signs must be present in settlementSigns().
  std::vector<ListEntry> list;
  for (const std::int64_t code : {IncomeSign, ExpenseSign})
    list.push_back(
        {numberedText(code, settlementSigns().find(code)->correctionText), std::int32_t(code)});
  return list;
}

}  // namespace

// The settings go in the first column, the sums in the second, and the buttons with the memo in
// the third; each form.column() starts the next column.
TfmFNOperation2::TfmFNOperation2(QWidget* parent) : TPage(parent) {
  PageForm form(*this);
  cbCorrectionType =
      form.add(Field::list(QStringLiteral("cbCorrectionType"), QStringLiteral("Тип коррекции:"),
                           PropertyId::CorrectionType,
                           numberedItems<ListEntry>(correctionTypes(), &CodeEntry::caption)));
  cbCalculationSign =
      form.add(Field::list(QStringLiteral("cbCalculationSign"), QStringLiteral("Признак расчета:"),
                           PropertyId::CalculationSign, correctedSettlements()));
  cbTaxSystem =
      form.add(Field::list(QStringLiteral("cbTaxSystem"), QStringLiteral("Сист. налогообл.:"),
                           PropertyId::TaxType, taxSystems().items<ListEntry>()));
  edtDocNumber =
      form.add(Field::edit(QStringLiteral("edtDocNumber"),
                           QStringLiteral("Номер док-та основания:"), PropertyId::TagValueStr)
                   .text(QStringLiteral("0"))
                   .maxLength(32));
  dtpDate = form.add(Field::date(QStringLiteral("dtpDate"),
                                 QStringLiteral("Дата док-та основания корр.:"),
                                 PropertyId::TagValueDateTime));
  // The basis date starts at today. Only its date part is used, since buildWithBasis sends it at
  // midnight.
  dtpDate->setDate(QDate::currentDate());
  chkAddTaxes = form.add(Field::check(
      QStringLiteral("chkAddTaxes"), QStringLiteral("Передавать суммы НДС: 5%, 7%, 5/105, 7/107  "),
      PropertyId::AddTaxesEnabled));
  form.column();
  for (const SumField& sum : SumFields)
    sums.push_back(form.add(Field::amount(QStringLiteral("edtSumm%1").arg(sum.number),
                                          QString::fromUtf8(sum.label), sum.property)
                                .text(QStringLiteral("0"))
                                .maxLength(16)));
  form.column();
  form.buttonColumns(1);
  // Each button is declared with the driver methods its handler calls. The basis button lists all
  // four, FNCancelDocument included, because its handler may cancel.
  form.add(Button::action(QStringLiteral("btnBeginCorrection"),
                          QStringLiteral("Начать форм. чека коррекции (ФФД 1.05)"),
                          {&TFerox::FNBeginCorrectionReceipt}, [this] { beginCorrection(); }));
  form.add(Button::action(QStringLiteral("btnBuildCorrection2"),
                          QStringLiteral("Сформировать чек коррекции v2 (ФФД 1.05)"),
                          {&TFerox::FNBuildCorrectionReceipt2}, [this] { buildCorrection(); }));
  form.add(Button::action(QStringLiteral("btnBuildWithBasis"),
                          QStringLiteral("Сформировать чек коррекции с основанием (ФФД 1.05)"),
                          {&TFerox::FNBeginCorrectionReceipt, &TFerox::FNSendTag,
                           &TFerox::FNBuildCorrectionReceipt2, &TFerox::FNCancelDocument},
                          [this] { buildWithBasis(); }));
  form.add(Button::action(QStringLiteral("btnBuildCorrection1"),
                          QStringLiteral("Сформировать чек коррекции v1 (устаревш.)"),
                          {&TFerox::FNBuildCorrectionReceipt}, [this] { buildOlder(); }));
  // The result under the buttons that write it, beside the long column of sums.
  Memo = form.add(Field::report(QStringLiteral("Memo"), QStringLiteral("Результат")));
}

// Only begins the correction document and checks the result. Nothing is sent and showDocument is
// not called, so nothing here finishes the begun document.
void TfmFNOperation2::beginCorrection() {
  Memo->startReport();
  TDriver::Check(Driver().FNBeginCorrectionReceipt());
}

// Builds the receipt without beginning it first and without basis tags. The memo is restarted
// before the build writes its numbers into it.
void TfmFNOperation2::buildCorrection() {
  Memo->startReport();
  BuildCorrection2();
}

// The basis tags wait in the storage for the correction they were sent for: when any later
// step fails the begun document is cancelled, or they would join the next receipt. The
// cancelling's own answer would hide the refusal, so the refusal is said in a message.
void TfmFNOperation2::buildWithBasis() {
  Memo->startReport();
  // This call is checked outside the try: if the begin itself fails, no document has been begun,
  // so there is nothing to cancel.
  TDriver::Check(Driver().FNBeginCorrectionReceipt());
  try {
    // The number of the basis document is sent as a string tag, exactly as typed.
    Driver().SendTagStr(fiscal::tag::TaxOrderNumber, edtDocNumber->text());
    // The basis date is sent as Unix time at 00:00 of the chosen day, so the time part of the tag
    // is always midnight.
    Driver().SendTagUnixTime(fiscal::tag::CorrectedDate, QDateTime(dtpDate->date(), QTime(0, 0)));
    BuildCorrection2();
  } catch (const SilentAbort&) {
    // Code and description are read before FNCancelDocument, which replaces them with the
    // cancelling's own result. They are formatted as "(code) description".
    const QString refusal =
        QStringLiteral("(%1) %2").arg(Driver().ResultCode()).arg(Driver().ResultCodeDescription());
    Driver().FNCancelDocument();
    throw FeroxError(refusal + QStringLiteral("\nНачатый чек коррекции отменен"));
  } catch (...) {
    // Any other exception also cancels the begun document and is then rethrown unchanged.
    Driver().FNCancelDocument();
    throw;
  }
}

void TfmFNOperation2::buildOlder() {
  Memo->startReport();
  // Only the first sum, Summ1, is sent. The other sums and the correction type, tax system and
  // add-taxes flag are not sent by this method.
  field_binding::send({sums.front()});
  // The older method takes the sign of settlement as the receipt's type.
  Driver().setCheckType(codeOf(*cbCalculationSign));
  TDriver::Check(Driver().FNBuildCorrectionReceipt());
  showDocument();
}

void TfmFNOperation2::BuildCorrection2() {
  // All sixteen sums are sent in table order, and then the add-taxes flag and the three lists.
  field_binding::send(sums);
  field_binding::send({chkAddTaxes, cbCorrectionType, cbCalculationSign, cbTaxSystem});
  // showDocument runs only after the checked build, so when Check stops on a refusal, no numbers
  // are written.
  TDriver::Check(Driver().FNBuildCorrectionReceipt2());
  showDocument();
}

// Writes the receipt number, the document number and the fiscal sign as labelled lines into the
// memo. The last two are printed as their std::uint32_t values.
void TfmFNOperation2::showDocument() {
  ReportWriter writer({LabelWidth, 0, 0}, [this](const QString& line) { Memo->addLine(line); });
  writer.labelled(QStringLiteral("Номер чека"), QString::number(Driver().ReceiptNumber()));
  writer.labelled(QStringLiteral("Номер ФД"),
                  QString::number(std::uint32_t(Driver().DocumentNumber())));
  writer.labelled(QStringLiteral("Фискальный признак"),
                  QString::number(std::uint32_t(Driver().FiscalSign())));
}
