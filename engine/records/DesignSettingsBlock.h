// DesignSettingsBlock: the unit and option settings a design carries, of the same shape as the
// settings a page carries (its route settings).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/records/Record.h"
#include "numeric/UnitPreferences.h"

namespace engine::records {

// A plain value compared member by member (the record machinery supplies its hash and text form).
// Completing an absent member from the current settings (FillMissing) is the settings layer's.
struct DesignSettingsBlock : Record<DesignSettingsBlock> {
  static constexpr std::string_view kRecordName = "DesignSettingsBlock";

  // The user's unit choices (tag text -> unit), the map the settings record holds; compared by
  // identity: two blocks over equal maps in different objects are different settings.
  std::shared_ptr<numeric::UnitPreferenceMap> Units;
  // The text of the user's text option, passed on together with Code.
  std::optional<std::string> Text;
  std::optional<std::int32_t> Code;
  std::optional<std::uint8_t> Flag;

  static constexpr auto Fields() {
    return std::tuple{Field("Units", &DesignSettingsBlock::Units), Field("Text", &DesignSettingsBlock::Text),
                      Field("Code", &DesignSettingsBlock::Code), Field("Flag", &DesignSettingsBlock::Flag)};
  }
};

}  // namespace engine::records
