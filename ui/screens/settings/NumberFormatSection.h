// NumberFormatSection: the part of the display settings panel where the user picks the number of
// significant digits (3 to 8) and one of the two number formats: a heading, a row of six digit
// choices, a second heading and a row of two format choices. Every pick restyles the choices,
// reports one usage event and hands the new (format, digits) pair to the change callback.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/usage/UsageTracker.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"

namespace ui::screens {

class NumberFormatSection : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using ChangedCallback = std::function<void(const std::string& format, std::int32_t digits)>;

  // The two formats, as the number texts read them: the left one plain (scientific beyond the
  // digits), the right one engineering.
  static constexpr std::string_view kLeftFormatText = "Text";
  static constexpr std::string_view kRightFormatText = "Engineering";
  // The digit counts offered, and the count a section without a valid one takes on a format pick.
  static constexpr std::int32_t kFewestDigits = 3;
  static constexpr std::int32_t kMostDigits = 8;
  static constexpr std::int32_t kDefaultDigits = 3;
  // Four rows of 44.
  static constexpr double kHeight = 176.0;

  NumberFormatSection() = default;

  // Whether the count is one of the offered ones.
  [[nodiscard]] static bool IsOfferedDigits(std::int32_t digits) {
    return digits >= kFewestDigits && digits <= kMostDigits;
  }

  [[nodiscard]] const ChangedCallback& Changed() const { return changed_; }
  void SetChanged(ChangedCallback callback) { changed_ = std::move(callback); }
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(const framework::ControlStyle& style) { style_ = style; }
  [[nodiscard]] const services::UsageTracker& Usage() const { return usage_; }
  void SetUsage(services::UsageTracker usage) { usage_ = std::move(usage); }
  // Loaded by the panel; nothing is redrawn until Restyle.
  [[nodiscard]] const std::string& Format() const { return format_; }
  void SetFormat(std::string format) { format_ = std::move(format); }
  [[nodiscard]] std::int32_t Digits() const { return digits_; }
  void SetDigits(std::int32_t digits) { digits_ = digits; }

  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& DigitsLabel() const { return digitsLabel_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& FormatLabel() const { return formatLabel_; }
  [[nodiscard]] const std::vector<std::pair<std::int32_t, std::shared_ptr<framework::LabeledControl>>>& DigitChoices()
      const {
    return digitChoices_;
  }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& LeftFormatChoice() const { return leftChoice_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& RightFormatChoice() const { return rightChoice_; }

  // The choices selected as Digits and Format say (text equality); a count or format that no
  // choice offers selects none.
  void Restyle();
  // A pick: the section's value first, one usage event, Restyle, then Changed (when set). A
  // format pick on a section whose count is not offered takes the default count, so no count
  // outside 3 to 8 ever leaves the section.
  void SelectDigits(std::int32_t digits);
  void SelectLeftFormat();
  void SelectRightFormat();
  // Both headings in the style's normal colour and the small font, then Restyle.
  void ApplyStyle();

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  // Heading (15, 13, W - 30, 31); digit cells g = min(44, (W - 30) / 6) wide, drawn g - 1, at
  // y 44; second heading at y 101; format choices u = min(132, (W - 30) / 2), f = floor(u): left
  // (15, 132, f - 1, 44), right (15 + f, 132, f, 44).
  void LayoutChildren() override;
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  void Refresh() override;

 private:
  void SelectFormat(std::string_view format);

  ChangedCallback changed_;
  framework::ControlStyle style_;
  services::UsageTracker usage_;
  std::string format_;
  std::int32_t digits_ = kDefaultDigits;
  std::shared_ptr<framework::PeerControlC> digitsLabel_;
  std::shared_ptr<framework::PeerControlC> formatLabel_;
  std::vector<std::pair<std::int32_t, std::shared_ptr<framework::LabeledControl>>> digitChoices_;
  std::shared_ptr<framework::LabeledControl> leftChoice_;
  std::shared_ptr<framework::LabeledControl> rightChoice_;
};

}  // namespace ui::screens
