// SingleValuePanel: the deflection limit of the member: a title and one optional row for the
// divisor n of the limit span / n (the design parameters' segment ratio; at least 10, none: no
// deflection limit). A commit goes to the value binder's ratio handler, which refuses what is
// below 10 or not finite and refreshes the panel with the stored ratio.
#pragma once

#include <memory>

#include "ui/results/panels/InputPanel.h"

namespace ui::results {

class SingleValuePanel : public InputPanel {
 public:
  SingleValuePanel() = default;

  // The smallest ratio the row takes.
  static constexpr double kMinimumRatio = 10.0;

  // Set by the creator before the panel is built: only the title shows.
  [[nodiscard]] bool FactorsLocked() const { return factorsLocked_; }
  void SetFactorsLocked(bool value) { factorsLocked_ = value; }

  // The ratio row's commit: the value's number (none clears the ratio) to the ratio handler.
  void CommitRatio(const Value& value);

  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& Title() const { return title_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& RatioCaption() const { return caption_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& RatioRow() const { return ratioRow_; }

  void LayoutChildren() override;

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void RefreshFrom(screens::DesignSource& source) override;

 private:
  std::shared_ptr<framework::PeerControlC> title_;
  std::shared_ptr<framework::PeerControlC> caption_;
  std::shared_ptr<sketch::ResultRow> ratioRow_;
  bool factorsLocked_ = false;
};

}  // namespace ui::results
