// StatusTextView: a small element that shows one optional status text centred in its box, in the
// colour of its kind (1 and 2 are the two highlighted kinds; any other kind is normal). Screens set
// the status and refresh the view themselves. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "numeric/DoubleVector.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"

namespace ui::sketch {

class StatusTextView : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  struct StatusText {
    std::string Text;
    std::int32_t Kind = 0;
  };

  // The text is inset by 15 across and 5 down from the view's edges.
  static constexpr double kInsetX = 15.0;
  static constexpr double kInsetY = 5.0;

  StatusTextView() = default;

  // Absent: nothing is drawn. The setter does not redraw.
  [[nodiscard]] const std::optional<StatusText>& Status() const { return status_; }
  void SetStatus(std::optional<StatusText> status) { status_ = std::move(status); }

  // (0, 44): the standard row height; the width is the layout's.
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  // One object shared by every status view, the same on every call: the tree key of the kind.
  [[nodiscard]] static const void* TypeKey();
  // A copy of the current theme's default control style.
  [[nodiscard]] static framework::ControlStyle DefaultStyle();

 protected:
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::optional<StatusText> status_;
};

}  // namespace ui::sketch
