// The design entry adapter's two forwarders.
#include "ui/screens/services/DesignEntryAdapter.h"

#include "engine/analysis/assembly/MemberSummaries.h"

namespace ui::screens {

// Both methods pass their arguments unchanged to a static engine function and return its result as
// it is. The adapter holds no state, so its instances are interchangeable, and an exception from
// the engine call reaches the caller untouched.
engine::records::MemberSummary DesignEntryAdapter::CreateMemberSummary(const engine::codes::PropertySet* section,
                                                                       std::int32_t rotation,
                                                                       const numeric::UnitPreferences& units) const {
  return engine::analysis::MemberSummaries::Create(section, rotation, units);
}

engine::records::DocumentPackage DesignEntryAdapter::OpenEntry(engine::project::DocumentKey key,
                                                               engine::project::DocumentReference reference) const {
  return engine::project::DesignDocuments::OpenEntry(key, reference);
}

}  // namespace ui::screens
