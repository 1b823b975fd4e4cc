// The material list's groups and header rows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codes/materials/MaterialFamily.h"
#include "platform/runtime/VirtualClock.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/screens/materials/MaterialListControl.h"
#include "ui/screens/rows/MaterialGroupHeader.h"

namespace ui::screens {
namespace {

// The name doubles as the designation and TypeKey stays unset, so the title is the bare name, such
// as "S355".
MaterialListItem Listed(const std::string& name, const std::string& region, const std::string& group) {
  engine::codes::MaterialRecord material;
  material.Name = name;
  material.Category = std::string(engine::codes::MaterialFamily::Steel);
  material.Designation = name;
  material.Region = region;
  material.ExtraText1 = group;
  return MakeMaterialItem(material);
}

TEST(MaterialListControl, ItemsOfEqualGroupsShareOneHeaderInOrderOfFirstAppearance) {
  scenetest::ThemeScope theme(false);
  platform::VirtualClock clock;
  // The list takes its pool and main queue from the clock, which is declared first and therefore
  // outlives it.
  MaterialListControl list(clock.Pool(), clock.Main(), 2);
  // A36 stands between the two "eu" items, so grouping only neighbouring items would give three
  // groups instead of two.
  list.SetAllItems({Listed("S235", "eu", "Hot rolled"), Listed("A36", "us", "Plates"), Listed("S355", "eu", "Hot rolled")});
  const auto groups = list.Grouped(std::nullopt);
  ASSERT_EQ(groups.size(), 2U);
  EXPECT_EQ(groups[0].first.Standard, "eu");
  ASSERT_EQ(groups[0].second.size(), 2U);
  EXPECT_EQ(groups[0].second[1].Key, "S355");
  EXPECT_EQ(groups[1].second[0].Key, "A36");

  // Positions count in the full list, so 2 is S355, and a group left without items gets no header.
  const auto narrowed = list.Grouped(std::vector<std::size_t>{2});
  ASSERT_EQ(narrowed.size(), 1U);
  EXPECT_EQ(narrowed[0].second[0].Value.Title, "S355");

  // The group keeps the region as "eu"; only the header's text shows it in capitals.
  const auto header = list.CreateGroupHeader(groups[0].first);
  EXPECT_EQ(header->FirstLineText(), "EU \u00b7 Steel \u00b7 Hot rolled");
}

}  // namespace
}  // namespace ui::screens
