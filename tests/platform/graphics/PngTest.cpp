// PNG files written and read through the drawing backend, checked with the independent reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "GraphicsTestSupport.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/PngPixels.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::AlphaArrangement;
using platform::Bitmap;

// Writes small images as PNG files and reads them back both with the test support's reader and
// with Bitmap::FromPngFile, so that a mistake shared by the backend's writing and reading cannot
// cancel itself out. The fixture gives each test a folder of its own, made before the test and
// removed with its contents afterwards, even when a check has failed. Unreadable files must raise
// an error that carries their path.
class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart, and the test's name does the
    // same for tests within one process.
    folder_ = std::filesystem::temp_directory_path() /
              ("graphics-png-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(PngFiles, AWrittenFileDecodesToTheSamePixels) {
  const auto context = graphicstest::MakeContext(6, 4);
  context->SetFillColor({1, 0, 0, 1});
  context->FillRect({0, 0, 3, 4});
  context->SetFillColor({0, 0.5, 1, 1});
  // With y upwards this covers the two bottom rows of the right half. The two rows above stay
  // transparent, so the file holds opaque and clear pixels.
  context->FillRect({3, 0, 3, 2});
  const auto image = context->CreateImage();
  const auto path = folder_ / "written.png";
  image->WritePng(path);

  std::string error;
  const auto decoded = testsupport::ReadPng(path.string(), error);
  // Stops the test when decoding failed, since the result is dereferenced from here on.
  ASSERT_TRUE(decoded) << error;
  ASSERT_EQ(6u, decoded->width);
  ASSERT_EQ(4u, decoded->height);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
      const platform::Rgba8 expected = image->PixelAt(x, y);
      const testsupport::Rgba actual = decoded->At(x, y);
      EXPECT_EQ(expected.red, actual.r);
      EXPECT_EQ(expected.green, actual.g);
      EXPECT_EQ(expected.blue, actual.b);
      EXPECT_EQ(expected.alpha, actual.a);
    }
  }
  const auto read = Bitmap::FromPngFile(path);
  EXPECT_EQ(6, read->Width());
  EXPECT_EQ(4, read->Height());
  // Pixel (4, 1) lies in the corner left transparent.
  EXPECT_EQ(image->PixelAt(4, 1), read->PixelAt(4, 1));
  // Encoding the image again must give as many bytes as the file holds, so nothing was cut off or
  // added in writing.
  EXPECT_EQ(image->EncodePng().size(), std::filesystem::file_size(path));
}

// Premultiplied, half-transparent red is stored as (0, 0, 128, 128) in memory order.
TEST_F(PngFiles, HalfTransparentRedRoundTripsWithinOneStep) {
  const auto image = Bitmap::Create(1, 1, 4, AlphaArrangement::PremultipliedLast, platform::ColorSpace::DeviceRgb(),
                                    {0, 0, 128, 128});
  const auto path = folder_ / "half.png";
  image->WritePng(path);
  std::string error;
  const auto decoded = testsupport::ReadPng(path.string(), error);
  ASSERT_TRUE(decoded) << error;
  // PNG stores colour that is not multiplied by alpha, so the red 128 at alpha 128 becomes 128 x
  // 255 / 128 = 255 in the file.
  EXPECT_NEAR(255, decoded->At(0, 0).r, 1);
  EXPECT_EQ(0, decoded->At(0, 0).g);
  EXPECT_EQ(128, decoded->At(0, 0).a);
  // PixelAt also answers with alpha divided out, hence a red near 255 and not the 128 held in
  // memory.
  const platform::Rgba8 back = Bitmap::FromPngFile(path)->PixelAt(0, 0);
  EXPECT_NEAR(255, back.red, 1);
  EXPECT_EQ(128, back.alpha);
}

TEST_F(PngFiles, AMissingOrTruncatedFileFailsNamingIt) {
  const auto good = folder_ / "good.png";
  graphicstest::MakeContext(8, 8)->CreateImage()->WritePng(good);
  const auto truncated = folder_ / "truncated.png";
  {
    std::ifstream in(good, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The temporary stream closes at the end of the statement, so the half file is complete on
    // disk before it is read. Half the bytes still include the PNG signature, so reading has to
    // fail further in.
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  const auto missing = folder_ / "missing.png";
  for (const auto& path : {missing, truncated}) {
    SCOPED_TRACE(path.string());
    try {
      (void)Bitmap::FromPngFile(path);
      ADD_FAILURE() << "expected a failure";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find("cannot read the PNG file " + path.string()))
          << e.what();
    }
  }
}

}  // namespace
