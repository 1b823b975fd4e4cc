// ISectionSpanTarget: where the result section presenter puts the view span and start of a page
// section: the page section (or its rotated form), which passes them on to its content, its view
// and its axis. The page sections sit above this library, so they are reached through this one
// interface.
#pragma once

#include "numeric/Quantity.h"

namespace ui::results {

class ISectionSpanTarget {
 public:
  virtual ~ISectionSpanTarget() = default;
  // The length the section's figures run over, in the user's preferred length unit, and the
  // position (metres along the member) where they start.
  virtual void SetSpan(numeric::Quantity span, double start) = 0;

 protected:
  ISectionSpanTarget() = default;
  ISectionSpanTarget(const ISectionSpanTarget&) = default;
  ISectionSpanTarget& operator=(const ISectionSpanTarget&) = default;
};

}  // namespace ui::results
