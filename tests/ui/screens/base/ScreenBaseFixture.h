// The platform bootstrapped with the application's theme and the shipped fonts, on the phone's
// screen profile (top inset 47) or the pad's (top inset 24), for the screen bases' tests.
#pragma once

#include <memory>

#include "platform/kit/Screen.h"
#include "platform/views/View.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/elements/Element.h"

namespace screenbasetests {

inline platform::Harness::Options ProfileOptions(bool pad) {
  platform::Harness::Options options;
  options.profile = pad ? platform::ScreenProfile::Pad() : platform::ScreenProfile::Phone();
  return options;
}

class ScreenBaseTest : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  explicit ScreenBaseTest(bool pad = false) : PeerFixture(ProfileOptions(pad)) {}

  // Shows the element on the visible page at (0, 0, width, height).
  std::shared_ptr<platform::View> ShowAt(const std::shared_ptr<ui::framework::Element>& element, double width,
                                         double height) {
    return Show<platform::View>(element, {0, 0, width, height});
  }
};

}  // namespace screenbasetests
