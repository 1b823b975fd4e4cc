/*
 * Keeps one table row per SeriesKind and answers every SeriesContent call from the row of the
 * object's kind. GetFigureData reads the row's series, limits and ratios out of a ResultBlock into
 * a ResultFigureData. ApplyResultStyle and the three label methods use the same row for the main
 * line's look and texts. The objects hold no state of their own beyond the kind and what the base
 * class keeps, so a change to a row reaches every instance of that kind.
 */
#include "ui/results/figures/SeriesContent.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/AnalysisSetup.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/QuantityKindTags.h"
#include "services/core/NumberText.h"
#include "ui/results/entry/ResultBlock.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/figures/FigureContent.h"
#include "ui/results/figures/ResultFigure.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/LocalizedText.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

using engine::analysis::CheckEvaluation;
using engine::analysis::ResultSummary;
using engine::checks::CheckRunResults;
using engine::records::AnalysisSeries;
using numeric::BoundedVector;
using numeric::QuantityKindTags;
using MarkerText = ResultStyle::MarkerText;

// Settles Inverted in GetFigureData: Never and Always ignore the caller's flag, EntryFlag hands it
// on.
enum class Inversion { Never, Always, EntryFlag };

// One provider: where its series, limits and utilisations come from, when it shows, and how its
// main line is labelled. A source that is null leaves its field at its default.
struct SeriesRow {
  // Must not be null in a row whose TextForm is null, because ToString then builds its string from
  // it.
  const char* TypeName;
  // The fixed text form; null where the provider keeps its type name.
  const char* TextForm;
  // A pointer to member, so that one entry reads the same series from the block's main result and
  // from each load case.
  BoundedVector AnalysisSeries::*Series;
  // A view that owns nothing: the text it refers to has to outlive the table.
  std::string_view KindTag;
  // Called without a null test, as are Label, SecondLabel and Note, so each row has to supply all
  // four. The limit and ratio sources may be null.
  bool (*Visible)(const ResultBlock&);
  // The limit vectors (the lower one is negated); absent when the check gives none.
  BoundedVector (*Upper)(const CheckRunResults&);
  // Returns the limit with its sign unchanged; GetFigureData does the negating, so a row must not
  // negate it as well.
  BoundedVector (*Lower)(const CheckRunResults&);
  // The utilisations; none unless their whole chain is present.
  std::optional<double> (*FirstRatio)(const ResultBlock&);
  // Belongs to the lower limit as FirstRatio does to the upper one. Rows with a single check for
  // both directions give the same ratio twice.
  std::optional<double> (*SecondRatio)(const ResultBlock&);
  Inversion Invert;
  MarkerText (*Label)();
  MarkerText (*SecondLabel)();
  MarkerText (*Note)();
  // The positive and negative value suffixes of the arrowed providers; none for the others.
  std::optional<std::pair<SectionText, SectionText>> Suffixes;
};

// Passes RatioOf the address of the held value, or null for an empty optional, so that both cases
// are settled in one place. The pointer refers into the caller's optional and is meant for the
// duration of the call.
template <class Value>
std::optional<double> CleanRatio(const std::optional<Value>& value) {
  return FigureContent::RatioOf(value ? &*value : nullptr);
}

// Tests for the demands before calling pick, so the row lambdas can use their argument directly. A
// plain function pointer is taken, so those lambdas cannot capture anything.
std::optional<double> DemandRatio(const ResultBlock& block, std::optional<double> (*pick)(const CheckEvaluation&)) {
  return block.Demands() ? pick(*block.Demands()) : std::nullopt;
}

// The same guard over StressDemands, a separate source: the stress rows can lack a ratio while the
// force rows have one, and the other way round.
std::optional<double> StressRatio(const ResultBlock& block, std::optional<double> (*pick)(const ResultSummary&)) {
  return block.StressDemands() ? pick(*block.StressDemands()) : std::nullopt;
}

// False when the block has no checks at all, so has never runs on a missing result.
bool HasChecks(const ResultBlock& block, bool (*has)(const CheckRunResults&)) {
  return block.Checks() && has(*block.Checks());
}

// A limit vector, or B when present, else A.
BoundedVector OrElse(const BoundedVector& preferred, const BoundedVector& fallback) {
  // Only absence is tested: a preferred vector that is present but has no elements is still the
  // one returned.
  return preferred.IsAbsent() ? fallback : preferred;
}

// An outcome that is not there gives a default-constructed vector, so a row can name a check
// without testing whether it was run.
template <class Outcome>
BoundedVector StrengthsOf(const std::optional<Outcome>& outcome) {
  return outcome ? outcome->PositionStrengths : BoundedVector{};
}

// Converts to the interface pointer first, the form in which MarkerText holds a layout; ownership
// moves along with it.
MarkerText AsMarker(std::shared_ptr<geometry::LabelLayout> label) {
  return std::shared_ptr<geometry::ILabelContent>(std::move(label));
}

MarkerText Caption(LabelText key) { return util::GetLocalizedText(util::TextRegistry::Default(), key); }

// A section text whose key has no entry is the empty text.
std::string SectionTextOf(SectionText key) { return util::TextRegistry::Default().GetOrEmpty(to_key(key))->Get(); }

// Fills the label slots a row does not use, so the label methods can call every slot without a
// null test.
MarkerText None() { return std::monostate{}; }

// The fixed texts of the providers' main lines.
constexpr const char* kAngleText = "Angle";
// Shared by the three stress rows as their second label; the captions and notes tell them apart.
constexpr const char* kStressText = "Stress";

// Indexed by the numeric value of SeriesKind, so rows and enumerators must stay in the same order:
// Moment is 4 and takes the fifth row. The polynomial numbers do not follow that order; Length (6)
// reads Polynomial5 and LimitedLength (7) reads Polynomial4. Rows are filled by position, so a new
// field in SeriesRow shifts the meaning of the values after it.
const std::array<SeriesRow, 11> kSeriesRows{{
    {"ShearSeriesContent", "Shear", &AnalysisSeries::Polynomial0, QuantityKindTags::Force,
     [](const ResultBlock& b) {
       // Either condition is enough: a shear outcome in the checks shows the diagram even when the
       // block's own flag is off.
       return b.ShowShear() || HasChecks(b, [](const CheckRunResults& c) { return c.Shear.has_value(); });
     },
     [](const CheckRunResults& c) { return StrengthsOf(c.Shear); },
     [](const CheckRunResults& c) { return StrengthsOf(c.Shear); },
     [](const ResultBlock& b) { return DemandRatio(b, [](const CheckEvaluation& d) { return CleanRatio(d.Shear.Value); }); },
     [](const ResultBlock& b) { return DemandRatio(b, [](const CheckEvaluation& d) { return CleanRatio(d.Shear.Value); }); },
     Inversion::Never, [] { return AsMarker(ResultLabels::CreateShear()); }, None, None, std::nullopt},
    {"AxialSeriesContent", "Axial", &AnalysisSeries::Polynomial1, QuantityKindTags::Force,
     [](const ResultBlock& b) {
       // Compression is the positive side here: it supplies the upper limit and the first ratio,
       // while Tension supplies the lower limit and the second ratio.
       return b.ShowAxial() || HasChecks(b, [](const CheckRunResults& c) { return c.Compression.has_value(); });
     },
     [](const CheckRunResults& c) { return StrengthsOf(c.Compression); },
     [](const CheckRunResults& c) { return StrengthsOf(c.Tension); },
     [](const ResultBlock& b) {
       return DemandRatio(b, [](const CheckEvaluation& d) { return CleanRatio(d.Compression.Value); });
     },
     [](const ResultBlock& b) { return DemandRatio(b, [](const CheckEvaluation& d) { return CleanRatio(d.Tension.Value); }); },
     Inversion::Always, [] { return AsMarker(ResultLabels::CreateDefault()); }, None, None,
     std::pair{SectionText::CompressionSuffix, SectionText::TensionSuffix}},
    {"CompressionSeriesContent", "Compression", &AnalysisSeries::Polynomial1Positive, QuantityKindTags::Force,
     [](const ResultBlock& b) {
       // Has only the positive side of the axial force, so its lower limit and second ratio are
       // null and those figure fields keep their defaults.
       return b.ShowAxial() || HasChecks(b, [](const CheckRunResults& c) { return c.Compression.has_value(); });
     },
     [](const CheckRunResults& c) { return StrengthsOf(c.Compression); }, nullptr,
     [](const ResultBlock& b) {
       return DemandRatio(b, [](const CheckEvaluation& d) { return CleanRatio(d.Compression.Value); });
     },
     nullptr, Inversion::Always, [] { return AsMarker(ResultLabels::CreateDefault()); }, None, None,
     std::pair{SectionText::CompressionSuffix, SectionText::TensionSuffix}},
    {"TensionSeriesContent", "Tension", &AnalysisSeries::Polynomial1Negative, QuantityKindTags::Force,
     [](const ResultBlock& b) {
       // The mirror of the compression row: the strengths go in as the lower limit, so a tension
       // strength of 50 is passed to the figure negated, as -50.
       return b.ShowAxial() || HasChecks(b, [](const CheckRunResults& c) { return c.Tension.has_value(); });
     },
     nullptr, [](const CheckRunResults& c) { return StrengthsOf(c.Tension); }, nullptr,
     [](const ResultBlock& b) { return DemandRatio(b, [](const CheckEvaluation& d) { return CleanRatio(d.Tension.Value); }); },
     Inversion::Always, [] { return AsMarker(ResultLabels::CreateDefault()); }, None, None,
     std::pair{SectionText::CompressionSuffix, SectionText::TensionSuffix}},
    {"MomentSeriesContent", nullptr, &AnalysisSeries::Polynomial2, QuantityKindTags::Moment,
     [](const ResultBlock& b) {
       // The one row whose inversion follows the caller's flag. The flexural strengths serve both
       // directions, so 120 gives the limits 120 and -120.
       return b.ShowMoment() || HasChecks(b, [](const CheckRunResults& c) { return c.Flexure.has_value(); });
     },
     [](const CheckRunResults& c) { return StrengthsOf(c.Flexure); },
     [](const CheckRunResults& c) { return StrengthsOf(c.Flexure); },
     [](const ResultBlock& b) { return DemandRatio(b, [](const CheckEvaluation& d) { return CleanRatio(d.Flexure.Value); }); },
     [](const ResultBlock& b) { return DemandRatio(b, [](const CheckEvaluation& d) { return CleanRatio(d.Flexure.Value); }); },
     Inversion::EntryFlag, [] { return Caption(LabelText::Moment); },
     [] { return MarkerText{std::string(QuantityKindTags::Moment)}; }, None, std::nullopt},
    {"AngleSeriesContent", nullptr, &AnalysisSeries::Polynomial3, QuantityKindTags::Angle,
     [](const ResultBlock& b) { return b.ShowAngle(); }, nullptr, nullptr, nullptr, nullptr, Inversion::Never,
     [] { return Caption(LabelText::Angle); }, [] { return MarkerText{std::string(kAngleText)}; }, None, std::nullopt},
    {"LengthSeriesContent", "Length", &AnalysisSeries::Polynomial5, QuantityKindTags::SecondaryLength,
     [](const ResultBlock& b) { return b.ShowLength() && b.ShowLengthA(); }, nullptr, nullptr, nullptr, nullptr,
     Inversion::Never, [] { return AsMarker(ResultLabels::CreateLength()); }, None, None, std::nullopt},
    {"LimitedLengthSeriesContent", "SecondaryLength", &AnalysisSeries::Polynomial4, QuantityKindTags::SecondaryLength,
     [](const ResultBlock& b) { return b.ShowLength(); },
     [](const CheckRunResults& c) { return c.DeflectionLimits; },
     [](const CheckRunResults& c) { return c.DeflectionLimits; },
     [](const ResultBlock& b) {
       // The deflection check has one value for both directions, so the second ratio repeats this
       // one, just as both limits come from DeflectionLimits.
       return DemandRatio(b, [](const CheckEvaluation& d) { return CleanRatio(d.Deflection.Value); });
     },
     [](const ResultBlock& b) {
       return DemandRatio(b, [](const CheckEvaluation& d) { return CleanRatio(d.Deflection.Value); });
     },
     Inversion::Never, [] { return AsMarker(ResultLabels::CreateTitled()); },
     None, None, std::nullopt},
    {"StressSeriesContentA", nullptr, &AnalysisSeries::ScaledPolynomial0, QuantityKindTags::Stress,
     [](const ResultBlock& b) { return b.ShowStress(); },
     [](const CheckRunResults& c) { return c.SectionThirdLimits; },
     [](const CheckRunResults& c) { return c.SectionThirdLimits; },
     [](const ResultBlock& b) { return StressRatio(b, [](const ResultSummary& s) { return CleanRatio(s.First.Value); }); },
     [](const ResultBlock& b) { return StressRatio(b, [](const ResultSummary& s) { return CleanRatio(s.First.Value); }); },
     Inversion::Never, [] { return Caption(LabelText::Stress); }, [] { return MarkerText{std::string(kStressText)}; },
     [] { return MarkerText{std::string(ResultSymbols::kDemandMark)}; }, std::nullopt},
    {"StressSeriesContentB", nullptr, &AnalysisSeries::ScaledPolynomial2B, QuantityKindTags::Stress,
     [](const ResultBlock& b) { return b.ShowStress(); },
     [](const CheckRunResults& c) { return OrElse(c.SectionSecondLimits, c.SectionFirstLimits); },
     [](const CheckRunResults& c) { return c.SectionFirstLimits; },
     [](const ResultBlock& b) {
       // The suffixes run opposite to the axial rows: a positive stress is marked as tension, a
       // negative one as compression. The upper limit prefers the second limits and falls back to
       // the first; the lower limit always takes the first.
       return StressRatio(b, [](const ResultSummary& s) { return CleanRatio(s.SecondPositive.Value); });
     },
     [](const ResultBlock& b) {
       return StressRatio(b, [](const ResultSummary& s) { return CleanRatio(s.SecondNegative.Value); });
     },
     Inversion::Never, [] { return Caption(LabelText::CombinedStress); },
     [] { return MarkerText{std::string(kStressText)}; },
     [] { return MarkerText{SectionTextOf(SectionText::SecondStressNote)}; },
     std::pair{SectionText::TensionSuffix, SectionText::CompressionSuffix}},
    {"StressSeriesContentC", nullptr, &AnalysisSeries::ScaledPolynomial2C, QuantityKindTags::Stress,
     [](const ResultBlock& b) { return b.ShowStress(); },
     [](const CheckRunResults& c) { return c.SectionFirstLimits; },
     [](const CheckRunResults& c) { return OrElse(c.SectionSecondLimits, c.SectionFirstLimits); },
     [](const ResultBlock& b) {
       // Mirrors the row above: here the lower limit prefers the second limits and the upper limit
       // always takes the first.
       return StressRatio(b, [](const ResultSummary& s) { return CleanRatio(s.ThirdPositive.Value); });
     },
     [](const ResultBlock& b) {
       return StressRatio(b, [](const ResultSummary& s) { return CleanRatio(s.ThirdNegative.Value); });
     },
     Inversion::Never, [] { return Caption(LabelText::CombinedStress); },
     [] { return MarkerText{std::string(kStressText)}; },
     [] { return MarkerText{SectionTextOf(SectionText::ThirdStressNote)}; },
     std::pair{SectionText::TensionSuffix, SectionText::CompressionSuffix}},
}};

// The checked at() throws std::out_of_range for a kind outside 0 to 10. A negative kind becomes a
// huge index in the cast and throws as well.
const SeriesRow& RowOf(SeriesKind kind) { return kSeriesRows.at(static_cast<std::size_t>(kind)); }

// Element 0 of both vectors of a point, when both have one.
std::optional<calculation::TextSegment> FirstPointOf(const SelectionPoint& point) {
  // Absence is tested before the counts, and the counts before element 0 is read; the
  // short-circuit order keeps each step from touching a vector that cannot answer it.
  if (point.X.IsAbsent() || point.Y.IsAbsent() || point.X.Count() == 0 || point.Y.Count() == 0) return std::nullopt;
  return calculation::TextSegment{point.X[0], point.Y[0]};
}

}  // namespace

// Shear gives "Shear", while Moment has no fixed text and gives "MomentSeriesContent". DetailKey
// returns the same string, so editing these texts also changes the detail keys.
std::string SeriesContent::ToString() const {
  const SeriesRow& row = RowOf(kind_);
  return row.TextForm ? row.TextForm : row.TypeName;
}

// Copies the row's choices into a fresh ResultFigureData. A null limit or ratio source is skipped,
// which leaves that field at its default.
ResultFigureData SeriesContent::GetFigureData(const ResultBlock& block, bool invert) const {
  const SeriesRow& row = RowOf(kind_);
  ResultFigureData data;
  data.Faded = block.FadeCurves();
  data.Positions = block.Series().Positions;
  data.Values = block.Series().*row.Series;
  // Without case series CaseValues stays unset; a list that is present but empty still assigns an
  // empty vector.
  if (const auto& cases = block.CaseSeries()) {
    std::vector<BoundedVector> values;
    values.reserve(cases->size());
    // One entry per case, in case order and with none dropped, so that index i in CaseValues stays
    // load case i.
    for (const AnalysisSeries& series : *cases) values.push_back(series.*row.Series);
    data.CaseValues = std::move(values);
  }
  data.KindTag = row.KindTag;
  data.Visible = row.Visible(block);
  // Limits need the block's checks, but the ratios further down read the demands instead, so a
  // figure can have ratios without limits or limits without ratios.
  if (const auto& checks = block.Checks()) {
    if (row.Upper) data.UpperLimits = row.Upper(*checks);
    if (row.Lower) data.LowerLimits = ResultFigure::NegatedLimit(row.Lower(*checks));
  }
  if (row.FirstRatio) data.FirstRatio = row.FirstRatio(block);
  if (row.SecondRatio) data.SecondRatio = row.SecondRatio(block);
  // With invert false, the axial rows still give true and the moment gives false; with invert true
  // the moment gives true and the shear remains false.
  data.Inverted = row.Invert == Inversion::Always || (row.Invert == Inversion::EntryFlag && invert);
  return data;
}

void SeriesContent::ApplyResultStyle() {
  // The base style comes first, since the code below takes a copy of the main line's style and
  // must start from what the base has set.
  SectionContent::ApplyResultStyle();
  const SeriesRow& row = RowOf(kind_);
  // The suffix pair is also the switch for the arrows: a row without one keeps the base style
  // untouched.
  if (!row.Suffixes) return;
  // Works on a copy and writes it back at the end, so the part style's other settings are kept.
  ResultStyle style = Style().MainLine.PartStyle;
  style.DrawArrows = true;
  style.ArrowsForPositive = false;
  style.ArrowsForNegative = true;
  style.ArrowHeads = false;
  const std::string separator(services::NumberText::kUnitSeparator);
  // The pair's first text goes with positive values and its second with negative ones:
  // CompressionSuffix for a positive axial force, TensionSuffix for a positive combined stress.
  style.PositiveSuffix = separator + SectionTextOf(row.Suffixes->first);
  style.NegativeSuffix = separator + SectionTextOf(row.Suffixes->second);
  Style().MainLine.PartStyle = std::move(style);
}

std::optional<std::pair<numeric::BoundedDouble, numeric::BoundedDouble>> SeriesContent::SelectedPoint(
    const std::optional<DiagramSelection>& selection) const {
  // A selection may exist without a point, so both levels are tested before the point is read.
  if (!selection || !selection->Point) return std::nullopt;
  const auto point = FirstPointOf(*selection->Point);
  if (!point) return std::nullopt;
  return std::pair{point->Position, point->Value};
}

// Separates two cases: null means there is no selection, while an empty list means a selection in
// which no item has a usable point.
calculation::TextSegments SeriesContent::SelectedItems(const std::optional<DiagramSelection>& selection) const {
  if (!selection) return nullptr;
  auto items = std::make_shared<std::vector<calculation::TextSegment>>();
  items->reserve(selection->Items.size());
  for (const SelectionPoint& item : selection->Items) {
    // Items without a point are dropped, so positions can shift: of three items with an empty
    // middle one, two segments remain and the second belongs to item 2, counted from 0.
    if (auto point = FirstPointOf(item)) items->push_back(*point);
  }
  return items;
}

// Each call runs the row's function again, so a text read from the registry is looked up anew and
// not cached here.
ResultStyle::MarkerText SeriesContent::NoteTextPart() const { return RowOf(kind_).Note(); }
ResultStyle::MarkerText SeriesContent::SecondLabelPart() const { return RowOf(kind_).SecondLabel(); }
ResultStyle::MarkerText SeriesContent::LabelTextPart() const { return RowOf(kind_).Label(); }

}  // namespace ui::results
