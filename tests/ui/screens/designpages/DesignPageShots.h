// The design pages' pictures: the window's PNG, SVG and view tree written under
// build/screenshots/ui-screens-designpages/ and compared with the reviewed goldens.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/views/ViewHarness.h"
#include "tests/support/ScreenGoldens.h"

namespace designpageshots {

inline void ShootAndCompare(platform::ViewHarness& harness, const std::filesystem::path& source, const std::string& name) {
  const auto shots = source / "build" / "screenshots" / "ui-screens-designpages";
  const auto goldens = source / "tests" / "ui" / "screens" / "designpages" / "goldens";
  std::filesystem::create_directories(shots);
  harness.ScreenshotPng(shots / (name + ".png"));
  harness.ScreenshotSvg(shots / (name + ".svg"));
  std::ofstream(shots / (name + ".txt"), std::ios::binary) << harness.DumpTree();
  testsupport::ExpectScreenMatchesGoldens(shots, goldens, name, "scripts/update-design-pages-goldens.sh");
}

}  // namespace designpageshots
