// SectionSubStyle: one labelled value of a result section or result figure: its text, its
// content with the style object the content is drawn with, and the result style of its series.
// A section style holds nine of them and the result figures fill them (ValueSlot::Set for the
// content, SetText and SetTextFromValue for the text).
//
// The text of a sub-style marks places of the diagram: each text segment is one marked point
// (a position along the member and the value there). A text has two parts; the part that the
// sub-style does not fill from the caller holds the one shared default part, an empty array.
//
// Making a sub-style reads the current application theme (the result style's label part does),
// which start-up installs before any screen is built; without one it fails with
// services::NullReferenceError.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "numeric/BoundedDouble.h"
#include "numeric/Quantity.h"
#include "ui/results/curves/ResultStyle.h"

namespace ui::results {
struct CurveOptions;
struct DiagramCurve;
}  // namespace ui::results

namespace ui::calculation {

// One marked point of a diagram: the position along the member and the value there, each with
// its error bound.
struct TextSegment {
  numeric::BoundedDouble Position;
  numeric::BoundedDouble Value;

  // Both numbers equal within their bounds.
  friend bool operator==(const TextSegment&, const TextSegment&) = default;
};

// An immutable array of segments, shared by reference; none is an absent part.
using TextSegments = std::shared_ptr<const std::vector<TextSegment>>;

// A text in two parts. Both parts absent is the empty text. Parts compare by identity: a text
// holds the arrays it was given, not copies.
struct TextValue {
  TextSegments First;
  TextSegments Second;

  [[nodiscard]] bool IsEmpty() const { return !First && !Second; }
  // The one shared default part: an empty array, the same object on every call.
  [[nodiscard]] static const TextSegments& DefaultPart();

  friend bool operator==(const TextValue&, const TextValue&) = default;
};

// The content of a labelled value: its text, the element drawn for it (the curve of the series;
// none when there is nothing to draw) and its value. All empty by default.
struct LabelContent {
  TextValue Text;
  std::shared_ptr<const results::DiagramCurve> Curve;
  numeric::Quantity Value;

  // Texts as TextValue compares them, curves by identity, quantities by value and unit.
  friend bool operator==(const LabelContent&, const LabelContent&) = default;
};

struct SectionSubStyle {
  TextValue Text;
  // The settings the content is drawn and labelled with; replaced together with Content.
  std::shared_ptr<const results::CurveOptions> ContentStyle;
  LabelContent Content;
  // The result style of the series: a new style's label part (ResultStyle::EmptyPart) with its
  // arrow flags for positive and negative values, its arrow heads and its marks set.
  results::ResultStyle PartStyle;

  // An empty text and content, a new empty content style, a new result style.
  SectionSubStyle();

  // The text from the segments when there is at least one (first part the default part, second
  // part the segments themselves); else from the value when there is one (SetTextFromValue);
  // else the empty text. An empty array counts as a missing one.
  void SetText(const std::optional<TextSegment>& value, const TextSegments& segments);
  // The text from one marked point: first part a new array of that one segment, second part the
  // default part.
  void SetTextFromValue(const TextSegment& value);
};

// What a sub-style draws: the content with the style object it is drawn with.
struct ValueSlot {
  std::shared_ptr<const results::CurveOptions> ContentStyle;
  LabelContent Content;

  // Replaces the sub-style's content and content style together.
  static void Set(SectionSubStyle& subStyle, ValueSlot value);
};

}  // namespace ui::calculation
