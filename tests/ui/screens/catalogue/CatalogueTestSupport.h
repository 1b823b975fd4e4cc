// What the section catalogue's tests share: the shipped catalogue loaded once with its families
// published, sections read from catalogue text, and an application theme in light or dark style.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "tests/ui/framework/theme/FakeDisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/catalogue/SectionQueries.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/TextRegistry.h"

namespace cataloguetest {

inline std::filesystem::path SourceRoot() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");  // set by the test registration
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

// The shipped section catalogue and texts, made current once per program, with the families
// published.
inline void UseShippedCatalogue() {
  static const bool loaded = [] {
    const auto resources = std::make_shared<util::ContentSource>(SourceRoot() / "resources");
    engine::project::SectionCatalog::CreateCurrent(resources);
    util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *resources);
    return true;
  }();
  (void)loaded;
  ui::screens::ShapeFamilyCatalog::Publish();
}

// A section of the shipped catalogue by its designation.
inline ui::screens::SectionItem Shipped(std::string_view name) {
  UseShippedCatalogue();
  auto section = ui::screens::DesignServices::LookupCatalogEntry(name);
  if (!section) throw std::invalid_argument("no catalogue section " + std::string(name));
  return section;
}

// Sections read from catalogue text, as the catalogue reader makes them.
inline std::vector<ui::screens::SectionItem> SectionsOf(std::string_view text) {
  std::vector<engine::codes::PropertySet> items;
  std::vector<int> lines;
  std::vector<engine::project::CatalogueLoadReport> reports;
  engine::project::SectionCatalog::ReadText(text, "fixture.csv", items, lines, reports);
  if (!reports.empty()) throw std::invalid_argument("fixture: " + reports.front().Reason);
  std::vector<ui::screens::SectionItem> sections;
  for (auto& item : items) sections.push_back(std::make_shared<const engine::codes::PropertySet>(std::move(item)));
  return sections;
}

// The shipped resources published as the current content (the platform's fonts and texts read
// them) for the life of the object, and the shipped catalogue.
class ShippedResources {
 protected:
  ShippedResources() {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(SourceRoot() / "resources"));
    UseShippedCatalogue();
  }
  ShippedResources(const ShippedResources&) = delete;
  ShippedResources& operator=(const ShippedResources&) = delete;
  ~ShippedResources() { util::ContentSource::SetCurrent(nullptr); }
};

// The application theme on a phone, light or dark, published for the life of the object with the
// fonts' families and the built-in character widths (the recorder measures text with them).
class AppThemeScope {
 public:
  explicit AppThemeScope(bool dark = false, std::string family = "Body Sans") {
    geometry::CharacterWidthTable::InstallBuiltInTables();
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily(family);
    options->SetBoldFontFamily(family);
    util::FrameworkOptions::SetCurrent(options);
    environment_ = std::make_shared<testsupport::FakeDisplayEnvironment>(
        dark, ui::framework::DisplayEnvironment::kPhone, ui::framework::DisplaySize{390, 844});
    auto theme = std::make_shared<ui::symbols::AppTheme>(environment_);
    ui::framework::Theme::SetCurrent(theme);
    ui::symbols::AppTheme::SetCurrent(theme);
  }
  AppThemeScope(const AppThemeScope&) = delete;
  AppThemeScope& operator=(const AppThemeScope&) = delete;
  ~AppThemeScope() {
    ui::framework::Theme::SetCurrent(nullptr);
    ui::symbols::AppTheme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }
  void SetDark(bool dark) const { environment_->Dark = dark; }

 private:
  std::shared_ptr<testsupport::FakeDisplayEnvironment> environment_;
};

}  // namespace cataloguetest
