// The completion of a loaded or new design from the user's settings, and the merge of settings
// parts into a block.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/records/DesignInput.h"
#include "engine/records/DocumentKinds.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "util/styles/TextOption.h"

namespace engine::records {
namespace {

using numeric::UnitDefinitions;

util::TextOption SettingsWithFeet() {
  util::TextOption settings;
  (*settings.Item1)["Length"] = UnitDefinitions::Foot().Key;
  return settings;
}

TEST(DesignCompletion, ACompleteBlockIsKeptAndOnlyKindAndMissingParametersChange) {
  const util::TextOption settings = SettingsWithFeet();
  DesignInput design;
  DesignSettingsBlock block;
  block.Units = std::make_shared<numeric::UnitPreferenceMap>();
  block.Text = "kept";
  block.Code = 7;
  block.Flag = 2;
  design.Settings = block;
  DesignInput::ApplySettings(design, settings);
  EXPECT_EQ(std::string(DocumentKinds::Design), design.Kind);
  EXPECT_EQ(block, design.Settings);  // the same map object, the same values
  ASSERT_NE(nullptr, design.Parameters);
  EXPECT_EQ(DesignParameters{}, *design.Parameters);

  // An existing parameters object stays attached.
  const auto parameters = std::make_shared<const DesignParameters>();
  design.Parameters = parameters;
  DesignInput::ApplySettings(design, settings);
  EXPECT_EQ(parameters, design.Parameters);
}

TEST(DesignCompletion, MissingMembersAreFilledFromTheSettings) {
  util::TextOption settings = SettingsWithFeet();
  // Units present, Code absent: Code is the settings' count, 3 when they hold none.
  DesignSettingsBlock unitsOnly;
  unitsOnly.Units = std::make_shared<numeric::UnitPreferenceMap>();
  const auto filled = DesignSettingsBlock::FillMissing(unitsOnly, settings);
  EXPECT_EQ(unitsOnly.Units, filled.Units);
  EXPECT_EQ(3, filled.Code);
  EXPECT_EQ(std::string(util::TextOption::kDefaultText), filled.Text);
  EXPECT_EQ(0, filled.Flag);
  settings.Count = 5;
  settings.Text = "chosen";
  const auto withOption = DesignSettingsBlock::FillMissing(unitsOnly, settings);
  EXPECT_EQ(5, withOption.Code);
  EXPECT_EQ("chosen", withOption.Text);

  // The filled Units is a copy: a later choice in the settings does not show in the design.
  DesignInput design;
  DesignInput::ApplySettings(design, settings);
  ASSERT_TRUE(design.Settings && design.Settings->Units);
  EXPECT_NE(settings.Item1, design.Settings->Units);
  (*settings.Item1)["Force"] = UnitDefinitions::Kip().Key;
  EXPECT_EQ(1u, design.Settings->Units->size());

  // Without Units in its block a design takes its fallback map, as it is.
  DesignInput withFallback;
  withFallback.SettingsFallback = std::make_shared<numeric::UnitPreferenceMap>();
  DesignInput::ApplySettings(withFallback, settings);
  EXPECT_EQ(withFallback.SettingsFallback, withFallback.Settings->Units);
}

TEST(DesignCompletion, MergeReplacesOnlyTheGivenPartsAndAPairAlwaysReplacesTheCode) {
  using TextAndCode = DesignSettingsBlock::TextAndCode;
  DesignSettingsBlock current;
  current.Units = std::make_shared<numeric::UnitPreferenceMap>();
  current.Text = "old";
  current.Code = 3;
  current.Flag = 1;
  const auto otherUnits = numeric::UnitPreferences::Create();
  const auto with = [&](auto change) {
    DesignSettingsBlock block = current;
    change(block);
    return block;
  };
  struct Case {
    const char* source;
    std::optional<DesignSettingsBlock> settings;
    std::optional<numeric::UnitPreferences> units;
    std::optional<TextAndCode> pair;
    std::optional<std::uint8_t> flag;
    DesignSettingsBlock expected;
  };
  const Case cases[] = {
      {"nothing given: the settings as they are", current, {}, {}, {}, current},
      {"no settings and nothing given: all parts empty", {}, {}, {}, {}, DesignSettingsBlock{}},
      {"preferences: their map replaces the units", current, otherUnits, {}, {},
       with([&](DesignSettingsBlock& b) { b.Units = otherUnits.Map(); })},
      {"a pair with a text replaces text and code", current, {}, TextAndCode{"new", 7}, {},
       with([](DesignSettingsBlock& b) {
         b.Text = "new";
         b.Code = 7;
       })},
      // Kept as the settings screens rely on it: the code goes in even when the text does not.
      {"a pair without text still replaces the code", current, {}, TextAndCode{std::nullopt, 9}, {},
       with([](DesignSettingsBlock& b) { b.Code = 9; })},
      {"a pair makes an absent code present", DesignSettingsBlock{}, {}, TextAndCode{std::nullopt, 0}, {},
       [] {
         DesignSettingsBlock b;
         b.Code = 0;
         return b;
       }()},
      {"only a flag replaces only the flag", current, {}, {}, std::uint8_t{0},
       with([](DesignSettingsBlock& b) { b.Flag = 0; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const DesignSettingsBlock merged = DesignSettingsBlock::Merge(c.settings, c.units, c.pair, c.flag);
    EXPECT_EQ(c.expected, merged);  // Units compare by identity
  }
}

}  // namespace
}  // namespace engine::records
