// The four design-factor panels as people use them: on a page with a real page controller, its
// keypad and binders, fed with a last result whose factor sets the engine's design checks made for
// a W18X50 (A992, Fy = 50 ksi) or a plate girder. Factors by AISC 360-16: compression (E1)
// φc 0.90 / Ωc 1.67; flexure (F1) φb 0.90 / Ωb 1.67; tension (D2) yielding 0.90 / 1.67, rupture
// 0.75 / 2.00; shear (G2.1(a)) of a rolled I with h/tw <= 2.24 sqrt(E/Fy) (W18X50: 45.2 <= 53.9)
// 1.00 / 1.50, otherwise (G1; a plate girder with h/tw = 150) 0.90 / 1.67.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/checks/strengths/DesignCode.h"
#include "engine/records/CheckSetup.h"
#include "engine/records/DesignParameters.h"
#include "numeric/Decimal.h"
#include "tests/ui/results/panels/FactorResults.h"
#include "tests/ui/results/panels/PanelFixture.h"
#include "ui/results/panels/DetailPanel.h"
#include "ui/results/panels/KindRowsPanel.h"
#include "ui/results/panels/PositiveValuesPanel.h"
#include "ui/results/panels/WideKindRowsPanel.h"

namespace ui::results {
namespace {

using engine::checks::DesignCodeKey;
using engine::records::DesignParameters;
using numeric::Quantity;
using numeric::UnitDefinitions;
using Parameters = std::shared_ptr<const DesignParameters>;

// Opens each design-factor panel with a design code and a calculation result, then reads its rows
// or types into them. Three inputs meet in a row: the code decides whether the safety or the
// resistance row of a pair is visible, the result supplies the default shown while nothing is
// entered, and the stored design parameters hold the overrides. Code and result are handed over
// before the page opens. Typed values go through the keypad, which checks the row's limits, into
// the stored parameters, and an emptied entry takes the override out again. Tests that loop over
// cases open a new panel for each case.
const std::string kAsd(DesignCodeKey::AllowableStress);
const std::string kLrfd(DesignCodeKey::StrengthDesign);
const std::string kPartial(DesignCodeKey::PartialFactor);

// The panels by name, with the factor pairs each shows.
enum class Kind { Compression, Flexure, Shear, Tension };

// The switch has no default label, so a compiler can warn when an enumerator is added without a
// panel. The null return is reached only by a value outside the enumeration.
std::shared_ptr<FactorPanel> MakePanel(Kind kind) {
  switch (kind) {
    case Kind::Compression:
      return std::make_shared<KindRowsPanel>();
    case Kind::Flexure:
      return std::make_shared<DetailPanel>();
    case Kind::Shear:
      return std::make_shared<PositiveValuesPanel>();
    case Kind::Tension:
      return std::make_shared<WideKindRowsPanel>();
  }
  return nullptr;
}

// Finds the concrete panel by casts, since the pairs are read from the derived classes. The last
// cast is to a reference and throws std::bad_cast for a panel of another type. Yielding comes
// before rupture, and tests pick the pair by that index. The pointers lead into the panel, so they
// are valid only as long as it lives.
std::vector<const FactorRowPair*> PairsOf(const FactorPanel& panel) {
  if (const auto* p = dynamic_cast<const KindRowsPanel*>(&panel)) return {&p->Factors()};
  if (const auto* p = dynamic_cast<const DetailPanel*>(&panel)) return {&p->Factors()};
  if (const auto* p = dynamic_cast<const PositiveValuesPanel*>(&panel)) return {&p->Factors()};
  const auto& tension = dynamic_cast<const WideKindRowsPanel&>(panel);
  return {&tension.Yielding(), &tension.Rupture()};
}

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Compression:
      return "compression";
    case Kind::Flexure:
      return "flexure";
    case Kind::Shear:
      return "shear";
    case Kind::Tension:
      return "tension";
  }
  return "";
}

constexpr Kind kAllKinds[] = {Kind::Compression, Kind::Flexure, Kind::Shear, Kind::Tension};

// Holds the panel under test and the helpers that turn rows, stored parameters and the view tree
// into plain values for comparison.
class FactorPanelTest : public paneltest::PanelFixture {
 protected:
  void Open(const std::shared_ptr<FactorPanel>& panel, const std::optional<std::string>& code,
            std::shared_ptr<const engine::calculation::CalculationResult> result, double width = 375) {
    // Replaces the panel of an earlier call, so a reference taken from the old panel_ must not be
    // used after the next Open unless the test keeps its own pointer.
    panel_ = panel;
    panel_->SetDesignCode(code);
    panel_->SetLastResult(std::move(result));
    OpenPage(panel_, width);
  }
  void Store(const DesignParameters& parameters) {
    // Replaces the whole parameter set, not single fields. Storing an empty DesignParameters
    // therefore drops the overrides that an earlier loop case left behind.
    controller_.Gate().Run([&] { design_->SetDesignParameters(std::make_shared<DesignParameters>(parameters)); });
  }
  [[nodiscard]] DesignParameters Stored() const {
    const auto parameters = design_->GetDesignParameters();
    // A design without parameters reads as a set with nothing overridden, so callers can ask for a
    // field without a null check.
    return parameters ? *parameters : DesignParameters{};
  }
  // Tap, type and return; nothing typed clears the entry.
  void Enter(const framework::Element& row, const std::string& keys) {
    Tap(row);
    // Without this the keys could be added to a value already in the entry. With no keys after it,
    // Return commits an empty entry.
    Clear();
    Type(keys);
    Return();
  }
  // The visible and the hidden lines of the view tree that show the text.
  [[nodiscard]] int VisibleLines(const std::string& text) const {
    std::istringstream lines(harness_.DumpTree());
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
      // The quotes make the match cover a whole text, so a longer caption that merely contains the
      // words is not counted. Lines are counted, not occurrences, and a line marked hidden is left
      // out.
      if (line.find("\"" + text + "\"") != std::string::npos && line.find(" hidden ") == std::string::npos) ++count;
    }
    return count;
  }
  // The default a row shows while nothing is entered, as a plain number.
  [[nodiscard]] static std::optional<double> DefaultOf(const sketch::ResultRow& row) {
    const auto value = row.DefaultValue();
    // An empty result means the row has no default at all, which keeps a blank row apart from one
    // that shows 0.
    return value ? std::optional<double>(value->Value()) : std::nullopt;
  }

  std::shared_ptr<FactorPanel> panel_;
};

// --- Code -> visible rows

TEST_F(FactorPanelTest, TheDesignCodeChoosesTheSafetyOrTheResistanceRowOfEveryPair) {
  struct Case {
    const char* name;
    std::optional<std::string> code;
    bool safety;
    bool resistance;
  };
  // No code counts as allowable stress, and partial factors use the resistance row as strength
  // design does. A key the engine does not know shows neither row.
  const Case cases[] = {{"no code", std::nullopt, true, false},
                        {"allowable stress", kAsd, true, false},
                        {"strength design", kLrfd, false, true},
                        {"partial factors", kPartial, false, true},
                        {"unknown key", std::string("BS5950"), false, false}};
  for (const Kind kind : kAllKinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(NameOf(kind)) + ", " + c.name);
      // The engine runs under a code it knows; the panel is told the page's.
      const bool known = c.code && DesignCodeKey::IsKnown(*c.code);
      // For a missing or unknown code the result is calculated under allowable stress. The panel
      // thus has a full result in every case, and a hidden row can be put down to the code alone.
      Open(MakePanel(kind), c.code, paneltest::FactorResult(known ? *c.code : kAsd));
      // Two for the tension panel and one for the others, so under allowable stress the caption
      // "Safety factor" is expected twice there.
      const int pairs = static_cast<int>(PairsOf(*panel_).size());
      // Tree dump: the captions of the rows shown; each caption stands above its row.
      EXPECT_EQ(VisibleLines("Safety factor"), c.safety ? pairs : 0);
      EXPECT_EQ(VisibleLines("Resistance factor"), c.resistance ? pairs : 0);
      for (const FactorRowPair* pair : PairsOf(*panel_)) {
        // The row's own flag is checked as well as the caption, because the two are separate lines
        // in the view tree and could disagree.
        EXPECT_EQ(pair->SafetyRow->Hidden(), !c.safety);
        EXPECT_EQ(pair->ResistanceRow->Hidden(), !c.resistance);
      }
      EXPECT_FALSE(panel_->Title()->Hidden());
    }
  }
}

TEST_F(FactorPanelTest, BeforeTheFirstResultOnlyTheTitlesShow) {
  for (const Kind kind : kAllKinds) {
    SCOPED_TRACE(NameOf(kind));
    // Allowable stress would normally show the safety rows, so it is the missing result that hides
    // them here.
    Open(MakePanel(kind), kAsd, nullptr);
    EXPECT_EQ(VisibleLines("Safety factor"), 0);
    EXPECT_EQ(VisibleLines("Resistance factor"), 0);
    // The headings of the different panels are looked for on each panel, so one list serves the
    // whole loop.
    for (const char* heading : {"Effective length factors", "Unbraced length", "Limiting length for yielding",
                                "Stiffener spacing", "Tensile rupture", "Effective net area ratio"}) {
      EXPECT_EQ(VisibleLines(heading), 0) << heading;
    }
    EXPECT_FALSE(panel_->Title()->Hidden());
  }
}

// --- Defaults shown, before an override and after it is cleared

TEST_F(FactorPanelTest, UnsetFactorsShowTheCodeValuesTheChecksUsed) {
  struct Case {
    const char* name;
    Kind kind;
    engine::records::SectionProperties section;
    // Ω and φ of each pair, in the pair order.
    std::vector<std::pair<double, double>> factors;
  };
  const Case cases[] = {
      {"compression E1", Kind::Compression, strengthtests::W18x50Si(), {{1.67, 0.90}}},
      {"flexure F1", Kind::Flexure, strengthtests::W18x50Si(), {{1.67, 0.90}}},
      {"tension D2", Kind::Tension, strengthtests::W18x50Si(), {{1.67, 0.90}, {2.00, 0.75}}},
      {"shear G2.1(a), W18X50", Kind::Shear, strengthtests::W18x50Si(), {{1.50, 1.00}}},
      {"shear G1, plate girder", Kind::Shear, paneltest::PlateGirderSi(), {{1.67, 0.90}}},
  };
  for (const Case& c : cases) {
    // Both factors of a pair are checked under both codes, so the hidden row must carry its
    // default too. A change of code then needs no other source for the value.
    for (const std::string& code : {kAsd, kLrfd}) {
      SCOPED_TRACE(std::string(c.name) + " " + code);
      Open(MakePanel(c.kind), code, paneltest::FactorResult(code, c.section));
      const auto pairs = PairsOf(*panel_);
      // Stops the test before the loop indexes the expected factors with a pair that has none.
      ASSERT_EQ(pairs.size(), c.factors.size());
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Nothing is stored, so neither row may show an entered value; the code's number has to
        // arrive as the default instead.
        EXPECT_FALSE(Shown(*pairs[i]->SafetyRow));
        EXPECT_FALSE(Shown(*pairs[i]->ResistanceRow));
        EXPECT_EQ(DefaultOf(*pairs[i]->SafetyRow), c.factors[i].first);
        EXPECT_EQ(DefaultOf(*pairs[i]->ResistanceRow), c.factors[i].second);
      }
    }
  }
}

// Each override typed into the visible row is stored and shown; cleared, the stored override is
// gone and the row shows the code's value again.
TEST_F(FactorPanelTest, AClearedOverrideShowsTheCodeValueAgain) {
  struct Case {
    Kind kind;
    std::string code;
    std::function<const sketch::ResultRow&(const FactorPanel&)> row;
    std::function<std::optional<numeric::Decimal>(const DesignParameters&)> stored;
    double typed;
    double codeValue;
  };
  // Builds a function that finds the row later, because the panel does not exist yet when the
  // table of cases is made. The pair index and the side are captured by value and outlive this
  // call.
  const auto pairRow = [](std::size_t pair, bool safety) {
    return [pair, safety](const FactorPanel& panel) -> const sketch::ResultRow& {
      const FactorRowPair& p = *PairsOf(panel)[pair];
      return safety ? *p.SafetyRow : *p.ResistanceRow;
    };
  };
  const Case cases[] = {
      {Kind::Compression, kAsd, pairRow(0, true), [](const auto& p) { return p.CompressionSafetyFactor; }, 2, 1.67},
      {Kind::Flexure, kLrfd, pairRow(0, false), [](const auto& p) { return p.FlexureResistanceFactor; }, 0.8, 0.90},
      {Kind::Shear, kLrfd, pairRow(0, false), [](const auto& p) { return p.ShearResistanceFactor; }, 0.9, 1.00},
      {Kind::Tension, kAsd, pairRow(1, true), [](const auto& p) { return p.TensionRuptureSafetyFactor; }, 2.5, 2.00},
      {Kind::Tension, kLrfd, pairRow(0, false), [](const auto& p) { return p.TensionYieldResistanceFactor; }, 0.85,
       0.90},
      {Kind::Tension, kAsd,
       [](const FactorPanel& panel) -> const sketch::ResultRow& {
         return *dynamic_cast<const WideKindRowsPanel&>(panel).AreaRow();
       },
       [](const auto& p) { return p.EffectiveAreaRatio; }, 0.9, 0.75},
      {Kind::Compression, kLrfd,
       [](const FactorPanel& panel) -> const sketch::ResultRow& {
         return *dynamic_cast<const KindRowsPanel&>(panel).LengthFactorRowB();
       },
       [](const auto& p) { return p.EffectiveLengthFactorY; }, 0.8, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.kind)) + " " + c.code + " " + std::to_string(c.typed));
    // Starts the case without overrides, so the default checked next cannot be masked by the value
    // of an earlier case.
    Store(DesignParameters{});
    Open(MakePanel(c.kind), c.code, paneltest::FactorResult(c.code));
    const sketch::ResultRow& row = c.row(*panel_);
    // The case can go on only with a visible row, since the entry begins with a tap on it. This is
    // why the safety rows are paired with allowable stress and the resistance rows with strength
    // design.
    ASSERT_FALSE(row.Hidden());
    EXPECT_EQ(DefaultOf(row), c.codeValue);
    std::ostringstream keys;
    // Stream output writes 2.5 as "2.5" and 2 as "2", the way a person would type them;
    // std::to_string would add zeros up to six decimals.
    keys << c.typed;
    Enter(row, keys.str());
    ASSERT_TRUE(c.stored(Stored()));
    // Exact equality is meant: the typed text must come back from the stored decimal as the same
    // double.
    EXPECT_EQ(c.stored(Stored())->ToDouble(), c.typed);
    ASSERT_TRUE(Shown(c.row(*panel_)));
    EXPECT_EQ(Shown(c.row(*panel_))->Value(), c.typed);
    // One committed entry schedules one update. The loop relies on Open starting this count anew
    // for each case.
    EXPECT_EQ(updates_, 1);
    // An empty entry followed by return has to take the stored override away, not store a zero.
    // For the yielding resistance factor, 0.85 disappears and the default 0.90 is back.
    Enter(c.row(*panel_), "");
    EXPECT_FALSE(c.stored(Stored()));
    EXPECT_FALSE(Shown(c.row(*panel_)));
    EXPECT_EQ(DefaultOf(c.row(*panel_)), c.codeValue);
  }
}

// A cleared length factor shows the K the check used: 1.0 for a single member, the frame's
// factor for a member of a frame; blank only when the frame gives none.
TEST_F(FactorPanelTest, LengthFactorsShowTheFactorTheCheckUsed) {
  struct Case {
    const char* name;
    std::optional<engine::checks::EffectiveLengthDefaults> frame;
    std::optional<double> kx;
    std::optional<double> ky;
  };
  // The third case differs from the first: a frame is given but has no factors, so the rows stay
  // blank and do not fall back to 1.0.
  const Case cases[] = {{"single member", std::nullopt, 1.0, 1.0},
                        {"member of a frame", engine::checks::EffectiveLengthDefaults{2.1, 1.4, "frame"}, 2.1, 1.4},
                        {"frame without factors",
                         engine::checks::EffectiveLengthDefaults{std::nullopt, std::nullopt, "frame"}, std::nullopt,
                         std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = std::make_shared<KindRowsPanel>();
    Open(panel, kAsd, paneltest::FactorResult(kAsd, strengthtests::W18x50Si(), {}, {}, c.frame));
    EXPECT_EQ(DefaultOf(*panel->LengthFactorRowA()), c.kx);
    EXPECT_EQ(DefaultOf(*panel->LengthFactorRowB()), c.ky);
    // This row's default is 1.0 in each case, also where the frame sets the other two to 2.1 and
    // 1.4.
    EXPECT_EQ(DefaultOf(*panel->LengthFactorRowC()), 1.0);
    EXPECT_FALSE(panel->LengthFactorRowA()->Hidden());
    EXPECT_FALSE(panel->LengthFactorRowB()->Hidden());
    // Kz has no place on the screen: built, bound and refreshed, never shown.
    EXPECT_TRUE(panel->LengthFactorRowC()->Hidden());
    // The row must still have its edit state although it is hidden, which shows that it was bound.
    ASSERT_TRUE(panel->LengthFactorRowC()->EditState());
  }
}

// --- Limits

TEST_F(FactorPanelTest, TheKeypadRefusesValuesOutsideEachRowsLimits) {
  // One entry and what must be stored after it. The steps of a case build on each other, so their
  // order is part of the test.
  struct Step {
    const char* keys;
    std::optional<double> stored;  // the stored value after the step (a refused value leaves the last)
  };
  struct Case {
    const char* name;
    Kind kind;
    std::string code;
    std::function<const sketch::ResultRow&(const FactorPanel&)> row;
    std::function<std::optional<double>(const DesignParameters&)> stored;
    std::vector<Step> steps;
  };
  // Turns a stored decimal into an optional double, so rows holding decimals and the unbraced
  // length, a quantity, are compared in the same way.
  const auto decimal = [](const std::optional<numeric::Decimal>& d) {
    return d ? std::optional<double>(d->ToDouble()) : std::nullopt;
  };
  const Case cases[] = {
      {"Ω from 1 to 10", Kind::Flexure, kAsd,
       [](const FactorPanel& p) -> const sketch::ResultRow& { return *PairsOf(p)[0]->SafetyRow; },
       [&](const DesignParameters& p) { return decimal(p.FlexureSafetyFactor); },
       {{"0.9", std::nullopt}, {"1", 1.0}, {"10", 10.0}, {"10.5", 10.0}}},
      {"φ above 0 up to 1", Kind::Shear, kLrfd,
       [](const FactorPanel& p) -> const sketch::ResultRow& { return *PairsOf(p)[0]->ResistanceRow; },
       [&](const DesignParameters& p) { return decimal(p.ShearResistanceFactor); },
       {{"0", std::nullopt}, {"0.5", 0.5}, {"1", 1.0}, {"1.1", 1.0}}},
      {"K above 0 up to 2.5", Kind::Compression, kAsd,
       [](const FactorPanel& p) -> const sketch::ResultRow& {
         return *dynamic_cast<const KindRowsPanel&>(p).LengthFactorRowA();
       },
       [&](const DesignParameters& p) { return decimal(p.EffectiveLengthFactorX); },
       {{"0", std::nullopt}, {"2.5", 2.5}, {"2.6", 2.5}}},
      {"area factor above 0 up to 1", Kind::Tension, kAsd,
       [](const FactorPanel& p) -> const sketch::ResultRow& {
         return *dynamic_cast<const WideKindRowsPanel&>(p).AreaRow();
       },
       [&](const DesignParameters& p) { return decimal(p.EffectiveAreaRatio); },
       {{"0", std::nullopt}, {"1", 1.0}, {"1.2", 1.0}}},
      // The longest check segment is 3 m: 3.001 m is refused, 3 m taken.
      {"Lb above 0 up to the longest segment", Kind::Flexure, kAsd,
       [](const FactorPanel& p) -> const sketch::ResultRow& {
         return *dynamic_cast<const DetailPanel&>(p).UnbracedRow();
       },
       [](const DesignParameters& p) {
         return p.UnbracedLength ? std::optional<double>(p.UnbracedLength->BaseValue()) : std::nullopt;
       },
       {{"0", std::nullopt}, {"3.001", std::nullopt}, {"3", 3.0}, {"1.5", 1.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(DesignParameters{});
    // The panel stays open for all steps of the case, so a refused value meets the one stored by
    // the step before.
    Open(MakePanel(c.kind), c.code, paneltest::FactorResult(c.code));
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.keys);
      Enter(c.row(*panel_), step.keys);
      // Traced for the safety factor: 0.9 is refused with nothing stored, 1 and 10 are taken since
      // both ends belong to the range, and 10.5 is refused and leaves 10. Where the range starts
      // above 0, the first step shows that 0 itself is refused.
      EXPECT_EQ(c.stored(Stored()), step.stored);
    }
  }
}

// The upper limit comes from the longest segment of the last result, so without a result there is
// none. The lower limit does not depend on the result and stays exclusive, which keeps 0 out.
TEST_F(FactorPanelTest, WithoutALastResultTheUnbracedLengthHasNoUpperLimit) {
  auto panel = std::make_shared<DetailPanel>();
  Open(panel, kAsd, nullptr);
  ASSERT_TRUE(panel->UnbracedRow()->EditState());
  EXPECT_FALSE(panel->UnbracedRow()->EditState()->UpperLimit());
  EXPECT_TRUE(panel->UnbracedRow()->EditState()->IsLowerLimitExclusive());
}

// --- Flexure display

// W18X50, Fy = 50 ksi, E = 29000 ksi, Zx = 101 in³, Sx = 88.9 in³, ry = 1.65 in, rts = 1.98 in,
// J = 1.24 in⁴, ho = 17.4 in, by hand: Lp = 1.76 ry sqrt(E/Fy) = 69.938 in = 5.8281 ft =
// 1.7764 m; Lr (F2-6, c = 1) = 203.35 in = 16.946 ft = 5.1650 m; Mp = Fy Zx = 420.83 kip·ft,
// φMp = 378.75 kip·ft = 513.52 kN·m, Mp/Ω = 252.00 kip·ft = 341.66 kN·m; Mr = 0.7 Fy Sx =
// 259.29 kip·ft, φMr = 233.36 kip·ft = 316.40 kN·m, Mr/Ω = 155.26 kip·ft = 210.51 kN·m. A value
// in a converted unit is shown to 5 significant digits; metres are the stored unit, unrounded.
TEST_F(FactorPanelTest, TheBucklingLimitsShowInThePagesUnitsWithTheCodesSymbols) {
  constexpr double kInch = 0.0254;
  constexpr double kKsi = 6.894757293168361e6;
  // Newton metres: 50 ksi x 101 in³ = 5050 kip·in = 420.83 kip·ft, about 570.6 kN·m. The moment Mr
  // below is built in the same way from 3111.5 kip·in.
  const double mp = 50 * kKsi * 101 * kInch * kInch * kInch;
  const double mr = 0.7 * 50 * kKsi * 88.9 * kInch * kInch * kInch;
  const double jc = 1.24 / (88.9 * 17.4);
  // Worked out in inches and ksi, where the units of E and Fy cancel. The result, about 203.35 in,
  // becomes metres only when it is put into the limits.
  const double lrInches = 1.95 * 1.98 * 29000.0 / (0.7 * 50) *
                          std::sqrt(jc + std::sqrt(jc * jc + 6.76 * std::pow(0.7 * 50 / 29000.0, 2)));
  struct Case {
    std::string code;
    bool us;
    double lp, lr, plastic, limiting;
    const char* plasticSymbol;
    const char* limitingSymbol;
  };
  const Case cases[] = {
      {kLrfd, true, 5.8281, 16.946, 378.75, 233.36, "\u03c6b Mp", "\u03c6b 0.7Fy Sx"},
      {kAsd, true, 5.8281, 16.946, 252.00, 155.26, "Mp / \u03a9b", "0.7Fy Sx / \u03a9b"},
      {kLrfd, false, 1.7764, 5.1650, 513.52, 316.40, "\u03c6b Mp", "\u03c6b 0.7Fy Sx"},
      {kAsd, false, 1.7764, 5.1650, 341.66, 210.51, "Mp / \u03a9b", "0.7Fy Sx / \u03a9b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + (c.us ? " ft, kip·ft" : " m, kN·m"));
    auto units = c.us ? paneltest::UsUnits() : paneltest::MetricUnits();
    units.SetUnit(numeric::QuantityKindTags::Moment,
                  c.us ? UnitDefinitions::KipFoot().Key : UnitDefinitions::KilonewtonMetre().Key);
    controller_.SetPageUnits(units);
    // Allowable stress divides the moment by 1.67 and strength design multiplies it by 0.9: 420.83
    // kip·ft becomes 252.00 or 378.75.
    const double factor = c.code == kAsd ? 1 / 1.67 : 0.9;
    // The setup is filled in by hand instead of being calculated, so the expected numbers depend
    // only on the panel's conversion and rounding. The engine's own limits are checked in the next
    // test.
    auto setup = engine::records::FlexureCheckSetup{};
    setup.Omega = 1.67;
    setup.Phi = 0.9;
    auto limits = std::make_shared<engine::records::LateralBucklingLimits>();
    limits->Mp = mp;
    limits->Mr = mr;
    limits->Lp = 1.76 * 1.65 * std::sqrt(29000.0 / 50.0) * kInch;
    limits->Lr = lrInches * kInch;
    setup.LateralBucklingLimits = limits;
    setup.HasLateralBucklingLimits = true;
    setup.LateralBucklingApplies = true;
    // The design moments are stored with the factor already applied, so the number expected in the
    // row is this product after conversion and rounding.
    setup.DesignPlasticMoment = mp * factor;
    setup.DesignLimitingMoment = mr * factor;
    setup.MaxSegmentLength = 6.0;
    auto result = std::make_shared<engine::calculation::CalculationResult>();
    auto checks = std::make_shared<engine::checks::DesignCheckSet>();
    checks->Flexure = setup;
    // The outcome reaches the panel through the result's check set.
    result->Checks = checks;
    result->CheckResults = std::make_shared<engine::checks::CheckRunResults>();
    auto panel = std::make_shared<DetailPanel>();
    Open(panel, c.code, result);

    const auto shown = [](const sketch::ResultRow& row) { return Shown(row)->Value(); };
    // In feet the shown value is rounded to five digits and must match exactly: 69.938 in / 12 =
    // 5.8281 ft. Metres are not rounded, so half a unit in the fourth decimal is allowed.
    const double lengthTolerance = c.us ? 0.0 : 5e-5;
    EXPECT_NEAR(shown(*panel->LpRow()), c.lp, lengthTolerance);
    EXPECT_NEAR(shown(*panel->LrRow()), c.lr, lengthTolerance);
    // No tolerance in either unit system: kip·ft and kN·m are both converted from N·m and so
    // rounded to five digits.
    EXPECT_EQ(shown(*panel->PlasticMomentRow()), c.plastic);
    EXPECT_EQ(shown(*panel->LimitingMomentRow()), c.limiting);
    // The caption follows the code as the number does: the resistance factor stands before the
    // moment, the safety factor divides it.
    EXPECT_EQ(panel->PlasticMomentRow()->Caption()->ToString(), c.plasticSymbol);
    EXPECT_EQ(panel->LimitingMomentRow()->Caption()->ToString(), c.limitingSymbol);
    // Each row's text carries its number in the page's unit.
    const auto text = [](const sketch::ResultRow& row) { return row.FormatEntry(*Shown(row)); };
    EXPECT_NE(text(*panel->LpRow()).find(c.us ? "ft" : "m"), std::string::npos) << text(*panel->LpRow());
    EXPECT_NE(text(*panel->PlasticMomentRow()).find(c.us ? "kip" : "kN"), std::string::npos)
        << text(*panel->PlasticMomentRow());
    EXPECT_TRUE(panel->ShowsBucklingLimits());
    EXPECT_TRUE(panel->ShowsUnbracedLength());
    EXPECT_FALSE(panel->LpRow()->Hidden());
    EXPECT_FALSE(panel->UnbracedRow()->Hidden());
  }
}

// Here the limits come from the engine's check of the section, not from numbers set by hand. The
// base values are metres and N·m, so 513.52 kN·m is written as 513.52e3. The tolerances leave room
// for small rounding differences between the section data and the hand values.
TEST_F(FactorPanelTest, TheEnginesLimitsOfTheW18x50MatchTheHandValues) {
  auto panel = std::make_shared<DetailPanel>();
  Open(panel, kLrfd, paneltest::FactorResult(kLrfd));
  ASSERT_TRUE(Shown(*panel->LpRow()));
  EXPECT_NEAR(Shown(*panel->LpRow())->BaseValue(), 1.7764, 0.0005);
  EXPECT_NEAR(Shown(*panel->LrRow())->BaseValue(), 5.1650, 0.01);
  EXPECT_NEAR(Shown(*panel->PlasticMomentRow())->BaseValue(), 513.52e3, 100);
}

// Each moment row stands beside its length row: the left half less half the gap, the gap, the
// right half.
TEST_F(FactorPanelTest, EachMomentRowStandsBesideItsLengthRow) {
  // At a page width of 400 the rows share 400 - 132 = 268 points. Half of that less half the gap
  // is (268 - 15) / 2 = 126.5; with both rows snapped to 126 the gap becomes 268 - 252 = 16, which
  // is why 15 to 16 is accepted.
  auto panel = std::make_shared<DetailPanel>();
  Open(panel, kAsd, paneltest::FactorResult(kAsd), 400);
  const geometry::Box2D length = panel->LpRow()->Frame();
  const geometry::Box2D moment = panel->PlasticMomentRow()->Frame();
  // Row frames are relative to the group that holds them, so the left row starts at 0 and the
  // right one ends at 268, not at the group's place on the page.
  EXPECT_EQ(length.X(), 0.0);
  EXPECT_EQ(length.Y(), moment.Y());
  EXPECT_EQ(length.Width(), moment.Width());
  // Both halves snapped to whole points: the gap is at least the small spacing.
  EXPECT_GE(moment.X() - (length.X() + length.Width()), 15.0);
  EXPECT_LE(moment.X() - (length.X() + length.Width()), 16.0);
  EXPECT_EQ(moment.X() + moment.Width(), 268.0);
}

// --- Compression layout

TEST_F(FactorPanelTest, TheCompressionPanelKeeps132PointsFreeAndSplitsTheLengthFactors) {
  auto panel = std::make_shared<KindRowsPanel>();
  Open(panel, kAsd, paneltest::FactorResult(kAsd), 400);
  // Tree dump: the main group 268 wide at 66, Kx in the left column of (268 - 15) / 2, Ky beside
  // it after the 15-point gap.
  const std::string tree = harness_.DumpTree();
  const geometry::Box2D main = panel->MainGroup()->Frame();
  const geometry::Box2D left = panel->LeftGroup()->Frame();
  const geometry::Box2D right = panel->RightGroup()->Frame();
  // The 132 free points are split evenly, 66 on each side, which leaves 400 - 132 = 268 for the
  // group.
  EXPECT_EQ(main.X(), 66.0);
  EXPECT_EQ(main.Width(), 268.0);
  EXPECT_EQ(left.X(), 66.0);
  EXPECT_EQ(left.Width(), right.Width());
  // The exact half is 126.5, so the tolerance accepts snapping to a whole point either way. The
  // widths must still be equal and the gap exactly 15.
  EXPECT_NEAR(left.Width(), 126.5, 0.5);
  EXPECT_EQ(right.X(), left.X() + left.Width() + 15.0);
  EXPECT_EQ(left.Y(), right.Y());
  std::ostringstream mainLine;
  // The text stops before the height, so the search in the tree dump pins down position and width
  // and leaves the height open.
  mainLine << "(66, 15, 268, ";
  EXPECT_NE(tree.find(mainLine.str()), std::string::npos) << tree;
  // The panel has to be tall enough for the length factor columns and the bottom padding beneath
  // them, or the last row would be cut off.
  EXPECT_GE(panel->Frame().Height(), left.Y() + left.Height() + panel->Padding().Bottom);
}

// --- Factor lock and read-only

TEST_F(FactorPanelTest, LockedFactorRowsOpenNoKeypadTheOtherRowsStillDo) {
  for (const Kind kind : kAllKinds) {
    for (const std::string& code : {kAsd, kLrfd}) {
      SCOPED_TRACE(std::string(NameOf(kind)) + " " + code);
      auto panel = MakePanel(kind);
      // Set before the panel opens. It covers the factor pairs only; the rows tapped further down
      // must still open the keypad.
      panel->SetFactorsLocked(true);
      Open(panel, code, paneltest::FactorResult(code));
      for (const FactorRowPair* pair : PairsOf(*panel)) {
        for (const auto& row : {pair->SafetyRow, pair->ResistanceRow}) {
          // Under each code one row of a pair is hidden, and a hidden row offers nothing to tap.
          if (row->Hidden()) continue;
          Tap(*row);
          EXPECT_FALSE(controller_.Keypad().IsOpen());
        }
      }
      // Stays null for the shear panel, whose casts all fail here, so the second half of the check
      // is skipped for it.
      const sketch::ResultRow* free = nullptr;
      if (const auto* p = dynamic_cast<const KindRowsPanel*>(panel.get())) free = p->LengthFactorRowA().get();
      if (const auto* p = dynamic_cast<const DetailPanel*>(panel.get())) free = p->UnbracedRow().get();
      if (const auto* p = dynamic_cast<const WideKindRowsPanel*>(panel.get())) free = p->AreaRow().get();
      if (free) {
        Tap(*free);
        EXPECT_TRUE(controller_.Keypad().IsOpen());
        // An open keypad would make the next round's checks for a closed one fail. The run until
        // idle lets the closing finish first.
        controller_.Keypad().Close();
        harness_.RunUntilIdle();
      }
      // Opening the keypad and closing it without typing must not write anything either.
      EXPECT_TRUE(Writes().empty());
    }
  }
}

TEST_F(FactorPanelTest, ReadOnlyPanelsOpenNoKeypad) {
  for (const Kind kind : kAllKinds) {
    SCOPED_TRACE(NameOf(kind));
    auto panel = MakePanel(kind);
    // Read-only is wider than the factor lock, but the factor rows are what is tapped here.
    // Allowable stress is used so that the safety row of each pair is the visible one.
    panel->SetReadOnly(true);
    Open(panel, kAsd, paneltest::FactorResult(kAsd));
    for (const FactorRowPair* pair : PairsOf(*panel)) {
      Tap(*pair->SafetyRow);
      EXPECT_FALSE(controller_.Keypad().IsOpen());
    }
    EXPECT_TRUE(Writes().empty());
  }
}

// --- Visibility by the outcomes

TEST_F(FactorPanelTest, TensionRowsFollowTheLimitStatesTheCheckHad) {
  auto panel = std::make_shared<WideKindRowsPanel>();
  paneltest::CheckedRuns runs;
  // Leaves out the rupture outcome alone, so the yielding row must stay while the rupture row, its
  // heading and the area factor row go together.
  runs.Rupture = false;
  Open(panel, kLrfd, paneltest::FactorResult(kLrfd, strengthtests::W18x50Si(), {}, runs));
  EXPECT_FALSE(panel->Yielding().ResistanceRow->Hidden());
  EXPECT_TRUE(panel->Rupture().ResistanceRow->Hidden());
  EXPECT_TRUE(panel->RuptureHeading()->Hidden());
  EXPECT_TRUE(panel->AreaRow()->Hidden());
  // Both limit states: two φ rows, the rupture heading and the area factor.
  Open(std::make_shared<WideKindRowsPanel>(), kLrfd, paneltest::FactorResult(kLrfd));
  // Read from panel_, because the local pointer still refers to the first panel, the one without
  // rupture.
  const auto& both = dynamic_cast<const WideKindRowsPanel&>(*panel_);
  EXPECT_EQ(VisibleLines("Resistance factor"), 2);
  EXPECT_FALSE(both.RuptureHeading()->Hidden());
  EXPECT_FALSE(both.AreaRow()->Hidden());
  // With no override stored, the area row falls back to 0.75, the same default that the clearing
  // test expects.
  EXPECT_EQ(DefaultOf(*both.AreaRow()), 0.75);
}

TEST_F(FactorPanelTest, AResultWithoutTheChecksOutcomeHidesItsRows) {
  // Switches off all five outcomes while the result itself is still there. That differs from
  // having no result at all, yet the rows have to be hidden in the same way.
  paneltest::CheckedRuns none{false, false, false, false, false};
  for (const Kind kind : {Kind::Compression, Kind::Shear}) {
    SCOPED_TRACE(NameOf(kind));
    Open(MakePanel(kind), kAsd, paneltest::FactorResult(kAsd, strengthtests::W18x50Si(), {}, none));
    EXPECT_EQ(VisibleLines("Safety factor"), 0);
    EXPECT_EQ(VisibleLines("Effective length factors"), 0);
  }
}

}  // namespace
}  // namespace ui::results
