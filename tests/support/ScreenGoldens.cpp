/*
 * Compares the three files written for one screen with their goldens, from the most tolerant check
 * to the strictest. The PNGs are decoded and their sizes asserted before pixels are counted, while
 * the SVG and the tree are compared as text.
 */
#include "tests/support/ScreenGoldens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/support/PngPixels.h"

namespace testsupport {

namespace {

std::string WholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Turns "image12" and "surface3" into "image" and "surface", wherever they occur.
std::string WithoutSurfaceNumbers(const std::string& text) {
  static const std::regex number("(image|surface)[0-9]+");
  return std::regex_replace(text, number, "$1");
}

}  // namespace

void ExpectScreenMatchesGoldens(const std::filesystem::path& shots, const std::filesystem::path& goldens,
                                const std::string& name, const std::string& script) {
  const std::filesystem::path png = shots / (name + ".png");
  const std::filesystem::path svg = shots / (name + ".svg");
  const std::filesystem::path tree = shots / (name + ".txt");
  std::string error;
  const auto expected = ReadPng((goldens / (name + ".png")).string(), error);
  // A failed ASSERT returns from this function, so the images are dereferenced below only when
  // both were decoded.
  ASSERT_TRUE(expected) << error << " (" << script << " makes the goldens)";
  const auto actual = ReadPng(png.string(), error);
  ASSERT_TRUE(actual) << error;
  ASSERT_EQ(actual->width, expected->width);
  ASSERT_EQ(actual->height, expected->height);
  // Integer division: 120000 pixels allow 240 to differ.
  EXPECT_LE(PixelsOff(*expected, *actual, 24), actual->pixels.size() / 500) << "see " << png;
  // Comparing inside EXPECT_TRUE keeps two whole SVGs out of the failure message.
  EXPECT_TRUE(WithoutSurfaceNumbers(WholeFile(goldens / (name + ".svg"))) == WithoutSurfaceNumbers(WholeFile(svg)))
      << "see " << svg;
  EXPECT_EQ(WholeFile(goldens / (name + ".txt")), WholeFile(tree)) << "see " << tree;
}

}  // namespace testsupport
