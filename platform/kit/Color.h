// The stand-in's colour value: red, green, blue and alpha, each from 0 to 1, as the platform
// takes colours (the system holds its own as 0-255 channels and converts when it hands one over).
#pragma once

namespace platform {

struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform
