// The result-item providers: the contents of the result diagram sections, one per result series
// of the member analysis (shear, axial force and its compression and tension parts, moment,
// angle, the two lengths and the three stresses). Each picks its series out of the result block,
// adds the limits and utilisations that the member checks give for it, and labels the section's
// main line.
//
// The eleven providers are one class, SeriesContent, configured by one row of a table per
// series; the named types only pick their row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "ui/results/figures/SectionContent.h"

namespace ui::results {

// The series a provider shows, in the order of the series set.
enum class SeriesKind : std::int32_t {
  Shear,
  Axial,
  Compression,
  Tension,
  Moment,
  Angle,
  Length,
  LimitedLength,
  StressA,
  StressB,
  StressC,
};

class SeriesContent : public SectionContent {
 public:
  explicit SeriesContent(SeriesKind kind) : kind_(kind) {}

  [[nodiscard]] SeriesKind Kind() const { return kind_; }
  // The provider's text form: its fixed text, or its type name where it has none.
  [[nodiscard]] std::string ToString() const;
  // The provider's text form: each series opens its own details.
  [[nodiscard]] std::string DetailKey() const override { return ToString(); }

  // The figure data of the provider's series in the block: the positions, the values and the
  // same series of every load case (handed on whatever their length; the figure skips a case of
  // another length), the provider's kind tag and visibility, its limits (the lower one the
  // negated vector) and its two utilisations (each only when its whole chain is present, a
  // ratio within its own bound taken as 0), and its inversion (the entry's flag for the moment).
  [[nodiscard]] ResultFigureData GetFigureData(const ResultBlock& block, bool invert) const override;

  // The base style, then, for the axial and the two combined stress providers, arrows at the
  // negative values only, without heads, and the sign suffixes of the values.
  void ApplyResultStyle() override;

  // The selected point: element 0 of both vectors; none unless both are present and not empty.
  [[nodiscard]] std::optional<std::pair<numeric::BoundedDouble, numeric::BoundedDouble>> SelectedPoint(
      const std::optional<DiagramSelection>& selection) const override;
  // A marker point per selected item that has a point (element 0 of both vectors), in order;
  // none without a selection.
  [[nodiscard]] calculation::TextSegments SelectedItems(const std::optional<DiagramSelection>& selection) const override;

  [[nodiscard]] ResultStyle::MarkerText NoteTextPart() const override;
  [[nodiscard]] ResultStyle::MarkerText SecondLabelPart() const override;
  [[nodiscard]] ResultStyle::MarkerText LabelTextPart() const override;

 private:
  SeriesKind kind_;
};

// A provider of one series.
template <SeriesKind K>
class SeriesContentOf final : public SeriesContent {
 public:
  SeriesContentOf() : SeriesContent(K) {}
};

using ShearSeriesContent = SeriesContentOf<SeriesKind::Shear>;
using AxialSeriesContent = SeriesContentOf<SeriesKind::Axial>;
using CompressionSeriesContent = SeriesContentOf<SeriesKind::Compression>;
using TensionSeriesContent = SeriesContentOf<SeriesKind::Tension>;
using MomentSeriesContent = SeriesContentOf<SeriesKind::Moment>;
using AngleSeriesContent = SeriesContentOf<SeriesKind::Angle>;
using LengthSeriesContent = SeriesContentOf<SeriesKind::Length>;
using LimitedLengthSeriesContent = SeriesContentOf<SeriesKind::LimitedLength>;
using StressSeriesContentA = SeriesContentOf<SeriesKind::StressA>;
using StressSeriesContentB = SeriesContentOf<SeriesKind::StressB>;
using StressSeriesContentC = SeriesContentOf<SeriesKind::StressC>;

// The contents of the calculation sketch's three member result kinds: the member results come in
// axial, shear, moment order, so kind 0 shows the axial force, kind 1 the moment and kind 2 the
// shear.
using ResultContentKind0 = AxialSeriesContent;
using ResultContentKind1 = MomentSeriesContent;
using ResultContentKind2 = ShearSeriesContent;

}  // namespace ui::results
