// The material list's row: the material's title, a detail line with its strengths as the
// calculation of the current member produced them, and a stripe in the colour of the member's
// utilisation with that material.
//
// Main thread only, except the row's generation, which the list's workers read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "geometry/values/ColorRgba.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/screens/materials/RowCalculations.h"

namespace ui::framework {
struct ControlStyle;
}

namespace ui::screens {

class MaterialRowControl : public framework::PeerControlA {
 public:
  // The colours and the title font the row's state asks for.
  struct Look {
    geometry::ColorRgba Title;
    geometry::ColorRgba Detail;
    geometry::ColorRgba Background;
    bool BoldTitle = false;
  };

  // Leaves room on the left for the stripe.
  MaterialRowControl();

  // The detail line shown until a calculation arrives.
  [[nodiscard]] static std::string_view PlaceholderText();

  // Binds the row: a different key first clears the previous result (detail text, stripe,
  // selection, flag); then the key, title, selected state and flag are shown. Every bind starts
  // a new generation, which it returns: only an outcome made for it may be shown.
  std::uint64_t Bind(const std::optional<std::string>& key, const std::string& title, bool selected,
                     std::optional<bool> catalogFlag);
  // Shows a calculation's detail text and ratio (absent for a model-only run or a failure).
  void ShowResult(const std::string& detail, std::optional<double> ratio);

  [[nodiscard]] const std::optional<std::string>& Key() const { return key_; }
  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] const std::string& DetailText() const { return detail_; }
  // Absent after a reset; present (holding the ratio, if any) once a result was shown.
  [[nodiscard]] const std::optional<std::optional<double>>& Outcome() const { return outcome_; }
  [[nodiscard]] const std::optional<bool>& CatalogFlag() const { return catalogFlag_; }
  [[nodiscard]] bool Selected() const { return selected_; }
  [[nodiscard]] const std::shared_ptr<RowGeneration>& Generation() const { return generation_; }

  // The look of the state: selected rows in the selected colour; a catalogue material that is not
  // a family default in the secondary text colour; its title bold when it is one; the background
  // by pressed and selected.
  [[nodiscard]] static Look LookOf(const framework::ControlStyle& style, bool pressed, bool selected,
                                   std::optional<bool> catalogFlag);
  // Sends the look of the current state to the peer. services::NullReferenceError without a
  // current theme.
  void ApplyStyle();

  void SetSelected(bool selected) override;
  void OnPressChanged(bool pressed) override;
  // The cell, then the utilisation stripe along the left edge.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::optional<std::string> key_;
  std::string title_;
  std::string detail_;
  std::optional<std::optional<double>> outcome_;
  std::optional<bool> catalogFlag_;
  bool selected_ = false;
  bool pressed_ = false;
  std::shared_ptr<RowGeneration> generation_ = std::make_shared<RowGeneration>();
};

}  // namespace ui::screens
