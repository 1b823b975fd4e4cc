// What the result figure tests share: a light or dark application theme installed for the life of
// a scope, the simply supported beam's moment (w = 10 kN/m over L = 6 m: M(x) = w x (L − x) / 2,
// 45 kN·m at midspan) and the number format the figures label with.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/drawing/CharacterWidthTable.h"
#include "numeric/BoundedVector.h"
#include "numeric/QuantityKindTags.h"
#include "tests/ui/framework/theme/FakeDisplayEnvironment.h"
#include "tests/ui/sketch/figures/FiguresTestSupport.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/results/curves/ResultFigureData.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/results/figures/SectionContent.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"

namespace resultfigurestest {

// Installs an application theme (light or dark) with the test font families; removes it again.
class InstalledTheme {
 public:
  explicit InstalledTheme(bool dark, const std::string& family = "Body Sans",
                          const std::string& boldFamily = "Body Sans Bold") {
    geometry::CharacterWidthTable::InstallBuiltInTables();
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily(family);
    options->SetBoldFontFamily(boldFamily);
    util::FrameworkOptions::SetCurrent(options);
    theme_ = std::make_shared<ui::symbols::AppTheme>(std::make_shared<testsupport::FakeDisplayEnvironment>(
        dark, ui::framework::DisplayEnvironment::kPhone, ui::framework::DisplaySize{390, 844}));
    ui::framework::Theme::SetCurrent(theme_);
    ui::symbols::AppTheme::SetCurrent(theme_);
  }
  InstalledTheme(const InstalledTheme&) = delete;
  InstalledTheme& operator=(const InstalledTheme&) = delete;
  ~InstalledTheme() {
    ui::framework::Theme::SetCurrent(nullptr);
    ui::symbols::AppTheme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }
  [[nodiscard]] const ui::symbols::AppTheme& operator*() const { return *theme_; }
  [[nodiscard]] const ui::symbols::AppTheme* operator->() const { return theme_.get(); }

 private:
  std::shared_ptr<ui::symbols::AppTheme> theme_;
};

inline numeric::BoundedVector Bounded(std::initializer_list<double> values) {
  return numeric::BoundedVector::FromDoubles(std::vector<double>(values));
}

// Three significant digits in kN, kN·m and m.
inline ui::results::FigureFormat BeamFormat() {
  return {figurestest::BeamUnits(), "Scientific", 3};
}

// The beam's moment at 13 points (every 0.5 m), in N·m, between flexure limits of ±60 kN·m: a
// utilisation of 45 / 60 = 0.75 on both.
inline ui::results::ResultFigureData BeamMoment() {
  const ui::results::CurveSeries moment =
      figurestest::Sampled(numeric::QuantityKindTags::Moment, figurestest::kSpan, 12, figurestest::SimpleMoment);
  ui::results::ResultFigureData data;
  data.Positions = moment.Positions;
  data.Values = moment.Values;
  data.UpperLimits = numeric::BoundedVector::FromDoubles(std::vector<double>(13, 60000.0));
  data.LowerLimits = numeric::BoundedVector::FromDoubles(std::vector<double>(13, -60000.0));
  data.FirstRatio = 0.75;
  data.SecondRatio = 0.75;
  data.KindTag = numeric::QuantityKindTags::Moment;
  data.Visible = true;
  return data;
}

// A result entry of the beam's moment in the beam's units and format.
inline ui::results::ResultEntry BeamEntry() {
  const ui::results::ResultFigureData moment = BeamMoment();
  engine::records::AnalysisSeries series;
  series.Positions = moment.Positions;
  series.Polynomial2 = moment.Values;
  ui::results::ResultBlock block;
  block.SetSeries(series);
  block.SetShowMoment(true);
  ui::results::ResultEntry entry;
  entry.SetBlock(block);
  entry.SetUnits(figurestest::BeamUnits());
  entry.SetNumberFormat({"Scientific", 3});
  return entry;
}

// A provider of the moment series between the flexure limits of BeamMoment, with the ratios it is
// given; its marker follows the selection's point and items.
class MomentContent : public ui::results::SectionContent {
 public:
  std::optional<double> firstRatio = 0.75;
  std::optional<double> secondRatio = 0.75;
  int figureDataCalls = 0;

 protected:
  [[nodiscard]] std::optional<std::pair<numeric::BoundedDouble, numeric::BoundedDouble>> SelectedPoint(
      const std::optional<ui::results::DiagramSelection>& selection) const override {
    if (!selection || !selection->Point || selection->Point->Y.IsAbsent()) return std::nullopt;
    return std::pair{selection->Point->X[0], selection->Point->Y[0]};
  }
  [[nodiscard]] ui::calculation::TextSegments SelectedItems(
      const std::optional<ui::results::DiagramSelection>& selection) const override {
    if (!selection || selection->Items.empty()) return nullptr;
    auto items = std::make_shared<std::vector<ui::calculation::TextSegment>>();
    for (const auto& item : selection->Items) items->push_back({item.X[0], item.Y[0]});
    return items;
  }
  [[nodiscard]] ui::results::ResultFigureData GetFigureData(const ui::results::ResultBlock& block,
                                                            bool invert) const override {
    ++const_cast<MomentContent*>(this)->figureDataCalls;
    ui::results::ResultFigureData data = BeamMoment();
    data.Positions = block.Series().Positions;
    data.Values = block.Series().Polynomial2;
    data.FirstRatio = firstRatio;
    data.SecondRatio = secondRatio;
    data.Inverted = invert;
    data.Visible = block.ShowMoment();
    return data;
  }
  [[nodiscard]] ui::results::ResultStyle::MarkerText NoteTextPart() const override { return std::string("max"); }
  [[nodiscard]] ui::results::ResultStyle::MarkerText SecondLabelPart() const override { return {}; }
  [[nodiscard]] ui::results::ResultStyle::MarkerText LabelTextPart() const override { return std::string("M"); }
};

// A selection of one point (x m, y N·m).
inline ui::results::DiagramSelection PointAt(double x, double y) {
  ui::results::DiagramSelection selection;
  selection.Point = ui::results::SelectionPoint{Bounded({x}), Bounded({y})};
  return selection;
}

}  // namespace resultfigurestest
