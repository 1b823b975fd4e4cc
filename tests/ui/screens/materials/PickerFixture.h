// What the material picker's tests share: the settings screens' platform, store, context and usage
// server, the shipped section and material catalogues with their texts, the picker registered with
// the page navigation, a worked example design in the store and the page opened on it as the user
// opens it.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/records/DesignInput.h"
#include "engine/records/MemberModel.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/ui/screens/settings/SettingsFixture.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/ios/host/NativeIosListView.h"
#include "ui/screens/materials/MaterialPickerPage.h"
#include "util/base/GuidText.h"

namespace pickertests {

using ui::screens::MaterialListItem;
using ui::screens::MaterialPageArgument;
using ui::screens::MaterialPickerPage;

class PickerTest : public settingstests::SettingsTest {
 protected:
  explicit PickerTest(bool pad = false) : SettingsTest(pad) {
    assemblydata::UseShippedCatalogues();
    MaterialPickerPage::Register();
  }
  ~PickerTest() override { ui::framework::PageNavigation::Register<MaterialPageArgument>({}); }

  // A worked example of the command line (examples/), stored under a new id; its id.
  std::string StoreExample(const char* file = "w18x50-braced-lrfd.json") {
    std::ifstream in(hosttests::SourceFolder() / "examples" / file);
    EXPECT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const auto reading = engine::project::DocumentJson::ReadDesign(text.str());
    EXPECT_TRUE(reading.Document != nullptr) << file;
    auto design = std::make_shared<engine::records::DesignInput>(*reading.Document);
    design->Id = util::GuidText::NewShortId();
    engine::project::DocumentStamping::Refresh(*design);
    engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, *design, key_);
    return *design->Id;
  }

  [[nodiscard]] MaterialPageArgument ArgumentFor(const std::string& id,
                                                 std::optional<std::string> selected = std::nullopt) const {
    MaterialPageArgument argument;
    argument.Key = key_;
    argument.First = std::string(engine::project::DocumentCollections::Designs);
    argument.Second = id;
    argument.SelectedKey = std::move(selected);
    return argument;
  }

  // The page opened through the navigation, shown, and its first calculations back.
  std::shared_ptr<MaterialPickerPage> Open(const MaterialPageArgument& argument) {
    auto page = std::dynamic_pointer_cast<MaterialPickerPage>(ui::framework::PageNavigation::Open(argument));
    harness_.Advance(std::chrono::milliseconds(1000));
    harness_.RunUntilIdle();
    return page;
  }

  // The stored design's model.
  [[nodiscard]] std::shared_ptr<const engine::records::MemberModel> StoredModel(const std::string& id) const {
    const auto design = engine::project::DesignStore::Load(key_, engine::project::DocumentCollections::Designs, id,
                                                           std::nullopt);
    return design ? design->Model : nullptr;
  }

  // The items the list view was given, in order.
  [[nodiscard]] static std::vector<MaterialListItem> Listed(const ui::framework::Element& list) {
    std::vector<MaterialListItem> items;
    const auto view = std::dynamic_pointer_cast<ui::ios::NativeIosListView>(list.NativePeer());
    if (!view || !view->TableSource() || !view->TableSource()->Items()) return items;
    for (const auto& entry : view->TableSource()->Items()->Entries()) {
      if (const auto* item = entry.Value.Get<MaterialListItem>()) items.push_back(*item);
    }
    return items;
  }
};

}  // namespace pickertests
