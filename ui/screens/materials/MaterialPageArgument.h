// What the material picker is opened for: the stored design whose material is chosen, the
// project document it belongs to (if any) and the material selected now.
#pragma once

#include <optional>
#include <string>

#include "engine/project/documents/DesignDocuments.h"
#include "services/store/DocumentKey.h"

namespace ui::screens {

struct MaterialPageArgument {
  // The store the design is kept in.
  services::DocumentKey Key;
  // The project document the design is a member of; absent for a design stored on its own.
  std::optional<engine::project::DocumentReference> ProjectEntryKey;
  // The design's collection and name.
  std::string First;
  std::optional<std::string> Second;
  // The name of the material selected now.
  std::optional<std::string> SelectedKey;
  // Rows are calculated without the check, and a choice is written into the design alone.
  bool ModelOnly = false;
};

}  // namespace ui::screens
