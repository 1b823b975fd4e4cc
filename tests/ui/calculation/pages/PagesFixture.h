// The platform bootstrapped with the application's theme, fonts and texts on the phone's or the
// pad's screen profile, a page controller over the binding tests' fakes, and what the tests read of
// the dialogs on show: the choice sheet (the alert box is the peer fixture's).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controllers/ChoiceSheet.h"
#include "platform/kit/Screen.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/navigation/binding/BindingFakes.h"

namespace pagestests {

// The phone's or the pad's profile; with a width, a screen of that size whose top inset is 20.
inline platform::Harness::Options ProfileOptions(bool pad, double width = 0.0, double height = 0.0) {
  platform::Harness::Options options;
  options.profile = pad ? platform::ScreenProfile::Pad() : platform::ScreenProfile::Phone();
  if (width > 0.0) {
    options.profile.size = {width, height};
    options.profile.safeArea = {20.0, 0.0, 0.0, 0.0};
  }
  return options;
}

class PagesFixture : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  explicit PagesFixture(bool pad = false, double width = 0.0, double height = 0.0)
      : PeerFixture(ProfileOptions(pad, width, height)) {
    hosttests::LoadShippedTexts();
  }

  [[nodiscard]] std::shared_ptr<platform::ChoiceSheet> ShownSheet() const {
    return std::dynamic_pointer_cast<platform::ChoiceSheet>(stack_->VisibleController());
  }
  [[nodiscard]] std::vector<std::string> ListedChoices() const {
    std::vector<std::string> titles;
    for (const auto& action : ShownSheet()->ListedActions()) titles.push_back(action->Title());
    return titles;
  }

  ui::navigation::testing::ControllerFixture page_;
};

}  // namespace pagestests
