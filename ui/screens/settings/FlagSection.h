// FlagSection: the part of the display settings panel that shows the settings' one yes/no
// option: a title, a description and a toggle glyph. A tap on the glyph flips the option,
// reports one usage event and tells the owner. ToggleGlyph is that glyph: a labelled control
// whose caption is drawn mirrored top to bottom while the option is on.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "services/usage/UsageTracker.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"

namespace ui::screens {

class ToggleGlyph : public framework::LabeledControl {
 public:
  ToggleGlyph() = default;

  [[nodiscard]] bool Flipped() const { return flipped_; }
  void SetFlipped(bool flipped) { flipped_ = flipped; }

  // While flipped, the drawing is mirrored about the control's horizontal centre line.
  void Render(geometry::IDrawingTarget& target) override;

 private:
  bool flipped_ = false;
};

class FlagSection : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using FlagCallback = std::function<void(bool flag)>;

  static constexpr std::string_view kGlyphText = "\u25BC";
  // Two rows of 44.
  static constexpr double kHeight = 88.0;

  FlagSection() = default;

  [[nodiscard]] bool Flag() const { return flag_; }
  // Loaded by the panel; the glyph follows at the next ApplyStyle, Refresh or toggle.
  void SetFlag(bool flag) { flag_ = flag; }
  [[nodiscard]] const FlagCallback& FlagChanged() const { return flagChanged_; }
  void SetFlagChanged(FlagCallback callback) { flagChanged_ = std::move(callback); }
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(const framework::ControlStyle& style) { style_ = style; }
  [[nodiscard]] const services::UsageTracker& Usage() const { return usage_; }
  void SetUsage(services::UsageTracker usage) { usage_ = std::move(usage); }

  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& TitleText() const { return titleText_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& DescriptionText() const { return descriptionText_; }
  [[nodiscard]] const std::shared_ptr<ToggleGlyph>& Toggle() const { return toggle_; }

  // Title and description in their colours, then UpdateToggle.
  void ApplyStyle();
  // The glyph flipped as Flag, in the selected colours while the option is off and the muted
  // ones while it is on, over the style's title look laid over its body look.
  void UpdateToggle();
  // Flips Flag, reports one usage event with the new value, UpdateToggle, then FlagChanged.
  void OnToggle();

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void Refresh() override;
  // Title (15, 13.2, W - 30, 30.8); with v = min((W - 30) / 3, 88) the description
  // (15, 57.2, 2v, 30.8) and the toggle (15 + 2v, 44, v, 44).
  void LayoutChildren() override;
  [[nodiscard]] numeric::DoubleVector Measure() const override;

 private:
  std::shared_ptr<framework::PeerControlC> titleText_;
  std::shared_ptr<framework::PeerControlC> descriptionText_;
  std::shared_ptr<ToggleGlyph> toggle_;
  FlagCallback flagChanged_;
  framework::ControlStyle style_;
  services::UsageTracker usage_;
  bool flag_ = false;
};

}  // namespace ui::screens
