// The shipped catalogues of the assembly tests: the section catalogue made current and the
// built-in materials published, once per program before any thread starts.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "util/core/ContentSource.h"

namespace assemblydata {

inline void UseShippedCatalogues() {
  static const bool loaded = [] {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    engine::project::SectionCatalog::CreateCurrent(
        std::make_shared<util::ContentSource>(std::filesystem::path(root ? root : ".") / "resources"));
    engine::project::MaterialCatalog::Refilter();
    return true;
  }();
  (void)loaded;
}

inline std::shared_ptr<const engine::codes::PropertySet> Row(const std::string& name) {
  UseShippedCatalogues();
  return engine::project::SectionCatalog::Current()->FindByName(name);
}

// The row with the cells of the codes blanked, as a catalogue row without those values reads.
inline engine::codes::PropertySet Without(const engine::codes::PropertySet& row,
                                          std::initializer_list<engine::codes::PropertyCode> codes) {
  std::vector<std::string> cells = row.Properties->Cells();
  for (engine::codes::PropertyCode code : codes) {
    if (const auto* entries = row.Properties->Columns().Find(code)) {
      for (const auto& entry : *entries) cells[static_cast<std::size_t>(entry.CellIndex)].clear();
    }
  }
  engine::codes::PropertySet copy = row;
  copy.Properties = std::make_shared<const engine::codes::PropertyRegistry>(row.Properties->SharedColumns(),
                                                                            std::move(cells));
  return copy;
}

}  // namespace assemblydata
