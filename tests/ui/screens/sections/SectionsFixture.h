// What the section screens' tests share: the platform over the harness with the shipped fonts,
// texts and section catalogue (its families published), and a platform kind the test chooses (the
// stand-in's display metrics always answer a touch device).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/project/catalogue/FigureStyles.h"
#include "platform/kit/Screen.h"
#include "tests/support/PlatformKindOverride.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/screens/catalogue/CatalogueTestSupport.h"
#include "ui/ios/host/NativeIosListView.h"
#include "ui/screens/catalogue/SectionQueries.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/core/Platform.h"

namespace sectiontests {

inline platform::Harness::Options Profile(bool pad) {
  platform::Harness::Options options;
  options.profile = pad ? platform::ScreenProfile::Pad() : platform::ScreenProfile::Phone();
  return options;
}

class SectionScreenTest : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  explicit SectionScreenTest(bool pad = false) : PeerFixture(Profile(pad)) {
    cataloguetest::UseShippedCatalogue();
    // As the application's start installs them: the family figures take their paints from them.
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
    real_ = util::Platform::TryCurrent();
  }
  ~SectionScreenTest() override {
    util::Platform::SetCurrent(real_);
    engine::project::FigureThemeColors::Install(nullptr);
  }

  // The platform answers the kind until the test ends.
  void UseKind(util::PlatformKind kind) {
    util::Platform::SetCurrent(std::make_shared<testsupport::KindPlatform>(real_, kind));
  }

  void SetDark(bool dark) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
  }

  // The sections the list view was given, in order.
  [[nodiscard]] static std::vector<ui::screens::SectionItem> Listed(const ui::framework::Element& list) {
    std::vector<ui::screens::SectionItem> sections;
    const auto view = std::dynamic_pointer_cast<ui::ios::NativeIosListView>(list.NativePeer());
    if (!view || !view->TableSource() || !view->TableSource()->Items()) return sections;
    for (const auto& entry : view->TableSource()->Items()->Entries()) {
      if (const auto* section = entry.Value.Get<ui::screens::SectionItem>()) sections.push_back(*section);
    }
    return sections;
  }

  std::shared_ptr<util::IPlatform> real_;
};

}  // namespace sectiontests
