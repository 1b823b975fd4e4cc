// EngineSectionView: the section view of a self-updating page on the engine. The page's design is
// calculated alone, with its companion shape and in the page's units; the page values are taken
// at the page's position and at the positions of its selected element, for the selected load
// combination (all without one).
#pragma once

#include "ui/navigation/binding/UpdateTrigger.h"

namespace ui::navigation {

class EngineSectionView {
 public:
  // The presentation of the request's design: the member part holds the calculated member
  // length; the result carries the run, the member's check segments (cut at its nodes), one
  // entry per load combination (named by its text) and the diagram selection of the page's
  // positions. No detail part and no section selection: a section is chosen on the page.
  // services::NullReferenceError without a design; the engine's failures pass on (the trigger
  // reports them and shows the failed presentation).
  [[nodiscard]] static SectionPresentation Build(const SectionBuildRequest& request);
};

}  // namespace ui::navigation
