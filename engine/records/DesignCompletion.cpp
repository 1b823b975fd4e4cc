// The completion of a loaded or new design from the user's settings, and the merge of settings
// parts into a settings block.
#include <memory>

#include "engine/records/DesignInput.h"
#include "engine/records/DesignSettingsBlock.h"
#include "engine/records/DocumentKinds.h"
#include "util/styles/TextOption.h"

namespace engine::records {

// Works on a copy and fills only what is absent, so a value already in the block wins over the
// settings.
DesignSettingsBlock DesignSettingsBlock::FillMissing(const DesignSettingsBlock& block,
                                                     const util::TextOption& settings) {
  DesignSettingsBlock filled = block;
  // The settings' map is copied into a new object rather than shared; without one the block gets
  // an empty map, so Units is not null afterwards.
  if (!filled.Units) {
    filled.Units = settings.Item1 ? std::make_shared<numeric::UnitPreferenceMap>(*settings.Item1)
                                  : std::make_shared<numeric::UnitPreferenceMap>();
  }
  // Each part is tested again inside, so that fetching the pair for a missing Code does not
  // overwrite a Text that is present, and the reverse.
  if (!filled.Text || !filled.Code) {
    const auto [text, code] = settings.Get();
    if (!filled.Text) filled.Text = text;
    if (!filled.Code) filled.Code = code;
  }
  if (!filled.Flag) filled.Flag = 0;
  return filled;
}

// Starts from the given block, or an empty one, and lets each part that is present replace its
// value; an absent part leaves the block's value. A flag of 0 counts as present.
DesignSettingsBlock DesignSettingsBlock::Merge(const std::optional<DesignSettingsBlock>& settings,
                                               const std::optional<numeric::UnitPreferences>& units,
                                               const std::optional<TextAndCode>& textAndCode,
                                               std::optional<std::uint8_t> flag) {
  DesignSettingsBlock merged = settings.value_or(DesignSettingsBlock{});
  if (units && units->Map()) merged.Units = units->Map();
  if (textAndCode) {
    if (textAndCode->Text) merged.Text = textAndCode->Text;
    merged.Code = textAndCode->Code;
  }
  if (flag) merged.Flag = flag;
  return merged;
}

// Changes the design in place and returns the same reference. SettingsFallback must be tried
// before FillMissing, which leaves no Units empty: the order is the design's own units, then the
// fallback, then the settings.
DesignInput& DesignInput::ApplySettings(DesignInput& design, const util::TextOption& settings) {
  design.Kind = std::string(DocumentKinds::Design);
  DesignSettingsBlock block = design.Settings.value_or(DesignSettingsBlock{});
  if (!block.Units) block.Units = design.SettingsFallback;
  design.Settings = DesignSettingsBlock::FillMissing(block, settings);
  if (!design.Parameters) design.Parameters = std::make_shared<const DesignParameters>();
  return design;
}

}  // namespace engine::records
