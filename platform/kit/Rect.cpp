// Text of a rectangle.
#include "platform/kit/Rect.h"

#include "services/guard/DoubleText.h"

namespace platform {

// Origin first, then size, not the far corner: a Rect of {0.5, 1.5, 20.25, 30.75} reads "(0.5,
// 1.5, 20.25, 30.75)".
std::string Rect::ToString() const {
  std::string text = "(";
  services::AppendDouble(text, x);
  text += ", ";
  services::AppendDouble(text, y);
  text += ", ";
  services::AppendDouble(text, width);
  text += ", ";
  services::AppendDouble(text, height);
  text += ")";
  return text;
}

}  // namespace platform
