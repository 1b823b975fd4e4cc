// DesignEntryAdapter: two design operations for code that reaches them through an object rather
// than statically: the member summary of a catalogue section and the package of a stored design.
#pragma once

#include <cstdint>

#include "engine/project/documents/DesignDocuments.h"

namespace engine::codes {
struct PropertySet;
}
namespace numeric {
class UnitPreferences;
}

namespace ui::screens {

class DesignEntryAdapter {
 public:
  // MemberSummaries::Create: the summary of the catalogue section at the rotation, shown in the
  // preferences' units; a null section fails through the strict guard.
  [[nodiscard]] engine::records::MemberSummary CreateMemberSummary(const engine::codes::PropertySet* section,
                                                                   std::int32_t rotation,
                                                                   const numeric::UnitPreferences& units) const;
  // DesignDocuments::OpenEntry: the package of the stored design and its shape (both absent when
  // nothing is stored).
  [[nodiscard]] engine::records::DocumentPackage OpenEntry(engine::project::DocumentKey key,
                                                           engine::project::DocumentReference reference) const;
};

}  // namespace ui::screens
