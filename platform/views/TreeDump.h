// The text dump of a view tree: stable text, compared as golden text by the interface tests.
#pragma once

#include <string>

namespace platform {

class View;

class TreeDump {
 public:
  // One line per view, indented two spaces per depth: the class name, the frame as
  // "(x, y, w, h)" with up to two decimals and no trailing zeros, "hidden" when hidden,
  // "alpha=…" when not 1, the view's text in quotes and its owner's type.
  [[nodiscard]] static std::string Of(const View& view);
  // The line of one view, without indentation or newline (how failures name a view).
  [[nodiscard]] static std::string LineOf(const View& view);
  // A number with up to two decimals and no trailing zeros ("-0" shows as "0").
  [[nodiscard]] static std::string Number(double value);
};

}  // namespace platform
