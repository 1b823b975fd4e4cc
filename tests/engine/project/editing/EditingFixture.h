// The editing tests' world: a store in a fresh folder, an application context with the default
// settings, and the shipped section and material catalogues; and a stored default design.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DesignDefaults.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "services/app/ApplicationContext.h"
#include "services/store/DocumentStoreService.h"
#include "tests/support/TestFolder.h"
#include "util/core/ContentSource.h"
#include "util/styles/TextOption.h"

namespace engine::project::editingtest {

class EditingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool loaded = [] {
      const char* root = std::getenv("PROJECT_SOURCE_DIR");
      SectionCatalog::CreateCurrent(
          std::make_shared<util::ContentSource>(std::filesystem::path(root ? root : ".") / "resources"));
      MaterialCatalog::Refilter();
      return true;
    }();
    (void)loaded;
    folder_ = testsupport::FreshTestFolder("project-editing-");
    services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder_));
    services::ApplicationContext::Publish(
        std::make_shared<services::ApplicationContext>(std::make_shared<util::UserSettings>()));
  }
  void TearDown() override {
    services::DocumentStoreService::SetCurrent(nullptr);
    services::ApplicationContext::Publish(nullptr);
    std::filesystem::remove_all(folder_);
  }

  static std::shared_ptr<const codes::PropertySet> Row(const std::string& name) {
    return SectionCatalog::Current()->FindByName(name);
  }

  // The default design (IPE 200 in the default steel, 8 m), stamped and stored; gives it.
  std::shared_ptr<records::DesignInput> StoreDefault(std::string_view collection) {
    auto design = DesignDefaults::CreateDefault(true);
    DocumentStamping::Refresh(*design);
    DesignStore::SaveChecked(collection, *design, key_);
    return design;
  }
  std::shared_ptr<records::DesignInput> Stored(std::string_view collection, const records::DesignInput& design) {
    return DesignStore::Load(key_, collection, design.Id, std::nullopt);
  }

  std::filesystem::path folder_;
  services::DocumentKey key_;
};

}  // namespace engine::project::editingtest
