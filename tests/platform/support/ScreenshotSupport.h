// What the screenshot tests of the platform stand-in share: the source tree (where the goldens
// lie and the pictures are written), its fonts as the content source, the comparison of a
// picture with its golden and the reading of a golden text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "util/core/ContentSource.h"

namespace screenshottest {

// The source tree: PROJECT_SOURCE_DIR (set by the test registration), else the working folder.
inline std::filesystem::path SourceRoot() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

// The fonts are resources of the source tree; they load once per process.
inline void UseSourceResources() {
  static const bool done = [] {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(SourceRoot() / "resources"));
    return true;
  }();
  (void)done;
}

// How far the pictures of the views may stray from their goldens: anti-aliased edges and text
// rasterised by another renderer differ by less than kTolerance in a channel, and a few glyph-edge
// pixels (kOutlierShare of them) may differ by more.
inline constexpr int kTolerance = 24;
inline constexpr double kOutlierShare = 0.01;

// The share of pixels in which some channel differs by more than the tolerance. The sizes must
// agree: pictures of different sizes fail here and count as wholly different.
inline double Outliers(const platform::Bitmap& a, const platform::Bitmap& b, int tolerance) {
  EXPECT_EQ(a.Width(), b.Width());
  EXPECT_EQ(a.Height(), b.Height());
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 1;
  int bad = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const auto p = a.PixelAt(x, y);
      const auto q = b.PixelAt(x, y);
      const int d = std::max({std::abs(p.red - q.red), std::abs(p.green - q.green), std::abs(p.blue - q.blue),
                              std::abs(p.alpha - q.alpha)});
      if (d > tolerance) ++bad;
    }
  return static_cast<double>(bad) / (static_cast<double>(a.Width()) * a.Height());
}

// The whole text of a file; empty when it cannot be read (a missing golden then fails its
// comparison).
inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace screenshottest
