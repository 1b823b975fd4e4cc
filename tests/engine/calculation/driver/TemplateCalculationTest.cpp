// The template designs calculated as single members, against the beam formulas of any structural
// handbook (e.g. the AISC Manual, Table 3-23): unit loads (-1), L = 8 m, the default section
// (IPE 200, I = 1943 cm4) of A36 steel (E = 29000 ksi).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/calculation/driver/Calculation.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/documents/DesignTemplates.h"
#include "engine/records/CalculationInputs.h"
#include "services/app/ApplicationContext.h"
#include "tests/engine/calculation/driver/DesignInputs.h"
#include "tests/support/TestSupport.h"
#include "util/styles/TextOption.h"

namespace {

using engine::calculation::Calculation;
using engine::calculation::CalculationResult;
using designinputs::UseShippedCatalogue;
using engine::project::DesignTemplates;

struct TemplateCase {
  const char* key;
  double maxMoment;                // in units of P L' or w L'^2 with the numbers of L = 8
  std::vector<double> reactions;   // nonzero support reactions, in units of P or w
  double deflection;               // largest downward deflection times EI, 0 = not checked
};

// Largest |moment| and downward deflection of the load case, its nonzero reactions sorted.
struct Outcome {
  double maxMoment = 0;
  double maxDeflection = 0;
  std::vector<double> reactions;
};

class TemplateCalculationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseShippedCatalogue();
    engine::project::MaterialCatalog::Refilter();
    settings_ = std::make_shared<util::UserSettings>();  // base units: metres and newtons
    services::ApplicationContext::Publish(std::make_shared<services::ApplicationContext>(settings_));
  }
  void TearDown() override {
    services::ApplicationContext::Publish(nullptr);
    engine::project::MaterialCatalog::Clear();
  }

  static Outcome Run(const engine::records::DesignInput& design) {
    const auto inputs = engine::records::CalculationInputs::Collect(design, std::nullopt, std::nullopt);
    const CalculationResult r =
        Calculation::RunSingle(std::string("ASD"), inputs, nullptr, false, numeric::UnitPreferences()).Result;
    Outcome out;
    const auto& series = r.Setup->Series;
    for (int i = 0; i < series.Polynomial2.Count(); ++i) {
      out.maxMoment = std::max(out.maxMoment, std::fabs(series.Polynomial2[i].Value()));
      out.maxDeflection = std::max(out.maxDeflection, -series.Polynomial4[i].Value());
    }
    for (const auto& [node, values] : *r.ForceValues) {
      if (values.ReactionY && std::fabs(values.ReactionY->Value.BaseValue()) > 1e-9) {
        out.reactions.push_back(std::fabs(values.ReactionY->Value.BaseValue()));
      }
    }
    std::sort(out.reactions.begin(), out.reactions.end());
    return out;
  }
  std::shared_ptr<util::UserSettings> settings_;
};

TEST_F(TemplateCalculationTest, TemplatesGiveTheTextbookMomentsReactionsAndDeflections) {
  const double L = 8;
  const double a = 4;  // the point force at mid-length
  const TemplateCase cases[] = {
      {"simple-span-point-force", L / 4, {0.5, 0.5}, L * L * L / 48},
      {"simple-span-distributed-load", L * L / 8, {4, 4}, 5 * std::pow(L, 4) / 384},
      {"cantilever-point-force", a, {1}, a * a * a / 3 + a * a * (L - a) / 2},
      {"cantilever-distributed-load", L * L / 2, {8}, std::pow(L, 4) / 8},
      {"fixed-ends-point-force", L / 8, {0.5, 0.5}, 0},
      {"fixed-ends-distributed-load", L * L / 12, {4, 4}, 0},
      {"two-spans", 16.0 / 12, {2, 2, 4}, 0},
      {"three-spans", (64.0 / 9) / 12, {4.0 / 3, 4.0 / 3, 8.0 / 3, 8.0 / 3}, 0},
      {"four-spans", 4.0 / 12, {1, 1, 2, 2, 2}, 0},
      {"five-spans", 1.6 * 1.6 / 12, {0.8, 0.8, 1.6, 1.6, 1.6, 1.6}, 0},
      // Fixed ends, a hinge at mid-span, load from 1.6 to 6.4: by symmetry no shear at the hinge,
      // so each half is a cantilever carrying 2.4 at 2.8 from its fixed end.
      {"fixed-ends-hinge-partial-load", 2.4 * 2.8, {2.4, 2.4}, 0},
  };
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.key);
    const auto design = DesignTemplates::Create(c.key, true);
    ASSERT_TRUE(design);
    const Outcome out = Run(*design);
    // The unit load of 1 in the base unit (N or N/m) and L in metres.
    // The samples may straddle a peak that is no breakpoint (mid-span of a uniform load).
    EXPECT_NEAR_REL(c.maxMoment, out.maxMoment, 1e-5);
    ASSERT_EQ(c.reactions.size(), out.reactions.size());
    std::vector<double> expected = c.reactions;
    std::sort(expected.begin(), expected.end());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR_REL(expected[i], out.reactions[i], 1e-6);
    if (c.deflection > 0) {
      const double ei = design->Model->ElasticModulus.BaseValue() * 1943e-8;
      EXPECT_NEAR_REL(c.deflection / ei, out.maxDeflection, 1e-3);
    }
  }
}

}  // namespace
