// The four result value sections over hand-built result entries: the strength and demand texts
// in SI and US units, the strength symbol of the code, and the hide rules.
//
// The sample entry's values by hand in SI: 200 kip = 889.6443 kN, 100 kip = 444.8222 kN,
// 200 kip-ft = 271.1636 kN m, 100 kip-ft = 135.5818 kN m, 50 kip = 222.4111 kN, 300 kip = 1334 kN.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/CheckResults.h"
#include "tests/ui/results/panels/PanelFixture.h"
#include "tests/ui/results/panels/SampleResults.h"
#include "ui/results/curves/NumberFormatContext.h"
#include "ui/results/curves/ResultFormatter.h"
#include "ui/results/panels/ResultValueSections.h"

namespace ui::results {
namespace {

using numeric::BoundedDouble;

// With a zero tension demand.
ResultEntry FullEntry() { return paneltest::SampleEntry(0.0); }

class ResultValueSectionsTest : public paneltest::PanelFixture {
 protected:

  template <class Section>
  std::shared_ptr<Section> Make(bool allowable = false) {
    auto section = std::make_shared<Section>();
    section->SetController(&controller_);
    section->SetAllowableStress(allowable);
    Show<platform::View>(section, {0, 40, 375, 150});
    return section;
  }
};

TEST_F(ResultValueSectionsTest, ShowStrengthAndDemandInTheUsersUnits) {
  auto a = Make<ResultValueSectionA>();
  auto b = Make<ResultValueSectionB>();
  auto c = Make<ResultValueSectionC>();
  auto d = Make<ResultValueSectionD>();
  const ResultEntry entry = FullEntry();
  auto units = paneltest::MetricUnits();
  units.SetUnit(numeric::QuantityKindTags::Moment, numeric::UnitDefinitions::KilonewtonMetre().Key);
  controller_.SetPageUnits(units);
  for (ResultValueSection* section : std::initializer_list<ResultValueSection*>{a.get(), b.get(), c.get(), d.get()}) {
    section->Apply(entry);
  }
  EXPECT_EQ(a->StrengthRow()->ValueText(), "889.6 kN");
  EXPECT_EQ(a->DemandRow()->ValueText(), "444.8 kN");
  EXPECT_EQ(b->StrengthRow()->ValueText(), "271.2 kN\u00b7m");
  EXPECT_EQ(b->DemandRow()->ValueText(), "135.6 kN\u00b7m");
  EXPECT_EQ(c->StrengthRow()->ValueText(), "222.4 kN");
  EXPECT_EQ(d->YieldingRow()->ValueText(), "1334 kN");

  units.SetUnit(numeric::QuantityKindTags::Force, numeric::UnitDefinitions::Kip().Key);
  units.SetUnit(numeric::QuantityKindTags::Moment, numeric::UnitDefinitions::KipFoot().Key);
  controller_.SetPageUnits(units);
  for (ResultValueSection* section : std::initializer_list<ResultValueSection*>{a.get(), b.get(), c.get(), d.get()}) {
    section->Apply(entry);
  }
  EXPECT_EQ(a->StrengthRow()->ValueText(), "200 kip");
  EXPECT_EQ(a->DemandRow()->ValueText(), "100 kip");
  EXPECT_EQ(b->StrengthRow()->ValueText(), "200 kip\u00b7ft");
  EXPECT_EQ(b->DemandRow()->ValueText(), "100 kip\u00b7ft");
  EXPECT_EQ(c->StrengthRow()->ValueText(), "50 kip");
  EXPECT_EQ(c->DemandRow()->ValueText(), "20 kip");
  EXPECT_EQ(d->YieldingRow()->ValueText(), "300 kip");
  EXPECT_EQ(d->RuptureRow()->ValueText(), "250 kip");
  for (ResultValueSection* section : std::initializer_list<ResultValueSection*>{a.get(), b.get(), c.get(), d.get()}) {
    EXPECT_EQ(section->HiddenOverride(), false);
  }
  // The tension demand is zero: only its row is hidden.
  EXPECT_EQ(d->DemandRow()->HiddenOverride(), true);
  EXPECT_EQ(a->DemandRow()->HiddenOverride(), false);
  // The demand stands above the strength.
  EXPECT_EQ(a->Children().front(), a->DemandRow());
}

TEST_F(ResultValueSectionsTest, TheStrengthSymbolFollowsTheCode) {
  auto design = Make<ResultValueSectionA>(false);
  auto allowable = Make<ResultValueSectionA>(true);
  EXPECT_EQ(design->StrengthRow()->Figure()->ToString().find("\u03c6"), 0U) << design->StrengthRow()->Figure()->ToString();
  EXPECT_NE(allowable->StrengthRow()->Figure()->ToString().find("\u03a9"), std::string::npos)
      << allowable->StrengthRow()->Figure()->ToString();
  EXPECT_EQ(allowable->StrengthRow()->Figure()->ToString().find("\u03c6"), std::string::npos);
}

TEST_F(ResultValueSectionsTest, SectionsAndRowsHideByTheirRules) {
  auto a = Make<ResultValueSectionA>();
  auto b = Make<ResultValueSectionB>();
  auto c = Make<ResultValueSectionC>();
  auto d = Make<ResultValueSectionD>();
  const std::string missing = ResultFormatter::FormatQuantity(NumberFormatContext{}, std::nullopt, "Force");

  // Nothing at all: every section hidden, every text the fixed text, no demand override.
  const ResultEntry empty;
  for (ResultValueSection* section : std::initializer_list<ResultValueSection*>{a.get(), b.get(), c.get(), d.get()}) {
    section->Apply(empty);
    EXPECT_EQ(section->HiddenOverride(), true);
  }
  EXPECT_EQ(a->StrengthRow()->ValueText(), missing);
  EXPECT_EQ(d->RuptureRow()->ValueText(), missing);
  EXPECT_FALSE(a->DemandRow()->HiddenOverride());
  EXPECT_FALSE(b->DemandRow()->HiddenOverride());

  const auto apply = [&](void (*change)(engine::checks::CheckRunResults&, engine::analysis::CheckEvaluation&)) {
    ResultEntry entry = FullEntry();
    ResultBlock block = entry.Block();
    auto checks = *block.Checks();
    auto demands = *block.Demands();
    change(checks, demands);
    block.SetChecks(checks);
    block.SetDemands(demands);
    entry.SetBlock(block);
    for (ResultValueSection* section : std::initializer_list<ResultValueSection*>{a.get(), b.get(), c.get(), d.get()}) {
      section->Apply(entry);
    }
  };

  // A compression outcome without its limit-state result hides A even with a strength.
  apply([](engine::checks::CheckRunResults& checks, engine::analysis::CheckEvaluation&) {
    checks.Compression->Limits = nullptr;
  });
  EXPECT_EQ(a->HiddenOverride(), true);
  EXPECT_EQ(c->HiddenOverride(), false);
  // A flexure capacity with a zero demand: B shows its strength row only.
  apply([](engine::checks::CheckRunResults&, engine::analysis::CheckEvaluation& demands) {
    demands.Flexure.Value->Demand = BoundedDouble::Exact(0.0);
  });
  EXPECT_EQ(b->HiddenOverride(), false);
  EXPECT_EQ(b->DemandRow()->HiddenOverride(), true);
  // Without the capacity B is hidden.
  apply([](engine::checks::CheckRunResults&, engine::analysis::CheckEvaluation& demands) {
    demands.Flexure.Value->Capacity = std::nullopt;
  });
  EXPECT_EQ(b->HiddenOverride(), true);
  // A shear demand within its error bound counts as zero.
  apply([](engine::checks::CheckRunResults&, engine::analysis::CheckEvaluation& demands) {
    demands.Shear.Value->Demand = BoundedDouble(1e-20, 1e-5);
  });
  EXPECT_EQ(c->DemandRow()->HiddenOverride(), true);
  EXPECT_EQ(c->HiddenOverride(), false);
  // Tension with the yielding strength only; then with neither.
  apply([](engine::checks::CheckRunResults& checks, engine::analysis::CheckEvaluation&) {
    checks.Tension->RuptureStrength = std::nullopt;
  });
  EXPECT_EQ(d->HiddenOverride(), false);
  EXPECT_EQ(d->YieldingRow()->HiddenOverride(), false);
  EXPECT_EQ(d->RuptureRow()->HiddenOverride(), true);
  EXPECT_EQ(d->RuptureRow()->ValueText(), missing);
  apply([](engine::checks::CheckRunResults& checks, engine::analysis::CheckEvaluation&) {
    checks.Tension->RuptureStrength = std::nullopt;
    checks.Tension->YieldingStrength = std::nullopt;
  });
  EXPECT_EQ(d->HiddenOverride(), true);
  // A tension strength of exactly 0 is shown as 0, not hidden.
  apply([](engine::checks::CheckRunResults& checks, engine::analysis::CheckEvaluation&) {
    checks.Tension->YieldingStrength = 0.0;
  });
  EXPECT_EQ(d->YieldingRow()->HiddenOverride(), false);
  EXPECT_EQ(d->YieldingRow()->ValueText(), "0 kN");
}

}  // namespace
}  // namespace ui::results
