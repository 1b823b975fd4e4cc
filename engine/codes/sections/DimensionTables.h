// The dimension tables: for each parametric shape kind, the ordered list of the dimensions a user
// sees and edits, each a descriptor tying one field of the shape to its property codes, its
// accessors and the dimension line that shows it on the shape's figure.
//
// In every row the distance between the row's two corners (of the corner rings, the round kinds'
// through the outline's corner markers), taken vertically for the left and right sides and
// horizontally for the bottom and top, equals the row's field. The optional radii and slope have
// no rows. A table is immutable once built and may be shared between threads; the accessors of a
// table class are made once for the whole run.
#pragma once

#include <memory>
#include <vector>

#include "engine/codes/sections/DimensionDescriptor.h"

namespace engine::codes {

using DimensionDescriptorList = std::vector<std::shared_ptr<const DimensionDescriptor>>;

class IDimensionTable {
 public:
  virtual ~IDimensionTable() = default;
  // A new list of the table's descriptors in row order; every call lists the same objects.
  [[nodiscard]] virtual DimensionDescriptorList Descriptors() const = 0;
};

// The rows of one table, made by its constructor.
class DimensionTable : public IDimensionTable {
 public:
  [[nodiscard]] DimensionDescriptorList Descriptors() const final { return rows_; }

 protected:
  explicit DimensionTable(DimensionDescriptorList rows) : rows_(std::move(rows)) {}

 private:
  DimensionDescriptorList rows_;
};

// Width, horizontal leg thickness, height, vertical leg thickness (hidden).
class AngleDimensionTable final : public DimensionTable {
 public:
  AngleDimensionTable();
};

// Height, web thickness, bottom flange thickness and width, top flange thickness and width (both
// hidden): each flange's thickness before its width.
class ChannelDimensionTable final : public DimensionTable {
 public:
  ChannelDimensionTable();
};

// Height, web thickness, bottom flange width and thickness, top flange width and thickness (both
// hidden).
class IBeamDimensionTable final : public DimensionTable {
 public:
  IBeamDimensionTable();
};

// Width, lip length, height, thickness.
class LippedAngleDimensionTable final : public DimensionTable {
 public:
  LippedAngleDimensionTable();
};

// Height, thickness (codes 26 and 30), width, lip length.
class LippedChannelDimensionTable final : public DimensionTable {
 public:
  LippedChannelDimensionTable();
};

// Height, thickness, bottom and top flange width (both shown, one code), lip length.
class LippedZDimensionTable final : public DimensionTable {
 public:
  LippedZDimensionTable();
};

// Height, width, side wall thickness, top and bottom wall thickness (hidden).
class RectangularHollowDimensionTable final : public DimensionTable {
 public:
  RectangularHollowDimensionTable();
};

// Height, width.
class RectangleDimensionTable final : public DimensionTable {
 public:
  RectangleDimensionTable();
};

// Diameter, inner diameter.
class CircularHollowDimensionTable final : public DimensionTable {
 public:
  CircularHollowDimensionTable();
};

// Diameter.
class RoundBarDimensionTable final : public DimensionTable {
 public:
  RoundBarDimensionTable();
};

// Height, web thickness, flange width, flange thickness.
class TeeDimensionTable final : public DimensionTable {
 public:
  TeeDimensionTable();
};

}  // namespace engine::codes
