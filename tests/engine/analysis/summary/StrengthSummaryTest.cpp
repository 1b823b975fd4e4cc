// References: AISC Design Examples v16, F.1-1A and G.1A (W18X50, A992: Fy = 50 ksi, Fu = 65 ksi,
// Zx = 101 in3, Ag = 14.7 in2): Mp / 1.67 = 252 kip ft, Vn = 0.6 Fy d tw = 191.7 kips with
// Ωv = 1.50; AISC 360-16 D2: Ty = Fy Ag / 1.67, Tr = Fu (0.75 Ag) / 2.00.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/analysis/summary/StrengthSummary.h"
#include "services/guard/Exceptions.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/TestSupport.h"
#include "util/core/ContentSource.h"

namespace engine::analysis {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

std::shared_ptr<const codes::PropertySet> Section(std::string_view name) {
  static const std::shared_ptr<project::SectionCatalog> catalogue = [] {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    auto source =
        std::make_shared<util::ContentSource>(std::filesystem::path(root ? root : ".") / "resources");
    auto loaded = std::make_shared<project::SectionCatalog>(source);
    loaded->Load(project::SectionCatalog::ListResources(*source));
    return loaded;
  }();
  return catalogue->FindByName(name);
}

double Kips(double value) { return Quantity(UnitDefinitions::Kip().Key, value).BaseValue(); }
double KipFeet(double value) { return Quantity(UnitDefinitions::KipFoot().Key, value).BaseValue(); }
double Ksi(double value) { return Quantity(UnitDefinitions::KipPerSquareInch().Key, value).BaseValue(); }

class StrengthSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override { project::MaterialCatalog::Refilter(); }
  void TearDown() override { project::MaterialCatalog::Clear(); }
};

TEST_F(StrengthSummaryTest, W18X50OverThirtyFiveFeetMatchesTheWorkedExamples) {
  const auto w18 = Section("W18X50");
  ASSERT_TRUE(w18);
  const StrengthSummary s = StrengthSummary::Compute(w18, 0, Quantity(UnitDefinitions::Foot().Key, 35));
  ASSERT_TRUE(s.YieldStrength && s.TensileStrength && s.Moment && s.Shear && s.UniformLoad && s.Tension);
  EXPECT_NEAR_REL(Ksi(50), *s.YieldStrength, 1e-9);
  EXPECT_NEAR_REL(Ksi(65), *s.TensileStrength, 1e-9);
  EXPECT_NEAR_REL(KipFeet(252.0), *s.Moment, 2e-3);   // 50 x 101 / 12 / 1.67
  EXPECT_NEAR_REL(Kips(127.8), *s.Shear, 2e-3);       // 191.7 / 1.50
  EXPECT_NEAR_REL(Kips(57.6), *s.UniformLoad, 2e-3);  // min(8 x 252.0 / 35, 2 x 127.8)
  EXPECT_NEAR_REL(Kips(358.3), *s.Tension, 2e-3);     // min(440.1, 65 x 0.75 x 14.7 / 2.00)
  // The unbraced compression over 35 ft is far below the squash load and positive.
  ASSERT_TRUE(s.Compression);
  EXPECT_GT(*s.Compression, 0.0);
  EXPECT_LT(*s.Compression, Kips(50 * 14.7 / 1.67));
}

TEST_F(StrengthSummaryTest, FlexureGovernsLongSpansAndShearShortOnes) {
  const auto w18 = Section("W18X50");
  const auto at = [&](double feet) {
    return *StrengthSummary::Compute(w18, 0, Quantity(UnitDefinitions::Foot().Key, feet)).UniformLoad;
  };
  EXPECT_NEAR_REL(at(35) / 2, at(70), 1e-9);  // 8 Mn / (Ω L) halves with twice the length
  EXPECT_NEAR_REL(Kips(2 * 191.7 / 1.50), at(2), 2e-3);  // 8 x 252 / 2 = 1008 > 255.6: shear
}

TEST_F(StrengthSummaryTest, WithoutAFlexureCaseTheUniformLoadComesFromShearAlone) {
  const auto w18 = Section("W18X50");
  const double l = Quantity(UnitDefinitions::Foot().Key, 35).BaseValue();
  records::SectionProperties section = StrengthSummary::PrepareSection(w18, 0, std::nullopt, l);
  section.Symmetry = records::SectionSymmetry::None;  // an I-shape without symmetry has no flexure case
  EXPECT_FALSE(StrengthSummary::MomentOf(section, l, std::nullopt, 1.67));
  const auto shear = StrengthSummary::ShearOf(section, 1.50);
  ASSERT_TRUE(shear);
  for (const double length : {l, 3 * l}) {
    const auto w = StrengthSummary::UniformLoadOf(section, length, 1.67);
    ASSERT_TRUE(w);
    EXPECT_NEAR_REL(2 * *shear, *w, 1e-12);
  }
}

TEST_F(StrengthSummaryTest, AnUnlistedMaterialChoiceFailsByName) {
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [] { (void)StrengthSummary::PrepareSection(Section("W18X50"), 0, MaterialChoice{"US", "NOPE", "9"}, 1.0); },
      "no listed material US NOPE 9");
}

}  // namespace
}  // namespace engine::analysis
