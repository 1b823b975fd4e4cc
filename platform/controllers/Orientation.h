// Interface orientations and the masks of supported ones, with the platform's values.
#pragma once

#include <cstdint>

namespace platform {

enum class Orientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4,
};

// A set of orientations: bit 1 << orientation for each.
namespace orientation_mask {
inline constexpr std::uint32_t kPortrait = 2;
inline constexpr std::uint32_t kPortraitUpsideDown = 4;
inline constexpr std::uint32_t kLandscapeRight = 8;
inline constexpr std::uint32_t kLandscapeLeft = 16;
inline constexpr std::uint32_t kAll = 30;
inline constexpr std::uint32_t kAllButUpsideDown = 26;
}  // namespace orientation_mask

[[nodiscard]] constexpr std::uint32_t MaskOf(Orientation orientation) {
  return std::uint32_t{1} << static_cast<int>(orientation);
}

[[nodiscard]] constexpr bool IsLandscape(Orientation orientation) {
  return orientation == Orientation::LandscapeRight || orientation == Orientation::LandscapeLeft;
}

}  // namespace platform
