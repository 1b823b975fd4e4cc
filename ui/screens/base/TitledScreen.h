// TitledScreen: the base of the screens with a header row: a left button (typically leading
// back), a title and a right button, in a row 44 high centred in the screen's height below the
// platform's top inset. Derived screens call its steps from their own build, style, attach and
// layout steps and put their content from ContentTop down.
//
// Life cycle: construction, BuildHeader (then the derived content), ApplyStyle, AttachHandler,
// LayoutHeader at every layout pass, DetachHandler. ApplyStyle, AttachHandler, DetachHandler and
// LayoutHeader need the header built (services::NullReferenceError before BuildHeader). Main
// thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/DoubleVector.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/ToolButton.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/ControlStyle.h"

namespace ui::screens {

class TitledScreen : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using Action = std::function<void()>;

  // The left button's caption when none is given, and the right button's.
  static constexpr std::string_view kDefaultLeftCaption = "Back";
  static constexpr std::string_view kRightCaption = "More";
  // The header row's measures: the row and its buttons 44, the margin left of the left button 5,
  // the title from the left button's end (49) to 49 short of the right edge, inset 6.6 from the
  // row's top and bottom; content from 52 below the top inset.
  static constexpr double kRowHeight = 44.0;
  static constexpr double kMargin = 5.0;
  static constexpr double kStep = 49.0;
  static constexpr double kTitleInset = 6.6;
  static constexpr double kContentOffset = 52.0;
  // What LayoutHeader gives the left button's number.
  static constexpr double kLeftButtonNumber = 0.5;

  // ShowLeftButton set, the style the current theme's default control style.
  // services::NullReferenceError without a current theme.
  TitledScreen();

  [[nodiscard]] const std::shared_ptr<framework::ToolButton>& LeftButton() const { return leftButton_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& RightButton() const { return rightButton_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& TitleView() const { return titleView_; }

  [[nodiscard]] const std::optional<std::string>& Title() const { return title_; }
  // Stores the title; once the header is built, shows it (hidden when empty) and asks for a
  // layout pass.
  void SetTitle(std::optional<std::string> title);
  // Run when the left button is tapped; a tap while it is unset does nothing.
  [[nodiscard]] const Action& LeftAction() const { return leftAction_; }
  void SetLeftAction(Action action) { leftAction_ = std::move(action); }
  // The style the header is drawn in: the theme's default style of the moment, renewed by every
  // ApplyStyle so that a switch between the light and the dark style reaches the header, until an
  // owner sets one of its own (which its own style step then renews).
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(const framework::ControlStyle& style) {
    style_ = style;
    styleGiven_ = true;
  }
  // Taken when the header is built; the default caption when unset.
  [[nodiscard]] const std::optional<std::string>& LeftCaption() const { return leftCaption_; }
  void SetLeftCaption(std::optional<std::string> caption) { leftCaption_ = std::move(caption); }
  // Stored only; they take effect at the next LayoutHeader.
  [[nodiscard]] bool ShowLeftButton() const { return showLeftButton_; }
  void SetShowLeftButton(bool value) { showLeftButton_ = value; }
  [[nodiscard]] bool ShowRightButton() const { return showRightButton_; }
  void SetShowRightButton(bool value) { showRightButton_ = value; }

  // Makes the left button, the title view and the right button, and adds them in that order.
  // services::NullReferenceError without a current theme.
  void BuildHeader();
  // Renews Style from the current theme unless an owner set it; then the left button's theme
  // styles and the title's colour from it.
  void ApplyStyle();
  // The left button's tap runs OnLeftTapped; DetachHandler clears it.
  void AttachHandler();
  void DetachHandler();
  // Runs LeftAction when set.
  void OnLeftTapped();
  // Frames the header row for the screen's bounds and the platform host's top inset.
  void LayoutHeader();
  // The layout pass of a screen that adds nothing below the header: LayoutHeader once built.
  void LayoutChildren() override;

  // The top of the header row in a screen of height `height` below a top inset: the row centred in
  // the height left below the inset.
  [[nodiscard]] static double RowTop(double height, double topInset);
  // The platform host's top inset; 0 without a host.
  [[nodiscard]] static double TopInset();
  // The platform host's safe-area insets; all 0 without a host.
  [[nodiscard]] static framework::SafeInsets HostInsets();
  // (0, top inset + 52): where content below the header begins.
  [[nodiscard]] static numeric::DoubleVector ContentTop();

 protected:
  // Styles a back and forward pair with Style, each dimmed while there is nowhere to go.
  void StyleHistoryPair(framework::StyledControl& back, framework::StyledControl& forward, bool canGoBack,
                        bool canGoForward) const;

 private:
  void RequireHeader() const;

  std::shared_ptr<framework::ToolButton> leftButton_;
  std::shared_ptr<framework::LabeledControl> rightButton_;
  std::shared_ptr<framework::PeerControlC> titleView_;
  std::optional<std::string> title_;
  Action leftAction_;
  framework::ControlStyle style_;
  bool styleGiven_ = false;
  std::optional<std::string> leftCaption_;
  bool showLeftButton_ = true;
  bool showRightButton_ = false;
};

}  // namespace ui::screens
