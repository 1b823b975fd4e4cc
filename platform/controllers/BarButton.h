// Bar buttons and navigation items: what a controller shows in the navigation bar while it is
// the top of a navigation stack.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/kit/Color.h"

namespace platform {

class View;

enum class BarButtonStyle : int { Plain = 0, Bordered = 1 };

// The control state a title's attributes are set for: normal 0.
enum class ControlState : int { Normal = 0 };

struct TitleTextAttributes {
  std::optional<Color> color;
  std::optional<Font> font;
};

class BarButton {
 public:
  using Handler = std::function<void(BarButton& button)>;

  BarButton(std::string title, BarButtonStyle style, Handler handler);
  // A button shown as a custom view.
  explicit BarButton(std::shared_ptr<View> customView);
  virtual ~BarButton();
  BarButton(const BarButton&) = delete;
  BarButton& operator=(const BarButton&) = delete;

  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] BarButtonStyle Style() const { return style_; }
  [[nodiscard]] const std::shared_ptr<View>& CustomView() const { return customView_; }
  [[nodiscard]] double Width() const { return width_; }
  virtual void SetWidth(double width) { width_ = width; }

  // Attributes per control state; a state with none set answers empty attributes.
  void SetTitleTextAttributes(TitleTextAttributes attributes, ControlState state);
  [[nodiscard]] TitleTextAttributes TitleTextAttributesFor(ControlState state) const;

  // What a tap does: runs the handler (a button without one does nothing).
  void Press();

 private:
  std::string title_;
  BarButtonStyle style_ = BarButtonStyle::Plain;
  Handler handler_;
  std::shared_ptr<View> customView_;
  double width_ = 0;
  std::map<ControlState, TitleTextAttributes> attributes_;
};

// What the navigation bar shows for a controller.
class NavigationItem {
 public:
  [[nodiscard]] const std::shared_ptr<BarButton>& LeftBarButton() const { return left_; }
  void SetLeftBarButton(std::shared_ptr<BarButton> button) { left_ = std::move(button); }

 private:
  std::shared_ptr<BarButton> left_;
};

}  // namespace platform
