// Page sections on a page of the platform's harness, as the page-section controller shows them:
// one section framed from the top of the page at its measured height and as wide as the page, the
// real keypad at the bottom while open, a real page controller (kN, kN·m, m and mm, five
// significant digits), the page's two diagram values read through two page adapters and the real
// keypad presenter. Also the results the pages are shown: entries with check, strength and stress
// blocks, and analysis pieces of closed-form beams.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/AnalysisPieces.h"
#include "engine/records/CheckResults.h"
#include "geometry/drawing/FormulaLayout.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/calculation/base/SectionScreenFixture.h"
#include "ui/calculation/sections/PageSection.h"

namespace pagesections {

using sectionscreens::Metres;

inline numeric::UnitPreferences SiUnits() {
  numeric::UnitPreferences units;
  units.SetUnit(numeric::QuantityKindTags::Force, numeric::UnitDefinitions::Kilonewton().Key);
  units.SetUnit(numeric::QuantityKindTags::Moment, numeric::UnitDefinitions::KilonewtonMetre().Key);
  units.SetUnit(numeric::QuantityKindTags::Length, Metres());
  units.SetUnit(numeric::QuantityKindTags::SecondaryLength, numeric::UnitDefinitions::Millimetre().Key);
  units.SetUnit(numeric::QuantityKindTags::Stress, numeric::UnitDefinitions::Megapascal().Key);
  return units;
}

inline numeric::UnitPreferences UsUnits() {
  numeric::UnitPreferences units;
  units.SetUnit(numeric::QuantityKindTags::Force, numeric::UnitDefinitions::Kip().Key);
  units.SetUnit(numeric::QuantityKindTags::Moment, numeric::UnitDefinitions::KipFoot().Key);
  units.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Foot().Key);
  return units;
}

// A piece over [start, end] with the six polynomials (SI, member positions; empty: zero).
inline std::shared_ptr<const engine::records::ResolvedPiece> Piece(double start, double end,
                                                                   std::vector<std::vector<double>> polynomials) {
  engine::records::PieceValues values;
  values.Start = numeric::BoundedDouble::Exact(start);
  values.End = numeric::BoundedDouble::Exact(end);
  numeric::BoundedVector* fields[] = {&values.Polynomial0, &values.Polynomial1, &values.Polynomial2,
                                      &values.Polynomial3, &values.Polynomial4, &values.Polynomial5};
  for (std::size_t i = 0; i < polynomials.size() && i < 6; ++i) {
    if (polynomials[i].empty()) continue;
    std::vector<double> c = polynomials[i];
    c.resize(6, 0.0);
    *fields[i] = numeric::BoundedVector::FromDoubles(c);
  }
  auto piece = std::make_shared<engine::records::ResolvedPiece>();
  piece->SetStart(values.Start);
  piece->SetEnd(values.End);
  piece->SetValues(std::move(values));
  return piece;
}

// The terms of a formula as "+30.000 -10.000 x", in their order.
inline std::string TermsText(const std::shared_ptr<geometry::FormulaLayout>& formula) {
  std::string text;
  if (!formula) return "(none)";
  for (const geometry::FormulaTerm& term : formula->Terms()) {
    if (!text.empty()) text += ' ';
    text += (term.Positive ? '+' : '-') + term.ToString();
  }
  return text;
}

// The formula's value at x: each term's magnitude times x to its power ("a", "a x", "a x^n").
inline double EvaluateTerms(const std::shared_ptr<geometry::FormulaLayout>& formula, double x) {
  double sum = 0.0;
  for (const geometry::FormulaTerm& term : formula->Terms()) {
    const std::string text = term.ToString();
    const double magnitude = std::stod(text);
    int power = 0;
    if (const auto caret = text.find('^'); caret != std::string::npos) {
      power = std::stoi(text.substr(caret + 1));
    } else if (text.find(' ') != std::string::npos) {
      power = 1;
    }
    double value = magnitude;
    for (int i = 0; i < power; ++i) value *= x;
    sum += term.Positive ? value : -value;
  }
  return sum;
}

// A limit state: its value, or none, and whether it was found not to apply.
inline std::shared_ptr<const engine::records::CheckResult> Item(std::optional<double> value,
                                                                bool notApplicable = false) {
  engine::records::CheckResult result;
  result.Value = value;
  result.NotApplicable = notApplicable;
  return std::make_shared<const engine::records::CheckResult>(result);
}

// A governing demand, with its capacity and ratio when given one.
inline engine::analysis::GoverningValue Governing(double demand, std::optional<double> capacity) {
  engine::analysis::GoverningValue value;
  value.Demand = numeric::BoundedDouble::FromDouble(demand);
  if (capacity) {
    value.Capacity = numeric::BoundedDouble::FromDouble(*capacity);
    value.Ratio = numeric::BoundedDouble::FromDouble(demand / *capacity);
  }
  return value;
}

// The fixture beam: simply supported, L = 6 m, w = 10 kN/m, an IPE 300 (EI = 1.75476e7 N·m², the
// elastic modulus 557 cm³, a web of 2.21e-3 m²) under a constant 50 kN of compression (EA =
// 1.13e9 N). Closed forms: V = w (L/2 − x), M = w x (L − x) / 2, θ = w (L³ − 6 L x² + 4 x³) /
// (24 EI), δ = w x (L³ − 2 L x² + x³) / (24 EI), u = N x / EA.
struct FixtureBeam {
  static constexpr double kSpan = 6.0;
  static constexpr double kLoad = 10000.0;
  static constexpr double kStiffness = 1.75476e7;
  static constexpr double kAxial = 50000.0;
  static constexpr double kAxialStiffness = 1.13e9;
  static constexpr double kModulus = 557e-6;
  static constexpr double kWebArea = 2.21e-3;

  // The six polynomials in member positions (SI).
  static std::vector<std::vector<double>> Polynomials() {
    const double w = kLoad, L = kSpan, k = kLoad / (24.0 * kStiffness);
    return {{w * L / 2.0, -w},
            {kAxial},
            {0.0, w * L / 2.0, -w / 2.0},
            {k * L * L * L, 0.0, -6.0 * k * L, 4.0 * k},
            {0.0, k * L * L * L, 0.0, -2.0 * k * L, k},
            {0.0, kAxial / kAxialStiffness}};
  }
  static double Evaluate(const std::vector<double>& c, double x) {
    double sum = 0.0, power = 1.0;
    for (const double coefficient : c) {
      sum += coefficient * power;
      power *= x;
    }
    return sum;
  }
};

// The beam's result as the controller hands it: every series at 13 points, the checks (deflection
// against L/300, flexure, shear and compression with their limit states, the tension record
// without a tension demand) and the five stress checks.
inline ui::results::ResultEntry FixtureResult() {
  using numeric::BoundedDouble;
  using numeric::BoundedVector;
  const auto polynomials = FixtureBeam::Polynomials();
  std::vector<double> x, v, n, m, theta, delta, u, tau, top, bottom;
  for (int i = 0; i <= 12; ++i) {
    const double at = 0.5 * i;
    x.push_back(at);
    v.push_back(FixtureBeam::Evaluate(polynomials[0], at));
    n.push_back(FixtureBeam::Evaluate(polynomials[1], at));
    m.push_back(FixtureBeam::Evaluate(polynomials[2], at));
    theta.push_back(FixtureBeam::Evaluate(polynomials[3], at));
    delta.push_back(FixtureBeam::Evaluate(polynomials[4], at));
    u.push_back(FixtureBeam::Evaluate(polynomials[5], at));
    tau.push_back(v.back() / FixtureBeam::kWebArea);
    top.push_back(m.back() / FixtureBeam::kModulus);
    bottom.push_back(-m.back() / FixtureBeam::kModulus);
  }
  engine::records::AnalysisSeries series;
  series.Positions = BoundedVector::FromDoubles(x);
  series.Polynomial0 = BoundedVector::FromDoubles(v);
  series.Polynomial1 = BoundedVector::FromDoubles(n);
  series.Polynomial1Positive = BoundedVector::FromDoubles(n);
  series.Polynomial1Negative = BoundedVector::FromDoubles(std::vector<double>(x.size(), 0.0));
  series.Polynomial2 = BoundedVector::FromDoubles(m);
  series.Polynomial3 = BoundedVector::FromDoubles(theta);
  series.Polynomial4 = BoundedVector::FromDoubles(delta);
  series.Polynomial5 = BoundedVector::FromDoubles(u);
  series.ScaledPolynomial0 = BoundedVector::FromDoubles(tau);
  series.ScaledPolynomial2B = BoundedVector::FromDoubles(top);
  series.ScaledPolynomial2C = BoundedVector::FromDoubles(bottom);

  engine::analysis::CheckEvaluation demands;
  demands.Deflection.Value = Governing(9.6167e-3, 0.02);
  engine::analysis::GoverningFlexureValue flexure;
  static_cast<engine::analysis::GoverningValue&>(flexure) = Governing(45000.0, 134160.0);
  engine::records::FlexureResult limits;
  limits.Yielding = Item(134160.0);
  limits.LateralTorsionalBuckling = Item(std::nullopt, true);
  flexure.SegmentCase = std::make_shared<const engine::records::FlexureResult>(limits);
  demands.Flexure.Value = flexure;
  demands.Shear.Value = Governing(30000.0, 296000.0);
  demands.Compression.Value = Governing(50000.0, 812000.0);

  engine::checks::CheckRunResults runs;
  engine::records::ShearOutcome shear;
  shear.DesignStrength = BoundedDouble::FromDouble(296000.0);
  engine::records::ShearResult shearLimits;
  shearLimits.Governing = Item(296000.0);
  shearLimits.WithoutTensionFieldAction = Item(296000.0);
  shearLimits.WithTensionFieldAction = Item(std::nullopt, true);
  shear.Limits = std::make_shared<const engine::records::ShearResult>(shearLimits);
  runs.Shear = shear;
  engine::records::TensionOutcome tension;
  tension.YieldingStrength = 1137000.0;
  tension.RuptureStrength = 1150000.0;
  tension.DesignStrength = 1137000.0;
  engine::records::TensionResult tensionLimits;
  tensionLimits.Yielding = Item(1137000.0);
  tensionLimits.Rupture = Item(1150000.0);
  tension.Limits = std::make_shared<const engine::records::TensionResult>(tensionLimits);
  runs.Tension = tension;
  engine::records::CompressionOutcome compression;
  compression.DesignStrength = BoundedDouble::FromDouble(812000.0);
  engine::records::CompressionResult compressionLimits;
  compressionLimits.FlexuralBucklingX = Item(1080000.0);
  compressionLimits.FlexuralBucklingY = Item(812000.0);
  compressionLimits.TorsionalBuckling = Item(std::nullopt, true);
  compression.Limits = std::make_shared<const engine::records::CompressionResult>(compressionLimits);
  runs.Compression = compression;

  engine::analysis::ResultSummary stresses;
  stresses.SecondPositive.Value = Governing(45000.0 / FixtureBeam::kModulus, 235e6);
  stresses.SecondNegative.Value = Governing(45000.0 / FixtureBeam::kModulus, 235e6);
  stresses.ThirdPositive.Value = Governing(45000.0 / FixtureBeam::kModulus, 235e6);
  stresses.ThirdNegative.Value = Governing(45000.0 / FixtureBeam::kModulus, 235e6);
  stresses.First.Value = Governing(30000.0 / FixtureBeam::kWebArea, 135.7e6);

  ui::results::ResultBlock block;
  block.SetSeries(series);
  block.SetDemands(demands);
  block.SetChecks(runs);
  block.SetStressDemands(stresses);
  for (auto set : {&ui::results::ResultBlock::SetShowStress, &ui::results::ResultBlock::SetShowShear,
                   &ui::results::ResultBlock::SetShowAxial, &ui::results::ResultBlock::SetShowMoment,
                   &ui::results::ResultBlock::SetShowLength, &ui::results::ResultBlock::SetShowAngle,
                   &ui::results::ResultBlock::SetShowLengthA}) {
    (block.*set)(true);
  }
  ui::results::ResultEntry entry;
  entry.SetValue(numeric::Quantity(Metres(), FixtureBeam::kSpan));
  entry.SetBlock(block);
  entry.SetUnits(SiUnits());
  entry.SetNumberFormat({"Significant", 3});
  return entry;
}

// The beam's pieces, split at midspan, as the controller hands them: absolute positions, flags 0,
// 16 and 17 set.
inline ui::calculation::PiecesValue FixturePieces() {
  ui::calculation::PiecesValue value;
  value.Pieces = ui::calculation::PiecesValue::PieceList{Piece(0.0, 3.0, FixtureBeam::Polynomials()),
                                                         Piece(3.0, 6.0, FixtureBeam::Polynomials())};
  value.Options[0] = value.Options[16] = value.Options[17] = true;
  return value;
}

// The stress figure of the beam: the shear stress in the first pane, the two fibre stresses in the
// second, between the steel's limits.
inline ui::calculation::PageSectionResult FixtureFigure() {
  const ui::results::ResultEntry entry = FixtureResult();
  const engine::records::AnalysisSeries& series = entry.Block().Series();
  const std::string_view tag = numeric::QuantityKindTags::Stress;
  const ui::results::CurveSeries tau{tag, series.Positions, series.ScaledPolynomial0, false};
  const ui::results::CurveSeries top{tag, series.Positions, series.ScaledPolynomial2B, false};
  const ui::results::CurveSeries bottom{tag, series.Positions, series.ScaledPolynomial2C, false};
  const auto constant = [&](double value) {
    return numeric::BoundedVector::FromDoubles(std::vector<double>(series.Positions.Count(), value));
  };
  ui::calculation::PageSectionResult figure;
  figure.Shapes = ui::results::PresenterShapes{tau, top};
  figure.CurveShapes = ui::results::FigureSeries{tau, top, bottom};
  figure.Limits = ui::results::FigureLimits{constant(235e6), constant(235e6), constant(135.7e6)};
  figure.Ratios = entry.Block().StressDemands();
  return figure;
}

// Everything the controller hands a section when it becomes current, in its order.
inline void ShowFixture(ui::calculation::IPageSection& section) {
  section.ShowResult(FixtureResult());
  section.ShowPackedResult(std::nullopt);
  section.ShowSource({numeric::Quantity(Metres(), FixtureBeam::kSpan), 0.0});
  section.ShowPieces(FixturePieces());
  section.ShowFigure(FixtureFigure());
  section.ShowValues(numeric::BoundedDouble::Exact(3.0));
  section.RefreshSection();
}

// The page's content: the section from the top, the keypad at the bottom while open.
class PageSectionContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  std::shared_ptr<ui::calculation::PageSection> section;
  std::shared_ptr<ui::sketch::KeypadView> keypad = std::make_shared<ui::sketch::KeypadView>();
  std::function<bool()> keypadOpen;

 protected:
  void BuildContent() override { AddChildrenInOrder({section, keypad}); }
  void LayoutChildren() override {
    const geometry::Box2D box = Bounds();
    section->SetFrame(geometry::Box2D::Init(0, 0, box.Width(), section->Measure().Y()));
    ui::sketch::KeypadLayout::PlaceInFrame(*keypad, box, keypadOpen && keypadOpen(), false, false);
  }
};

class PageSectionPage : public ui::framework::PageBase {
 public:
  PageSectionPage() { SetContent(content); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  std::shared_ptr<PageSectionContent> content = std::make_shared<PageSectionContent>();
};

// The base's page controller, position, keypad presenter and adapter, with a page of its own for
// the section and a second position (the figure's).
class PageSectionFixture : public sectionscreens::SectionScreenFixture {
 protected:
  PageSectionFixture() {
    hosttests::LoadShippedTexts();
    second_->SetPosition(numeric::Quantity(Metres(), 0.0));
    second_->SetEndUnit(Metres());
    page_.controller.SetPageUnitContext({std::string("Significant"), 3});
    page_.controller.SetPageUnits(SiUnits());
    presenter_->SetContextProvider([] { return SiUnits(); });
    presenter_->Done = [this] { pageScreen_->content->InvalidateLayout(); };
    UsePageScreen(std::make_shared<PageSectionPage>());
  }

  // Gives the section the page's controller and adapters, then pushes a page with it.
  void OpenPage(const std::shared_ptr<ui::calculation::PageSection>& section) {
    Prepare(*section);
    // A page per section: the next one is pushed over the last.
    if (pageScreen_->content->section) UsePageScreen(std::make_shared<PageSectionPage>());
    pageScreen_->content->section = section;
    Host().PushPage(pageScreen_, std::any(), std::nullopt, 1, [](const std::any&) {});
    harness_.Advance(std::chrono::milliseconds(1000));
  }
  void Prepare(ui::calculation::PageSection& section) {
    section.SetPageController(&page_.controller);
    section.SetDiagramPage(adapter_);
    section.SetFigurePage(figureAdapter_);
  }
  // The page lays the section out again at its new height (as the page-section controller does
  // after handing it its values), then the main loop runs.
  void Settle() {
    pageScreen_->content->InvalidateLayout();
    harness_.Advance(std::chrono::milliseconds(100));
  }

  std::shared_ptr<ui::sketch::PositionValue> second_ = std::make_shared<ui::sketch::PositionValue>();
  std::shared_ptr<ui::calculation::DiagramPageAdapter> figureAdapter_ =
      std::make_shared<ui::calculation::DiagramPageAdapter>(page_.controller, second_, presenter_,
                                                            [](const std::string&) {});
  std::shared_ptr<PageSectionPage> pageScreen_;

 private:
  void UsePageScreen(std::shared_ptr<PageSectionPage> screen) {
    pageScreen_ = std::move(screen);
    presenter_->SetView(pageScreen_->content->keypad);
    pageScreen_->content->keypadOpen = [this] { return presenter_->IsOpen(); };
  }
};

}  // namespace pagesections
