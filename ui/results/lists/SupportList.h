// The support list: one SupportPanel per support of the page's scene, ordered by position. A panel
// shows the support's position and, for a spring, its stiffness, both edited on the keypad, then
// the read-only reactions of the page's last calculation for this support: the two forces and the
// moment, each only where the support's kind restrains that movement and the reaction is not zero,
// and for a spring its further result value.
//
// The reactions come from the list's reaction source (set by the screen that owns the results);
// without one, or without results for a support, every reaction row is hidden.
//
// A spring's stiffness must be above 0 (a spring of no stiffness holds nothing, and as the only
// support would leave a mechanism): the row refuses 0 and negative values.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numeric/Quantity.h"
#include "ui/results/lists/ItemListView.h"

namespace ui::sketch {
class ResultRow;
}

namespace ui::results {

// The reactions of one support in the last calculation; each may be absent.
struct SupportReactions {
  std::optional<numeric::Quantity> FirstForce;
  std::optional<numeric::Quantity> SecondForce;
  std::optional<numeric::Quantity> Moment;
  std::optional<numeric::Quantity> SpringValue;
};

// The reactions of the support with the key; absent when there are no results for it.
using ReactionSource = std::function<std::optional<SupportReactions>(const std::string& key)>;

// Whether a support kind restrains translation and rotation.
struct Restraints {
  bool Translation = true;
  bool Rotation = true;
  friend bool operator==(const Restraints&, const Restraints&) = default;
};

class SupportPanel : public ItemPanel {
 public:
  // The column weights of position, stiffness, second force, first force, moment and spring value.
  static constexpr std::array<double, 6> kWeights = {1.0, 1.25, 1.0, 1.0, 1.0, 1.0};

  SupportPanel() = default;

  // Fixed: both; Pinned, Roller, Spring: translation only; the free end: neither; any other kind
  // (the hinged and axial supports, unknown names): both.
  [[nodiscard]] static Restraints RestraintsOf(std::string_view kind);
  // No value, or an SI value of exactly 0.
  [[nodiscard]] static bool IsZeroOrMissing(const std::optional<numeric::Quantity>& value);
  // A stiffness the spring row accepts: above 0.
  [[nodiscard]] static bool IsValidStiffness(const numeric::Quantity& stiffness);

  void SetSource(const ItemEntry& entry) override;
  [[nodiscard]] bool IsEditing() const override;

  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& PositionRow() const { return position_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& StiffnessRow() const { return stiffness_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& FirstForceRow() const { return firstForce_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& SecondForceRow() const { return secondForce_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& MomentRow() const { return moment_; }
  [[nodiscard]] const std::shared_ptr<sketch::ResultRow>& SpringValueRow() const { return springValue_; }

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  [[nodiscard]] std::vector<std::shared_ptr<sketch::ResultRow>> Rows() const;

  std::shared_ptr<sketch::ResultRow> position_;
  std::shared_ptr<sketch::ResultRow> stiffness_;
  std::shared_ptr<sketch::ResultRow> firstForce_;
  std::shared_ptr<sketch::ResultRow> secondForce_;
  std::shared_ptr<sketch::ResultRow> moment_;
  std::shared_ptr<sketch::ResultRow> springValue_;
};

class SupportListView : public ItemListView {
 public:
  SupportListView() = default;

  [[nodiscard]] const ReactionSource& Reactions() const { return reactions_; }
  void SetReactions(ReactionSource source) { reactions_ = std::move(source); }

  [[nodiscard]] std::string Title() const override;
  [[nodiscard]] std::shared_ptr<ItemPanel> CreatePanel() const override;
  // The supports (nodes) of the scene, ordered by position.
  [[nodiscard]] std::vector<ItemEntry> Items() const override;

 private:
  ReactionSource reactions_;
};

}  // namespace ui::results
