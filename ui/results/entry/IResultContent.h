// IResultContent: what a result diagram section asks of the content behind it, so that the
// sections (which sit below the result contents) can drive them without depending on them.
//
// The section holds its content through this interface: it rebuilds the content from every new
// result entry, restyles it whenever it takes a new drawing style set, passes on a change of the
// selection alone, and lets the content draw its utilisation marker while the section draws its
// row. Every call is made on the main thread.
#pragma once

#include <optional>

#include "ui/results/entry/DiagramSelection.h"

namespace geometry {
class Box2D;
class IDrawingTarget;
}  // namespace geometry

namespace ui::results {

class ResultEntry;

class IResultContent {
 public:
  virtual ~IResultContent() = default;

  // The section shows a new result.
  virtual void RebuildFromEntry(const ResultEntry& entry) = 0;
  // The section took a new drawing style set.
  virtual void ApplyResultStyle() = 0;
  // Only the selection changed.
  virtual void ApplyEntryValue(const std::optional<DiagramSelection>& selection) = 0;
  // Draws the utilisation bar beside the section's row, whose box is rowBox.
  virtual void DrawUtilizationMarker(geometry::IDrawingTarget& target, const geometry::Box2D& rowBox) = 0;

 protected:
  IResultContent() = default;
  IResultContent(const IResultContent&) = default;
  IResultContent& operator=(const IResultContent&) = default;
};

}  // namespace ui::results
