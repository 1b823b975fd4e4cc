// PageResultState: what a page shows of its member: the computed section presentation, the extent
// of the member's section and the geometry of the section selected on the page. Each part has its
// own writer (the update's result copy, the value binder's extent refresh, the section choice), so
// the parts are replaced one at a time, inside the controller's gate, never the state as a whole:
// a whole-state write-back would undo a part another writer set in between.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "numeric/Quantity.h"
#include "ui/navigation/binding/SectionPresentation.h"

namespace ui::navigation {

// The extent of the member's section: the resolved member definition (definition, section object,
// placement angle in whole degrees), the size of the rotated outline's bounding box and the
// extent length (twice the box height, SI), which bounds the lengths the user may enter.
struct SectionExtent {
  std::shared_ptr<const void> Definition = {};
  std::shared_ptr<const void> Section = {};
  std::int32_t AngleDegrees = 0;
  std::vector<double> BoxSize = {};
  numeric::Quantity Length = {};
};

struct PageResultState {
  std::optional<SectionPresentation> Presentation;
  std::optional<navigation::SectionExtent> SectionExtent;
  // The geometry block of the selected section; null for none.
  std::shared_ptr<const void> SectionGeometry;
};

}  // namespace ui::navigation
