// The header row above each group of the material list: the standard, source kind and group on
// the first line, the subgroup on the second, both in the theme's 12-point font as one block
// centred vertically with 15-point side margins.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/PlainViews.h"

namespace geometry {
class Box2D;
}

namespace ui::screens {

class MaterialGroupHeader : public framework::PlainView {
 public:
  MaterialGroupHeader();

  // The text between the parts of a joined title (shared with the material list's row titles).
  [[nodiscard]] static std::string_view TitleSeparator();

  [[nodiscard]] const std::optional<std::string>& Standard() const { return standard_; }
  void SetStandard(std::optional<std::string> text) { standard_ = std::move(text); }
  [[nodiscard]] const std::optional<std::string>& SourceKind() const { return sourceKind_; }
  void SetSourceKind(std::optional<std::string> text) { sourceKind_ = std::move(text); }
  // Already localized by the list.
  [[nodiscard]] const std::optional<std::string>& GroupText() const { return groupText_; }
  void SetGroupText(std::optional<std::string> text) { groupText_ = std::move(text); }
  [[nodiscard]] const std::optional<std::string>& SubgroupText() const { return subgroupText_; }
  void SetSubgroupText(std::optional<std::string> text) { subgroupText_ = std::move(text); }

  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& FirstLine() const { return firstLine_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& SecondLine() const { return secondLine_; }

  // The standard upper-cased, the source kind and the group text, the absent ones dropped, joined
  // with the title separator.
  [[nodiscard]] std::string FirstLineText() const;
  // The subgroup text, empty when it is absent.
  [[nodiscard]] std::string SecondLineText() const;
  // The frames of the two lines in a header of the size: 17.6 and 13.2 high, one block centred.
  [[nodiscard]] static geometry::Box2D FirstLineBox(double width, double height);
  [[nodiscard]] static geometry::Box2D SecondLineBox(double width, double height);

  // Adds the two lines, first line first.
  void BuildContent() override;
  // The default style's text colour on both lines and their texts.
  // services::NullReferenceError without a current theme.
  void ApplyStyle();
  void LayoutChildren() override;

 private:
  std::shared_ptr<framework::PeerControlC> firstLine_;
  std::shared_ptr<framework::PeerControlC> secondLine_;
  std::optional<std::string> standard_;
  std::optional<std::string> sourceKind_;
  std::optional<std::string> groupText_;
  std::optional<std::string> subgroupText_;
};

}  // namespace ui::screens
