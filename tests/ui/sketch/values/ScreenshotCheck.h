// Screenshots of harness pages compared with their reviewed goldens: the PNG within a rasteriser's
// anti-aliasing, the SVG without the image numbers the vector writer counts per process, and the
// view tree exactly. The pictures are written to build/screenshots/<folder>/ first, so a failing
// comparison leaves them there to look at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/kit/Harness.h"
#include "tests/support/PngPixels.h"
#include "tests/ui/ios/host/HostFixture.h"

namespace screenshots {

inline std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The SVG text without the numbers the vector writer gives its embedded images and surfaces,
// which count every image the process has written so far.
inline std::string WithoutImageNumbers(const std::string& svg) {
  std::string out;
  out.reserve(svg.size());
  for (std::size_t i = 0; i < svg.size();) {
    bool named = false;
    for (const std::string_view name : {"image", "surface"}) {
      if (svg.compare(i, name.size(), name) == 0) {
        out.append(name);
        i += name.size();
        while (i < svg.size() && svg[i] >= '0' && svg[i] <= '9') ++i;
        named = true;
        break;
      }
    }
    if (!named) out.push_back(svg[i++]);
  }
  return out;
}

// Writes name.png, name.svg and name.txt (the view tree) of the harness's window to the folder
// and compares them with the goldens of the same names; `script` names what rewrites them.
inline void ExpectMatchesGoldens(platform::ControllerHarness& harness, const std::filesystem::path& folder,
                                 const std::filesystem::path& goldens, const std::string& name,
                                 std::string_view script) {
  std::filesystem::create_directories(folder);
  const auto png = folder / (name + ".png");
  const auto svg = folder / (name + ".svg");
  const auto tree = folder / (name + ".txt");
  harness.ScreenshotPng(png);
  harness.ScreenshotSvg(svg);
  std::ofstream(tree, std::ios::binary) << harness.DumpTree();

  std::string error;
  const auto expected = testsupport::ReadPng((goldens / (name + ".png")).string(), error);
  ASSERT_TRUE(expected) << error << " (" << script << " makes the goldens)";
  const auto actual = testsupport::ReadPng(png.string(), error);
  ASSERT_TRUE(actual) << error;
  ASSERT_EQ(actual->width, expected->width);
  ASSERT_EQ(actual->height, expected->height);
  EXPECT_LE(testsupport::PixelsOff(*expected, *actual, 24), actual->pixels.size() / 500) << "see " << png;
  EXPECT_TRUE(WithoutImageNumbers(TextOf(goldens / (name + ".svg"))) == WithoutImageNumbers(TextOf(svg)))
      << "see " << svg;
  EXPECT_EQ(TextOf(goldens / (name + ".txt")), TextOf(tree)) << "see " << tree;
}

}  // namespace screenshots
