// Small value records of the calculation screen: a record of three texts, and a point with up to
// two further points, with or without a label. Plain values: copied whole, compared member by
// member (texts and labels by identity, as TextValue compares its parts).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "geometry/values/Vector2D.h"
#include "ui/calculation/styles/SectionSubStyle.h"

namespace geometry {
class ILabelContent;
}

namespace ui::calculation {

struct ThreePartRecord {
  // A text of three parts, a text of two parts and a pair of parts.
  std::array<TextSegments, 3> First;
  TextValue Second;
  std::pair<TextSegments, TextSegments> Third;

  friend bool operator==(const ThreePartRecord&, const ThreePartRecord&) = default;
};

struct PointSpanWithRef {
  geometry::Vector2D Point;
  std::optional<geometry::Vector2D> First;
  std::optional<geometry::Vector2D> Second;
  std::shared_ptr<const geometry::ILabelContent> Label;

  friend bool operator==(const PointSpanWithRef&, const PointSpanWithRef&) = default;
};

struct PointSpan {
  geometry::Vector2D Point;
  std::optional<geometry::Vector2D> First;
  std::optional<geometry::Vector2D> Second;

  friend bool operator==(const PointSpan&, const PointSpan&) = default;
};

}  // namespace ui::calculation
