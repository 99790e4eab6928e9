#include "ModelProfile.h"
#include "RegisterFixture.h"

#include <set>

// The register says which model it is with its description: its place in the family's list,
// which a program takes for the model it is talking to.
namespace {

using P = PropertyId;

TEST_F(RegisterTest, EachModelAnswersItsOwnPlaceInTheFamilysList) {
  std::set<std::int32_t> indexes;
  for (const ModelProfile& profile : modelProfiles()) {
    SCOPED_TRACE(QString::fromUtf16(profile.id).toStdString());
    configure([&](RegisterSettings& s) { s.profile = QString::fromUtf16(profile.id); });
    const wire::MethodAnswer metrics = call("GetDeviceMetrics");
    ASSERT_EQ(metrics.result, 0);
    EXPECT_EQ(valueOf<std::int32_t>(metrics, P::UModel), profile.modelId);
    const auto index = valueOf<std::int32_t>(metrics, P::ModelIndex);
    ASSERT_TRUE(index >= 1 && index <= std::int32_t(modelProfiles().size())) << index;
    EXPECT_EQ(&modelProfiles()[std::size_t(index - 1)], &profile);
    indexes.insert(index);
  }
  EXPECT_EQ(indexes.size(), modelProfiles().size());
  EXPECT_EQ(*indexes.begin(), 1) << "0 is left for a model not yet known";

  configure([](RegisterSettings& s) { s.profile = QString::fromUtf16(defaultProfile().id); });
  restart();
  ASSERT_EQ(result("GetDeviceMetrics"), 0);
  EXPECT_EQ(caller.ModelIndex(), 1) << "the default model comes first, after a restart too";
}

}  // namespace
