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

namespace util {
struct TextOption;
}

namespace engine::records {

// A plain value compared member by member (the record machinery supplies its hash and text form).
struct DesignSettingsBlock : Record<DesignSettingsBlock> {
  static constexpr std::string_view kRecordName = "DesignSettingsBlock";

  // The user's unit choices (tag text -> unit), the map the settings record holds; compared by
  // identity: two blocks over equal maps in different objects are different settings.
  std::shared_ptr<numeric::UnitPreferenceMap> Units;
  // The text of the user's text option, passed on together with Code.
  std::optional<std::string> Text;
  std::optional<std::int32_t> Code;
  std::optional<std::uint8_t> Flag;

  // A copy of the block with every absent member filled from the user's settings: Units a new
  // map holding a copy of the settings' unit choices (later choices do not show in it), Text and
  // Code the settings' text option and count (their defaults when unset), Flag 0 (the settings
  // record keeps no byte option). Present members are kept as they are.
  [[nodiscard]] static DesignSettingsBlock FillMissing(const DesignSettingsBlock& block,
                                                       const util::TextOption& settings);

  // The text option and count handed to Merge together.
  struct TextAndCode {
    std::optional<std::string> Text;
    std::int32_t Code = 0;
  };

  // A copy of the settings (every member empty when they are absent) with the given parts
  // replaced: Units by the preferences' map when preferences with a map are given; with a pair,
  // Text by its text only when that is set, but Code always by its code, so Code is then present
  // (the settings screens rely on a pair resetting the count); Flag when a flag is given.
  // Nothing given returns the settings unchanged.
  [[nodiscard]] static DesignSettingsBlock Merge(const std::optional<DesignSettingsBlock>& settings,
                                                 const std::optional<numeric::UnitPreferences>& units,
                                                 const std::optional<TextAndCode>& textAndCode,
                                                 std::optional<std::uint8_t> flag);

  static constexpr auto Fields() {
    return std::tuple{Field("Units", &DesignSettingsBlock::Units), Field("Text", &DesignSettingsBlock::Text),
                      Field("Code", &DesignSettingsBlock::Code), Field("Flag", &DesignSettingsBlock::Flag)};
  }
};

}  // namespace engine::records
