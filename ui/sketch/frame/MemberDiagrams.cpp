/*
 * Lays a small result chart along each sketch member that has both a scene and a result.
 * DrawResultDiagrams gathers the shared inputs into one DiagramData, derives the common value
 * range through the kind selectors when asked, and then calls Draw member by member. Draw builds
 * the figure and its tracks, turns the target to the member and passes a frame to SketchChart.
 * There ChartSeries has to run before ChartAxis, which works on the parts it returns. The common
 * range must be in place before the first Draw, because Draw only reads it.
 */
#include "ui/sketch/frame/MemberDiagrams.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/records/AnalysisSetup.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "services/guard/Exceptions.h"
#include "ui/results/entry/ResultBlock.h"
#include "ui/results/figures/SeriesContent.h"
#include "ui/results/figures/ThemeGuard.h"
#include "ui/sketch/figures/DiagramLabels.h"

namespace ui::sketch {

namespace {

using numeric::BoundedVector;
using numeric::DoubleVector;

// Turns a missing result into an exception at one point, for the selectors and for Draw alike. The
// reference points into the deflection's own result, so it must not outlive that result.
const results::ResultBlock& ResultOf(const Deflection& deflection) {
  if (!deflection.Result) throw services::NullReferenceError("a member's deflection carries no result");
  return *deflection.Result;
}

// The declaration reads as a function that takes a kind and returns a pointer to a selector, so
// the kind is decided once and the selector can then be applied to many deflections.
BoundedVector (*SelectorOf(std::int32_t kind))(const Deflection&) {
  switch (kind) {
    case 0:
      return &MemberDiagrams::KindSelector0;
    case 1:
      return &MemberDiagrams::KindSelector1;
    case 2:
      return &MemberDiagrams::KindSelector2;
    default:
      throw std::out_of_range("a result diagram kind is 0, 1 or 2, not " + std::to_string(kind));
  }
}

// Puts the target's drawing state back when the member's drawing leaves, however it leaves.
class RestoredState {
 public:
  explicit RestoredState(geometry::IDrawingTarget& target) : target_(target) { target_.SaveState(); }
  // A copy would restore the state a second time for a single save, so copying is ruled out.
  RestoredState(const RestoredState&) = delete;
  RestoredState& operator=(const RestoredState&) = delete;
  ~RestoredState() { target_.RestoreState(); }

 private:
  geometry::IDrawingTarget& target_;
};

}  // namespace

bool MemberDiagrams::HasResult(const DiagramData& data, const std::optional<std::string>& memberId) {
  const auto found = data.Deflections.find(memberId);
  // The end test comes first because an iterator at the end must not be dereferenced.
  return found != data.Deflections.end() && found->second.Result != nullptr;
}

// The polynomial numbers do not follow the kind numbers: kind 0 reads Polynomial1, kind 1 reads
// Polynomial2 and kind 2 reads Polynomial0.
BoundedVector MemberDiagrams::KindSelector0(const Deflection& deflection) { return ResultOf(deflection).Series().Polynomial1; }

BoundedVector MemberDiagrams::KindSelector1(const Deflection& deflection) { return ResultOf(deflection).Series().Polynomial2; }

BoundedVector MemberDiagrams::KindSelector2(const Deflection& deflection) { return ResultOf(deflection).Series().Polynomial0; }

// Each call makes a new object owned by the caller. Draw changes the style inside it, so sharing
// one between members would halve the line alpha again for each member.
std::unique_ptr<results::SeriesContent> MemberDiagrams::CreateContent(std::int32_t kind) {
  switch (kind) {
    case 0:
      return std::make_unique<results::ResultContentKind0>();
    case 1:
      return std::make_unique<results::ResultContentKind1>();
    case 2:
      return std::make_unique<results::ResultContentKind2>();
    default:
      throw std::out_of_range("a result diagram kind is 0, 1 or 2, not " + std::to_string(kind));
  }
}

void MemberDiagrams::Draw(const DiagramData& data, const std::optional<std::string>& memberId) {
  const auto points = data.Points.find(memberId);
  if (points == data.Points.end()) {
    throw std::out_of_range("the sketch has no end points for the member " + memberId.value_or("(none)"));
  }
  const auto& [p0, p1] = points->second;
  // The vector runs from the first end point to the second; its length becomes the band's width
  // and its angle the band's turn.
  const DoubleVector d = p1 - p0;
  const double angle = d.Angle();

  const std::unique_ptr<results::SeriesContent> content = CreateContent(data.ResultKind);
  // This is a reference into content, so the changes below reach the figure. The cast cuts off the
  // fraction: an alpha of 255 gives 127.5 and is stored as 127.
  results::SectionStyle& style = content->Style();
  // The diagram lies over the members and their scenes: its lines are drawn at half strength.
  style.SetLineColor(style.LineColor().WithAlpha(static_cast<std::int32_t>(style.LineColor().A * 0.5)));
  content->ApplyResultStyle();

  const auto deflection = data.Deflections.find(memberId);
  if (deflection == data.Deflections.end()) {
    throw std::out_of_range("the sketch has no result for the member " + memberId.value_or("(none)"));
  }
  results::ResultFigureData figure = content->GetFigureData(ResultOf(deflection->second), false);
  // Replaces whatever range the figure data came with, and has to happen before Build receives the
  // figure. An absent common range leaves the figure without a prescribed one.
  figure.ValueRange = data.CommonRange;
  (void)results::ResultFigure::Build(style,
                                     results::FigureFormat{data.Units.Units, data.Units.FormatText,
                                                           data.Units.SignificantDigits},
                                     figure, results::FigureFlags{true, false, false});
  content->ApplyEntryValue(std::nullopt);
  // The layers are taken from the style only after Build has been given it; Build's own return
  // value is dropped.
  const std::vector<results::LayerEntry> tracks = SketchChart::Counted(results::ResultLayout::OrderLayers(style, 0));

  (void)results::RequireTheme("MemberDiagrams::Draw");
  const geometry::Box2D box = geometry::Box2D::Init(0.0, 0.0, d.Length(), kBandHeight);
  // Must stand before the turn so that the untouched state is what gets saved. The lookups and the
  // kind check above throw before the target is changed.
  const RestoredState restored(data.Target);
  // For end points (100, 100) and (300, 100) the band is 200 by 88, and its centre (100, 44) lands
  // on the midpoint (200, 100). The angle is passed negated because RotateAbout negates it again.
  SketchParts::RotateAbout(data.Target, (p0 + p1) * 0.5, (box.Start() + box.End()) * 0.5, -angle);
  const geometry::Box2D frame = geometry::Box2D::Init(0.0, 0.0, box.Width(), box.Height());
  const std::vector<DiagramPart> series = SketchChart::ChartSeries(data.Target, tracks, frame);
  // With a member selected only its diagram is read off; without, every member's is.
  if (!data.SelectedMemberId || *data.SelectedMemberId == memberId) {
    SketchChart::ChartAxis(data.Target, tracks, frame, series);
  }
}

void SketchParts::DrawResultDiagrams(geometry::IDrawingTarget& target, const SketchState& state,
                                     const MemberPoints& memberPoints, const DeflectionTable& deflections,
                                     std::int32_t resultKind, bool useCommonRange,
                                     const std::optional<std::string>& selectedMemberId, const UnitContext& units) {
  // Resolved even when no common range is wanted, so a bad kind throws at once, also for a sketch
  // without members.
  const auto selector = SelectorOf(resultKind);
  // The values are matched to the fields of DiagramData by position. Several fields are
  // references, so data must not outlive this call's arguments.
  DiagramData data{deflections, memberPoints, state, target, selectedMemberId, resultKind, std::nullopt, units};
  if (useCommonRange) {
    std::vector<BoundedVector> series;
    for (const auto& [memberId, deflection] : deflections) {
      // The test keeps the selector from throwing on a deflection without a result. Members
      // without a scene still widen the range, since this loop runs over the deflections.
      if (deflection.Result) series.push_back(selector(deflection));
    }
    data.CommonRange = results::ResultFigure::RangeOfVectors(series);
  }
  // The scenes decide which members are drawn and in what order. Members without a result are
  // skipped, but one with a result and no end points makes Draw throw, which ends the loop.
  for (const auto& [memberId, scene] : state.MemberScenes) {
    if (MemberDiagrams::HasResult(data, memberId)) MemberDiagrams::Draw(data, memberId);
  }
}

results::RowLayout SketchChart::RowsOf(const geometry::Box2D& frame, const std::vector<results::LayerEntry>& tracks) {
  // Starting at 1 keeps the division below valid for an empty track list. The highest pane counts,
  // not the number of tracks: panes 0 and 2 give three rows, each 88 / 3, about 29.3, high.
  std::int32_t rows = 1;
  for (const results::LayerEntry& track : tracks) rows = std::max(rows, track.Pane + 1);
  const double height = frame.Height() / rows;
  return results::RowLayout{frame.X(), frame.Y(), frame.Width(), height, 0.0, 0.0, frame.Y() + frame.Height()};
}

std::vector<results::LayerEntry> SketchChart::Counted(const std::vector<results::LayerEntry>& tracks) {
  std::vector<results::LayerEntry> counted;
  std::copy_if(tracks.begin(), tracks.end(), std::back_inserter(counted),
               [](const results::LayerEntry& track) { return track.Counted; });
  return counted;
}

std::vector<DiagramPart> SketchChart::ChartSeries(geometry::IDrawingTarget& target,
                                                  const std::vector<results::LayerEntry>& tracks,
                                                  const geometry::Box2D& frame) {
  return results::DiagramRows::DrawFrames(target, tracks, RowsOf(frame, tracks), true, false, false);
}

void SketchChart::ChartAxis(geometry::IDrawingTarget& target, const std::vector<results::LayerEntry>& tracks,
                            const geometry::Box2D& frame, const std::vector<DiagramPart>& series) {
  // Computed from the same frame and tracks as in ChartSeries, so both calls work with the same
  // rows. Callers must pass the same two arguments to both.
  const results::RowLayout rows = RowsOf(frame, tracks);
  const std::vector<results::RowPlacement> placements = results::DiagramRows::Place(tracks, rows);
  // Parts and placements are paired by index; the smaller count keeps the loop inside both lists
  // should their sizes differ.
  const std::size_t count = std::min(placements.size(), series.size());
  for (std::size_t i = 0; i < count; ++i) series[i].DrawAxis(placements[i].Style, target);
  // Starts empty on each call, so nothing recorded for one member's texts carries over to the next
  // member.
  DrawnTexts drawn;
  results::DiagramRows::DrawCurves(target, tracks, drawn, rows, series);
}

}  // namespace ui::sketch
