#include "ModelProfile.h"
#include "RegisterFixture.h"
#include "ResultCodes.h"
#include "TapePictures.h"

#include <QSet>

// What sets the newer models apart, driven with the calls the pages make on them: graphics
// loaded in blocks, the check keys refreshed at a shift's opening, the slip station, the
// slip check and the delayed print.
namespace {

using P = PropertyId;
using Station = PaperTape::Station;

// Row r of a test picture: a diagonal of 8 dots starting at dot r, across 40 bytes.
QByteArray diagonalRow(int row) {
  QByteArray data(40, '\0');
  for (int x = row; x < row + 8 && x < 320; ++x) data[x / 8] = char(data[x / 8] | (1 << (x % 8)));
  return data;
}

class ModelAbilitiesTest : public RegisterTest {
 public:
  void useModel(const char* id) {
    configure([&](RegisterSettings& s) { s.profile = QString::fromLatin1(id); });
  }
  DriverValue modelParam(int number) {
    EXPECT_EQ(result("ReadModelParamValue", {{P::ModelParamNumber, std::int32_t(number)}}), 0);
    return caller.ModelParamValue();
  }
  std::int32_t printText(const QString& text, wire::Properties flags) {
    flags.push_back({P::StringForPrinting, text});
    return result("PrintString", asAdmin(std::move(flags)));
  }
  QStringList linesOn(Station station) const { return tapeLines(tape(station)); }
  std::int32_t cut() { return result("CutCheck", asAdmin({{P::CutType, false}})); }
};

// The print flags of the pages' ribbon boxes, all given, as the pages send them.
wire::Properties ribbons(bool receipt, bool slip, bool delayed, bool slipCheck) {
  return {{P::UseReceiptRibbon, receipt},
          {P::UseJournalRibbon, false},
          {P::UseSlipDocument, slip},
          {P::DelayedPrint, delayed},
          {P::UseSlipCheck, slipCheck}};
}

struct AbilityParam {
  const char* profile;
  int number;
  DriverValue value;
};

TEST_F(ModelAbilitiesTest, ModelParametersNameWhatEachModelCanDo) {
  const AbilityParam cases[] = {
      {"standard", 51, false},
      {"standard", 54, false},
      {"standard", 20, false},
      {"standard", 7, false},
      {"kiosk", 51, true},
      {"kiosk", 54, false},
      {"slip", 32, std::int32_t(48)},
      {"slip", 7, true},
      {"slip", 8, true},
      {"slip", 20, true},
      {"slip", 54, true},
      {"slip", 51, false},
      {"marking", 32, std::int32_t(254)},
      {"marking", 51, true},
      {"marking", 20, false},
  };
  for (const AbilityParam& c : cases) {
    useModel(c.profile);
    EXPECT_EQ(modelParam(c.number), c.value) << c.profile << " parameter " << c.number;
  }
  useModel("marking");
  ASSERT_EQ(result("GetDeviceMetrics"), 0);
  EXPECT_EQ(caller.UModel(), 254);
  EXPECT_EQ(caller.UDescription(), u"ВКР-80ФМ");
}

// Each model is told apart by its name and by its identifier, in the list every host offers.
TEST_F(ModelAbilitiesTest, EveryModelHasANameAndAnIdentifierOfItsOwn) {
  QSet<QString> names;
  QSet<int> identifiers;
  for (const ModelProfile& profile : modelProfiles()) {
    names.insert(QString::fromUtf16(profile.id));
    identifiers.insert(profile.modelId);
    EXPECT_EQ(findProfileByModel(profile.modelId), &profile);
  }
  EXPECT_EQ(names.size(), qsizetype(modelProfiles().size()));
  EXPECT_EQ(identifiers.size(), qsizetype(modelProfiles().size()));
  EXPECT_EQ(modelChoices().size(), qsizetype(modelProfiles().size()));
  EXPECT_TRUE(modelChoices().contains(u"marking (ВКР-80ФМ)"));
}

// "Расширенная загрузка" on a model with parameter 51: blocks of (greatest command − 10) / 40
// rows from the first graphics row; the picture printed from them is the picture loaded.
TEST_F(ModelAbilitiesTest, AModelLoadingGraphicsInBlocksTakesThePagesBlocks) {
  constexpr int PictureRows = 20;
  const auto loadInBlocks = [&] {
    const int rowsPerBlock = (valueToInt(modelParam(53)) - 10) / 40;
    const int first = valueToInt(modelParam(27));
    std::int32_t worst = 0;
    for (int start = 0; start < PictureRows; start += rowsPerBlock) {
      QByteArray block;
      for (int r = start; r < std::min(PictureRows, start + rowsPerBlock); ++r)
        block += diagonalRow(r);
      worst =
          std::max(worst, result("LoadLineDataEx",
                                 asAdmin({{P::LineNumber, first + start}, {P::LineData, block}})));
    }
    return worst;
  };

  useModel("standard");
  EXPECT_EQ(modelParam(51), DriverValue(false));
  EXPECT_EQ(loadInBlocks(), result::InvalidParameters) << "one row a call on this model";

  useModel("kiosk");
  ASSERT_EQ(modelParam(51), DriverValue(true));
  ASSERT_EQ(loadInBlocks(), 0);
  ASSERT_EQ(result("DrawEx", asAdmin({{P::UseReceiptRibbon, true},
                                      {P::UseJournalRibbon, false},
                                      {P::FirstLineNumber, 1},
                                      {P::LastLineNumber, PictureRows}})),
            0);
  const QImage picture = tape_pictures::lastPicture(folder.path(), tape());
  ASSERT_EQ(picture.height(), PictureRows);
  for (int y = 0; y < PictureRows; ++y)
    for (int x = 0; x < 320; ++x)
      ASSERT_EQ(tape_pictures::black(picture, x, y), x >= y && x < y + 8) << x << "," << y;

  // A block longer than one command carries, or not made of whole rows, is refused.
  EXPECT_EQ(result("LoadLineDataEx",
                   asAdmin({{P::LineNumber, 1}, {P::LineData, QByteArray(7 * 40, '\xFF')}})),
            result::InvalidParameters);
  EXPECT_EQ(result("LoadLineDataEx",
                   asAdmin({{P::LineNumber, 1}, {P::LineData, QByteArray(41, '\xFF')}})),
            result::InvalidParameters);
  EXPECT_EQ(result("LoadLineDataEx",
                   asAdmin({{P::LineNumber, 1196}, {P::LineData, QByteArray(6 * 40, '\xFF')}})),
            result::InvalidParameters)
      << "past the memory's last row";
}

struct KeysAfterOpening {
  const char* when;
  bool serviceReachable;
  int generation;
  std::int32_t result;
  std::int32_t status;
};

// "Открыть смену" on model 254 reads the short status: how the refresh of the marking-code
// check keys went when the shift opened.
TEST_F(ModelAbilitiesTest, Model254RefreshesItsCheckKeysWhenAShiftOpens) {
  useModel("marking");
  ASSERT_EQ(result("GetShortECRStatus", asAdmin()), 0);
  EXPECT_EQ(caller.UpdateKeysResultCode(), 254) << "no refresh yet";
  EXPECT_EQ(caller.UpdateKeysStatus(), 3) << "the storage holds no keys";

  const KeysAfterOpening openings[] = {
      {"first keys", true, 1, 0, 2 << 2},
      {"keys current", true, 1, 254, 0},
      {"service silent, newer keys out", false, 2, 255, 1},
      {"newer keys taken", true, 2, 0, 2 << 2},
  };
  for (const KeysAfterOpening& opening : openings) {
    SCOPED_TRACE(opening.when);
    configure([&](RegisterSettings& s) {
      s.fiscalStorage.keyServiceReachable = opening.serviceReachable;
      s.fiscalStorage.keyGeneration = opening.generation;
    });
    ASSERT_EQ(result("OpenSession", asAdmin()), 0);
    ASSERT_EQ(result("GetShortECRStatus", asAdmin()), 0);
    EXPECT_EQ(caller.UpdateKeysResultCode(), opening.result);
    EXPECT_EQ(caller.UpdateKeysStatus(), opening.status);
    ASSERT_EQ(result("PrintReportWithCleaning", asAdmin()), 0);
  }
  restart();
  useModel("marking");
  configure([](RegisterSettings& s) { s.fiscalStorage.keyGeneration = 2; });
  ASSERT_EQ(result("GetShortECRStatus", asAdmin()), 0);
  EXPECT_EQ(caller.UpdateKeysStatus(), 2 << 2) << "kept across a restart";
  EXPECT_EQ(raw(bytes({0xFE, 0xE1, 30, 0, 0, 0})).answer, bytes({0xFE, 0xE1, 0, 254}))
      << "the keys the shift's opening took are in the storage";
}

TEST_F(ModelAbilitiesTest, OtherModelsLeaveTheKeysToTheirOwnCommand) {
  ASSERT_EQ(result("OpenSession", asAdmin()), 0);
  const auto status = call("GetShortECRStatus", asAdmin());
  EXPECT_FALSE(output(status, P::UpdateKeysResultCode).has_value());
  EXPECT_FALSE(output(status, P::UpdateKeysStatus).has_value());
  EXPECT_EQ(raw(bytes({0xFE, 0xE1, 30, 0, 0, 0})).answer, bytes({0xFE, 0xE1, 0, 2}));
}

TEST_F(ModelAbilitiesTest, TheSlipStationPrintsTheSlipDocumentAndTheSlipCheck) {
  useModel("slip");
  ASSERT_EQ(result("GetECRStatus", asAdmin()), 0);
  EXPECT_TRUE(caller.SlipDocumentIsPresent());

  ASSERT_EQ(printText(QStringLiteral("НА ПОДКЛАДНОМ"), ribbons(false, true, false, false)), 0);
  EXPECT_EQ(linesOn(Station::Slip), QStringList{QStringLiteral("НА ПОДКЛАДНОМ")});
  EXPECT_TRUE(linesOn(Station::Receipt).isEmpty());

  // The slip check gathers its lines and goes onto the sheet when the document ends.
  ASSERT_EQ(printText(QStringLiteral("СЛИП 1"), ribbons(true, false, false, true)), 0);
  ASSERT_EQ(printText(QStringLiteral("СЛИП 2"), ribbons(false, false, false, true)), 0);
  EXPECT_EQ(linesOn(Station::Slip).size(), 1);
  EXPECT_EQ(linesOn(Station::Receipt), QStringList{QStringLiteral("СЛИП 1")});
  ASSERT_EQ(cut(), 0);
  EXPECT_EQ(linesOn(Station::Slip),
            (QStringList{QStringLiteral("НА ПОДКЛАДНОМ"), QStringLiteral("СЛИП 1"),
                         QStringLiteral("СЛИП 2")}));

  // A print the printer refuses keeps nothing: repeated once the paper is back, it is in the
  // slip check once.
  configure([](RegisterSettings& s) { s.printer.receiptPaper = false; });
  EXPECT_EQ(printText(QStringLiteral("ПОВТОР"), ribbons(true, false, false, true)),
            result::NoReceiptPaper);
  configure([](RegisterSettings& s) { s.printer.receiptPaper = true; });
  ASSERT_EQ(result("ContinuePrint", asAdmin()), 0);
  ASSERT_EQ(printText(QStringLiteral("ПОВТОР"), ribbons(true, false, false, true)), 0);
  ASSERT_EQ(cut(), 0);
  EXPECT_EQ(linesOn(Station::Slip).count(QStringLiteral("ПОВТОР")), 1);

  // The page's picture print with its boxes as they come: receipt, journal and slip.
  ASSERT_EQ(result("LoadLineDataEx", asAdmin({{P::LineNumber, 1}, {P::LineData, diagonalRow(0)}})),
            0);
  ASSERT_EQ(result("DrawEx", asAdmin({{P::UseReceiptRibbon, true},
                                      {P::UseJournalRibbon, true},
                                      {P::UseSlipDocument, true},
                                      {P::DelayedPrint, false},
                                      {P::UseSlipCheck, false},
                                      {P::FirstLineNumber, 1},
                                      {P::LastLineNumber, 1}})),
            0);
  EXPECT_EQ(tape_pictures::pictureFiles(tape(Station::Slip)), QStringList{"slip-tape-0001.png"});
  EXPECT_EQ(tape_pictures::pictureFiles(tape()), QStringList{"receipt-tape-0001.png"});
}

TEST_F(ModelAbilitiesTest, ADelayedPrintWaitsForTheEndOfTheDocument) {
  useModel("slip");
  const QString cutMark = PaperTape::cutMark(false);
  ASSERT_EQ(printText(QStringLiteral("ОТЛОЖЕНО"), ribbons(true, false, true, false)), 0);
  ASSERT_EQ(printText(QStringLiteral("СРАЗУ"), ribbons(true, false, false, false)), 0);
  wire::Properties line = ribbons(true, false, true, false);
  line.push_back({P::LineData, QByteArray(4, '\xFF')});
  line.push_back({P::LineNumber, 3});
  ASSERT_EQ(result("PrintLine", asAdmin(line)), 0);
  EXPECT_EQ(linesOn(Station::Receipt), QStringList{QStringLiteral("СРАЗУ")});
  ASSERT_EQ(result("GetShortIBMStatus", asAdmin()), 0);
  EXPECT_EQ(caller.IBMFlags(), 0) << "the print buffer holds the delayed prints";
  ASSERT_EQ(result("FinishDocument", asAdmin({{P::FinishDocumentMode, 0}})), 0);
  ASSERT_EQ(result("GetShortIBMStatus", asAdmin()), 0);
  EXPECT_EQ(caller.IBMFlags(), 1);
  const QStringList printed = linesOn(Station::Receipt);
  ASSERT_EQ(printed.size(), 4);
  EXPECT_EQ(printed.mid(0, 2), (QStringList{QStringLiteral("СРАЗУ"), QStringLiteral("ОТЛОЖЕНО")}));
  EXPECT_TRUE(printed[2].startsWith(u"[рисунок receipt-tape-0001.png"));
  EXPECT_EQ(printed[3], cutMark) << "the held prints belong to the document the cut ends";

  // The printer's memory does not outlive a restart.
  ASSERT_EQ(printText(QStringLiteral("ПОТЕРЯНО"), ribbons(true, false, true, false)), 0);
  restart();
  useModel("slip");
  ASSERT_EQ(cut(), 0);
  EXPECT_FALSE(tape().contains(u"ПОТЕРЯНО"));
}

// On a model without the station and the printer's memory the same flags print at once on
// the roll, as they always have.
TEST_F(ModelAbilitiesTest, ModelsWithoutThemPrintAtOnceOnTheRoll) {
  ASSERT_EQ(result("GetECRStatus", asAdmin()), 0);
  EXPECT_FALSE(caller.SlipDocumentIsPresent());
  ASSERT_EQ(printText(QStringLiteral("ОТЛОЖЕНО"), ribbons(true, true, true, true)), 0);
  EXPECT_EQ(linesOn(Station::Receipt), QStringList{QStringLiteral("ОТЛОЖЕНО")});
  EXPECT_EQ(printText(QStringLiteral("ТОЛЬКО ПД"), ribbons(false, true, false, true)),
            result::InvalidParameters);
  ASSERT_EQ(cut(), 0);
  EXPECT_TRUE(tape(Station::Slip).isEmpty());
}

}  // namespace
