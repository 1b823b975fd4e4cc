// ApplicationSettings: the application's own settings record as the settings screens change it:
// read from the installed context, replaced whole by a modified copy, and stored at once through
// the run information into the platform's settings store. A store that fails puts the previous
// record back, so nothing shows a change that was not kept.
#pragma once

#include <memory>
#include <set>

#include "engine/project/catalogue/SectionPropertyDefinitions.h"
#include "util/styles/TextOption.h"

namespace ui::screens {

struct ApplicationSettings {
  // The current record. services::NullReferenceError without an installed context.
  [[nodiscard]] static std::shared_ptr<util::TextOption> Record();
  // Makes the record current and stores it. On a failure (no settings store, a store that
  // refuses) the previous record is current again and the failure propagates.
  static void Replace(util::TextOption record);

  // The property groups the record's shown-groups slot holds (the record's opaque third item,
  // which only the group picker writes); empty when it holds none.
  [[nodiscard]] static std::set<engine::project::PropertyGroup> ShownGroupsOf(const util::TextOption& record);
  // A copy of the record whose shown-groups slot holds the groups.
  [[nodiscard]] static util::TextOption WithShownGroups(const util::TextOption& record,
                                                        std::set<engine::project::PropertyGroup> groups);
};

}  // namespace ui::screens
