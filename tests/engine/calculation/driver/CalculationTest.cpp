#include "engine/calculation/driver/Calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/calculation/driver/MemberResolution.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/runners/CombinationEnvelope.h"
#include "engine/checks/runners/DiagramValues.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/UnitPreferences.h"
#include "tests/engine/calculation/cases/InputBlocks.h"
#include "tests/support/TestSupport.h"
#include "util/core/ContentSource.h"

namespace {

using engine::calculation::Calculation;
using engine::calculation::CalculationOutcome;
using engine::calculation::CalculationResult;
using engine::records::CalculationInputBlock;
using engine::records::ElementKindTags;
using inputblocks::Block;
using inputblocks::Node;
using inputblocks::Point;
using inputblocks::Q;
using inputblocks::Range;
using numeric::QuantityKind;

constexpr double kEI = inputblocks::kModulus * inputblocks::kInertia;
constexpr double q = 10e3;  // N/m, downwards
constexpr double P = 50e3;  // N, downwards

void UseShippedCatalogue() {
  static const bool loaded = [] {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    engine::project::SectionCatalog::CreateCurrent(
        std::make_shared<util::ContentSource>(std::filesystem::path(root ? root : ".") / "resources"));
    return true;
  }();
  (void)loaded;
}

// The IPE 300 of the catalogue in S355 (fy 355 MPa, fu 510 MPa).
CalculationInputBlock Ipe300(CalculationInputBlock inputs) {
  auto summary = std::make_shared<engine::records::MemberSummary>(*inputs.MemberSummary);
  summary->Section = engine::records::SectionChoice{};
  summary->Section->Reference1 = "IPE 300";
  inputs.MemberSummary = summary;
  auto model = std::make_shared<engine::records::MemberModel>(*inputs.MemberModel);
  model->YieldStrength = Q(QuantityKind::Stress, 355e6);
  model->TensileStrength = Q(QuantityKind::Stress, 510e6);
  model->ShearModulus = Q(QuantityKind::Stress, 81e9);
  inputs.MemberModel = model;
  return inputs;
}

CalculationOutcome RunBeam(const CalculationInputBlock& inputs, std::optional<std::string> code = std::string("ASD"),
                       bool coarse = false) {
  UseShippedCatalogue();
  return Calculation::RunSingle(code, Ipe300(inputs), nullptr, coarse, numeric::UnitPreferences());
}

using Curve = std::function<double(double)>;

// Every sample of the series against the closed form, relative to the closed form's largest
// magnitude over the samples.
void ExpectSeries(const numeric::BoundedVector& positions, const numeric::BoundedVector& series, const Curve& f,
                  double relTol, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_TRUE(series);
  ASSERT_EQ(positions.Count(), series.Count());
  double scale = 0;
  for (int i = 0; i < positions.Count(); ++i) scale = std::max(scale, std::fabs(f(positions[i].Value())));
  for (int i = 0; i < positions.Count(); ++i) {
    const double x = positions[i].Value();
    ASSERT_NEAR(f(x), series[i].Value(), relTol * scale) << "at x = " << x;
  }
}

struct ClosedForm {
  const char* name;
  CalculationInputBlock inputs;
  Curve shear, moment, deflection;  // deflection upwards positive
  double maxMoment, maxShear, maxDeflection;
  std::vector<double> reactions;
};

// IPE 300 (I = 8356 cm^4), E = 210 GPa, L = 6 m, w = 10 kN/m, P = 50 kN at a = 2 m; the beam
// formulas of any structural handbook (e.g. the AISC Manual, Table 3-23, cases 1, 7, 15, 22, 29).
std::vector<ClosedForm> ClosedForms() {
  const double L = 6;
  const double a = 2, b = 4;
  const auto pin = [](double x) { return Node("A", x, ElementKindTags::Pinned); };
  const auto roller = [](const char* id, double x) { return Node(id, x, ElementKindTags::Roller); };
  std::vector<ClosedForm> cases;
  cases.push_back({"simple span under w",
                   Block(L, {}, {Range("w", 0, -q, L, -q, "0")}, {pin(0), roller("B", L)}),
                   [=](double x) { return q * (L / 2 - x); }, [=](double x) { return q * x * (L - x) / 2; },
                   [=](double x) { return -q * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * kEI); }, 45e3,
                   30e3, 5 * q * std::pow(L, 4) / (384 * kEI), {30e3, 30e3}});
  cases.push_back({"simple span under P at a",
                   Block(L, {Point("P", a, -P, "0")}, {}, {pin(0), roller("B", L)}),
                   [=](double x) { return x < a ? P * b / L : -P * a / L; },
                   [=](double x) { return x <= a ? P * b * x / L : P * a * (L - x) / L; },
                   [=](double x) {
                     return x <= a ? -P * b * x * (L * L - b * b - x * x) / (6 * kEI * L)
                                   : -P * a * (L - x) * (2 * L * x - x * x - a * a) / (6 * kEI * L);
                   },
                   P * a * b / L, P * b / L, 0.0, {P * b / L, P * a / L}});
  cases.push_back({"fixed-fixed under w",
                   Block(L, {}, {Range("w", 0, -q, L, -q, "0")},
                         {Node("A", 0, ElementKindTags::Fixed), Node("B", L, ElementKindTags::Fixed)}),
                   [=](double x) { return q * (L / 2 - x); },
                   [=](double x) { return q * (6 * L * x - 6 * x * x - L * L) / 12; },
                   [=](double x) { return -q * x * x * (L - x) * (L - x) / (24 * kEI); }, q * L * L / 12, q * L / 2,
                   q * std::pow(L, 4) / (384 * kEI), {30e3, 30e3}});
  cases.push_back({"cantilever under w",
                   Block(L, {}, {Range("w", 0, -q, L, -q, "0")}, {Node("A", 0, ElementKindTags::Fixed)}),
                   [=](double x) { return q * (L - x); }, [=](double x) { return -q * (L - x) * (L - x) / 2; },
                   [=](double x) { return -q * x * x * (6 * L * L - 4 * L * x + x * x) / (24 * kEI); },
                   q * L * L / 2, q * L, q * std::pow(L, 4) / (8 * kEI), {60e3}});
  const double T = 2 * L;
  const auto span = [=](double x) { return x <= L ? x : T - x; };  // the mirror image of span 1
  cases.push_back({"two equal spans under w",
                   Block(T, {}, {Range("w", 0, -q, T, -q, "0")}, {pin(0), roller("B", L), roller("C", T)}),
                   [=](double x) { return x < L ? q * (3 * L / 8 - x) : -q * (3 * L / 8 - (T - x)); },
                   [=](double x) {
                     const double s = span(x);
                     return 3 * q * L * s / 8 - q * s * s / 2;
                   },
                   [=](double x) {
                     const double s = span(x);
                     return -q * s * (L * L * L - 3 * L * s * s + 2 * s * s * s) / (48 * kEI);
                   },
                   q * L * L / 8, 5 * q * L / 8, 0.0, {22.5e3, 75e3, 22.5e3}});
  return cases;
}

TEST(CalculationClosedForms, TheFormulasGiveTheHandValues) {
  const auto cases = ClosedForms();
  EXPECT_NEAR(9.6167e-3, -cases[0].deflection(3), 1e-7);
  EXPECT_NEAR(10.1312e-3, -cases[1].deflection(2), 1e-7);
  EXPECT_NEAR(66.667e3, cases[1].moment(2), 1);
  EXPECT_NEAR(1.9233e-3, -cases[2].deflection(3), 1e-7);
  EXPECT_NEAR(-30e3, cases[2].moment(0), 1e-6);
  EXPECT_NEAR(15e3, cases[2].moment(3), 1e-6);
  EXPECT_NEAR(92.320e-3, -cases[3].deflection(6), 1e-6);
  EXPECT_NEAR(-45e3, cases[4].moment(6), 1e-6);
}

TEST(CalculationClosedForms, SeriesReactionsAndGoverningValuesMatchTheBeamFormulas) {
  for (const ClosedForm& c : ClosedForms()) {
    SCOPED_TRACE(c.name);
    const CalculationOutcome outcome = RunBeam(c.inputs);
    const CalculationResult& r = outcome.Result;
    const engine::records::AnalysisSeries& own = r.Setup->Series;
    ASSERT_EQ(600, own.Positions.Count());
    ExpectSeries(own.Positions, own.Polynomial0, c.shear, 1e-9, "shear");
    ExpectSeries(own.Positions, own.Polynomial2, c.moment, 1e-9, "moment");
    ExpectSeries(own.Positions, own.Polynomial4, c.deflection, 1e-9, "deflection");

    ASSERT_NE(nullptr, r.ForceValues);
    ASSERT_EQ(c.reactions.size(), r.ForceValues->size());
    for (std::size_t i = 0; i < c.reactions.size(); ++i) {
      ASSERT_NE(nullptr, (*r.ForceValues)[i].second.ReactionY);
      EXPECT_NEAR(c.reactions[i], std::fabs((*r.ForceValues)[i].second.ReactionY->Value.BaseValue()), 1e-9 * c.reactions[i]);
    }

    // The dead load's strongest combination is the load itself: the governing values are the
    // closed-form extremes (the samples straddle peaks that are no breakpoints).
    ASSERT_TRUE(r.Evaluation->Flexure.Value);
    EXPECT_TRUE(testsupport::NearRel(c.maxMoment, r.Evaluation->Flexure.Value->Demand.Value(), 1e-5));
    ASSERT_TRUE(r.Evaluation->Shear.Value);
    EXPECT_TRUE(testsupport::NearRel(c.maxShear, r.Evaluation->Shear.Value->Demand.Value(), 1e-5));
    ASSERT_NE(nullptr, r.DeflectionSummary);
    if (c.maxDeflection > 0) {
      EXPECT_TRUE(testsupport::NearRel(-c.maxDeflection, r.DeflectionSummary->Minimum.Value(), 1e-5));
    }
    EXPECT_FALSE(r.Combinations->empty());
    EXPECT_NE(nullptr, r.Extremes);
  }
}

}  // namespace
