// The test whether a member summary names a section.
#include "ui/screens/services/InputState.h"

#include "engine/records/MemberSummary.h"

namespace ui::screens {

bool InputState::HasValue(const engine::records::MemberSummary& summary) {
  if (summary.Section && summary.Section->Reference2) return true;
  return summary.ShapeKind.has_value();
}

}  // namespace ui::screens
