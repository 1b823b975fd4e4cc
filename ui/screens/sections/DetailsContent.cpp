// Showing an item in a details panel and measuring its parts in turn.
#include "ui/screens/sections/DetailsContent.h"

#include "engine/records/DesignSettingsBlock.h"
#include "ui/screens/services/DesignServices.h"

namespace ui::screens {

void DetailsContent::Show(DetailsContent& content, const std::any& item,
                          const engine::records::DesignSettingsBlock& settings) {
  content.ShowItem(item, DesignServices::MakeUnitContext(settings));
}

double ChainedMeasure::Apply(DetailsContent& content, double value) {
  for (IDetailsPart* part : content.Parts()) {
    if (part != nullptr) value = part->Measure(value);
  }
  return value;
}

}  // namespace ui::screens
