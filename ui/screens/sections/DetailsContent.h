// DetailsContent: the panel that shows the details of one item (a section, a member) beside a
// list, in the units of the page's settings; and ChainedMeasure, which asks the panel's parts in
// turn how much room they need.
#pragma once

#include <any>
#include <array>

#include "ui/screens/services/UnitContext.h"

namespace engine::records {
struct DesignSettingsBlock;
}

namespace ui::screens {

// One part of a details panel that measures: given a value (a width, an offset), it answers the
// value the next part starts from.
class IDetailsPart {
 public:
  virtual ~IDetailsPart() = default;
  [[nodiscard]] virtual double Measure(double value) = 0;
};

class DetailsContent {
 public:
  static constexpr std::size_t kMaxParts = 4;

  virtual ~DetailsContent() = default;

  // Shows the item in the units of the context.
  virtual void ShowItem(const std::any& item, const UnitContext& units) = 0;
  // The panel's measuring parts in their fixed order; unused places are null.
  [[nodiscard]] virtual std::array<IDetailsPart*, kMaxParts> Parts() = 0;

  // Builds the unit context of the settings and shows the item with it.
  static void Show(DetailsContent& content, const std::any& item, const engine::records::DesignSettingsBlock& settings);
};

class ChainedMeasure {
 public:
  // The value passed through the measure of each present part in order; the value itself when
  // the panel has none.
  [[nodiscard]] static double Apply(DetailsContent& content, double value);
};

}  // namespace ui::screens
