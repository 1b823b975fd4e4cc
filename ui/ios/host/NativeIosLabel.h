// The text-field labels: BaseNativeIosLabel, a platform text field serving as a native peer with
// the text members a label needs, and NativeIosLabel, the read-only label that shows the
// framework's text label.
//
// The label takes no part in touches: its hit test answers no view, so a tap reaches the view
// beneath it, and it never takes the focus or shows the keyboard. Its background is the layer's
// colour (the text field's own view background stays as it is). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/views/TextField.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/ios/host/NativePeerView.h"

namespace geometry {
class FontSpec;
}

namespace ui::ios {

class BaseNativeIosLabel : public NativePeerView<platform::TextField> {
 public:
  // The name the class is registered under.
  static constexpr std::string_view kBaseClassName = "tovmar_view_BaseNativeIosLabel";

  BaseNativeIosLabel();

  // Any owner is stored, without a check of its class.
  [[nodiscard]] std::shared_ptr<framework::FrameworkObject> Owner() const override { return owner_.lock(); }
  void SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) override { owner_ = owner; }
  // The layer's background colour, each channel trunc(component x 255); all zero before one was
  // set.
  [[nodiscard]] geometry::ColorRgba BackgroundColor() const override;
  void SetBackgroundColor(const geometry::ColorRgba& color) override;

 protected:
  [[nodiscard]] std::string LabelText() const { return platform::TextInput::Text(); }
  void SetLabelText(const std::string& text) { platform::TextInput::SetText(text); }
  void SetLabelTextColor(const geometry::ColorRgba& color);
  // The platform font for the description; a family the platform does not know leaves the default face.
  void SetLabelFont(const geometry::FontSpec& font);

 private:
  std::weak_ptr<framework::FrameworkObject> owner_;
};

class NativeIosLabel : public BaseNativeIosLabel, public framework::ILabelPeer {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_NativeIosLabel";

  // Minimum font size 8 and the current theme's 14-point font (the platform's default face when
  // no theme is installed yet).
  NativeIosLabel();

  [[nodiscard]] std::string Text() const override { return LabelText(); }
  void SetText(const std::string& text) override { SetLabelText(text); }
  void SetTextColor(const geometry::ColorRgba& color) override { SetLabelTextColor(color); }
  void SetFont(const geometry::FontSpec& font) override { SetLabelFont(font); }
  // 0 left, 1 centred, 2 right. Any other value is reported through the soft guard and left
  // alignment is used.
  void SetTextAlignment(std::int32_t alignment) override;
  [[nodiscard]] std::int32_t TextAlignment() const { return static_cast<std::int32_t>(Alignment()); }
  void SetFitFlag(bool value) override { SetUserFlag(value); }

  // No view: touches pass through the label.
  [[nodiscard]] std::shared_ptr<platform::View> HitTest(platform::Point point) override;
};

}  // namespace ui::ios
