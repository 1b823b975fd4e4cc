// The shape panel of the section picker: ParametricShapeEditor lists the parametric shapes the
// user can make the member's section, one tagged figure per shape kind, with the kind of the
// design's own section picked first; a tap picks a kind and the footer hands a new shape of that
// kind on. ShapeEditorPanel holds the editor under a header whose left button closes the panel.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/controls/PaddedStyledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/sections/TaggedSectionFigureView.h"

namespace engine::codes {
class ParametricShape;
}

namespace ui::screens {

class ParametricShapeEditor : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using ShapeChosenCallback = std::function<void(std::shared_ptr<const engine::codes::ParametricShape> shape)>;

  static constexpr int kColumns = 3;
  static constexpr double kGap = 5.0;
  static constexpr double kFooterHeight = 53.0;
  static constexpr double kFooterMargin = 15.0;
  static constexpr std::string_view kFooterText = "Choose";

  ParametricShapeEditor() = default;

  // The kind of the design's section: its tile is picked at the next refresh.
  [[nodiscard]] const std::optional<std::string>& SectionKey() const { return sectionKey_; }
  void SetSectionKey(std::optional<std::string> key) { sectionKey_ = std::move(key); }
  [[nodiscard]] const std::optional<std::string>& SelectedKind() const { return selectedKind_; }
  // Picks the kind's tile; a name that is no kind's picks none.
  void SelectKind(const std::optional<std::string>& kind);
  [[nodiscard]] const ShapeChosenCallback& ShapeChosen() const { return shapeChosen_; }
  void SetShapeChosen(ShapeChosenCallback callback) { shapeChosen_ = std::move(callback); }

  [[nodiscard]] const std::vector<std::shared_ptr<TaggedSectionFigureView>>& Tiles() const { return tiles_; }
  [[nodiscard]] const std::shared_ptr<framework::PaddedStyledControl>& Footer() const { return footer_; }
  // The kinds in the tiles' order.
  [[nodiscard]] static std::vector<std::string> Kinds();

  // The tiles' figures and looks in the current theme, the section key's kind picked.
  void Refresh() override;
  // A new shape of the picked kind handed to ShapeChosen; nothing without a pick.
  void Choose();

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;

 private:
  void ApplyTileLooks();

  std::optional<std::string> sectionKey_;
  std::optional<std::string> selectedKind_;
  ShapeChosenCallback shapeChosen_;
  std::vector<std::shared_ptr<TaggedSectionFigureView>> tiles_;
  std::shared_ptr<framework::PaddedStyledControl> footer_;
};

class ShapeEditorPanel : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using Action = std::function<void()>;

  static constexpr std::string_view kTitle = "Shapes";
  static constexpr std::string_view kCloseCaption = "Close";

  ShapeEditorPanel() = default;

  [[nodiscard]] const std::shared_ptr<ParametricShapeEditor>& Editor() const { return editor_; }
  [[nodiscard]] const std::shared_ptr<TitledScreen>& Header() const { return header_; }
  // Run by the header's left button.
  [[nodiscard]] const Action& CloseAction() const { return closeAction_; }
  void SetCloseAction(Action action);

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;

 private:
  std::shared_ptr<TitledScreen> header_;
  std::shared_ptr<ParametricShapeEditor> editor_;
  Action closeAction_;
};

}  // namespace ui::screens
