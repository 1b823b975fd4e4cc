// What the graphics tests share: the source tree's resources as the content source, pixel
// probes of a bitmap context and the folder the pictures are written to.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/AttributedText.h"
#include "tests/platform/support/ScreenshotSupport.h"

namespace graphicstest {

using screenshottest::SourceRoot;
// The fonts are resources of the source tree; point the content source there before any font is
// used (the fonts load once per process).
using screenshottest::UseSourceResources;

// Where the pictures of the graphics tests are written for people to look at.
inline std::filesystem::path PictureFolder() {
  const auto folder = SourceRoot() / "build" / "screenshots" / "platform-graphics";
  std::filesystem::create_directories(folder);
  return folder;
}

// A premultiplied, device-RGB bitmap context of the size.
inline std::shared_ptr<platform::BitmapContext> MakeContext(int width, int height) {
  return platform::BitmapContext::Create(width, height, 8, 4 * width, platform::ColorSpace::DeviceRgb(),
                                         platform::AlphaArrangement::PremultipliedLast);
}

// The alpha of a pixel of a premultiplied context: 0 where nothing was drawn.
inline int AlphaAt(platform::BitmapContext& context, int x, int y) {
  return context.Data()[static_cast<std::size_t>(y) * context.BytesPerRow() + 4 * static_cast<std::size_t>(x) + 3];
}

// A text in the font, with extra space after every character.
inline platform::AttributedText TextIn(std::string text, platform::FontDescriptor font, double kerning = 0) {
  platform::TextAttributes attributes;
  attributes.font = std::move(font);
  attributes.kerning = kerning;
  return platform::AttributedText(std::move(text), std::move(attributes));
}

}  // namespace graphicstest
