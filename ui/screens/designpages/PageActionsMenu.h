// The page actions menu: a small page that lists the four actions a page can
// run on its design, under a titled header, one row each with the glyph of the
// control that runs the same action elsewhere and a localized label. The menu
// runs none of them: a tapped row hands its fixed identifier to whoever opened
// the menu, once, and the menu closes.
//
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/store/DocumentKey.h"
#include "ui/framework/controls/PaddedStyledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/navigation/binding/PageBases.h"
#include "ui/screens/base/TitledScreen.h"
#include "util/styles/VisualStyle.h"

namespace ui::screens {

// The identifiers the menu hands out, shared with the pages that open it.
struct PageActionIds {
  static constexpr std::string_view kSettings = "PageAction.Settings";
  static constexpr std::string_view kDuplicate = "PageAction.Duplicate";
  static constexpr std::string_view kShare = "PageAction.Share";
  static constexpr std::string_view kUpload = "PageAction.Upload";
};

// What a row is styled with: the control style and the labels' text style.
struct PageActionRowStyle {
  framework::ControlStyle Style;
  util::VisualStyle Text;
};

class PageActionsScreen : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using ChosenCallback = std::function<void(const std::string& id)>;

  // Every row is 55 high; the header and the first row are each followed by a
  // third of a row.
  static constexpr double kRowHeight = 55.0;
  // The glyph of the duplicate action (no control of its own shows it
  // elsewhere).
  static constexpr std::string_view kDuplicateGlyph = "Copy";
  // The keys of the rows' labels.
  static constexpr std::string_view kSettingsLabelKey = "CommonText.7";
  static constexpr std::string_view kDuplicateLabelKey = "MessageText.0";
  static constexpr std::string_view kShareLabelKey = "CommonText.8";
  static constexpr std::string_view kUploadLabelKey = "CommonText.9";

  PageActionsScreen() = default;

  [[nodiscard]] const std::shared_ptr<TitledScreen>& Header() const { return header_; }
  // The rows in screen order: settings, duplicate, share, upload.
  [[nodiscard]] std::array<std::shared_ptr<framework::PaddedStyledControl>, 4> Rows() const {
    return {rowA_, rowB_, rowD_, rowC_};
  }
  [[nodiscard]] const ChosenCallback& ActionChosen() const { return actionChosen_; }
  void SetActionChosen(ChosenCallback callback) { actionChosen_ = std::move(callback); }

  // A copy of the current theme's default style (services::NullReferenceError
  // without a theme).
  [[nodiscard]] static framework::ControlStyle DefaultStyle();
  // The row 55 high, themed as an item with the row style's text over its body
  // style.
  static void StyleRow(framework::PaddedStyledControl& row, const PageActionRowStyle& style);

  void BuildContent() override;
  void ApplyStyle();
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;

  // Each hands its identifier to ActionChosen; a tap without a receiver fails
  // with services::NullReferenceError, as the page always sets one while the
  // screen is shown.
  void ChooseAction1() { Choose(PageActionIds::kSettings); }
  void ChooseAction2() { Choose(PageActionIds::kDuplicate); }
  void ChooseAction3() { Choose(PageActionIds::kShare); }
  void ChooseAction4() { Choose(PageActionIds::kUpload); }

 private:
  void Choose(std::string_view id) const;
  void AttachRowHandlers();

  std::shared_ptr<TitledScreen> header_;
  std::shared_ptr<framework::PaddedStyledControl> rowA_;
  std::shared_ptr<framework::PaddedStyledControl> rowB_;
  std::shared_ptr<framework::PaddedStyledControl> rowC_;
  std::shared_ptr<framework::PaddedStyledControl> rowD_;
  ChosenCallback actionChosen_;
};

// The argument the menu is opened for: the document it acts on and where the
// chosen identifier goes.
struct PageActionsArgument {
  services::DocumentKey Key;
  std::function<void(const std::string& id)> Chosen;
};

class PageActionsPage : public navigation::SectionPageBase {
 public:
  PageActionsPage() = default;

  // Registers the page for PageActionsArgument with the page navigation.
  static void Register();

  [[nodiscard]] const std::shared_ptr<PageActionsScreen>& View() const { return view_; }

  [[nodiscard]] std::shared_ptr<framework::Element> CreateScreen() override;
  void OnAttach() override;
  void OnDetach() override;
  // Hands the identifier to the opener's receiver and closes the menu; a second
  // choice before the menu has gone (a quick second tap) is dropped, so the
  // opener runs one action per opening.
  void ActionChosen(const std::string& id);

 private:
  std::shared_ptr<PageActionsScreen> view_;
  bool chosen_ = false;
};

}  // namespace ui::screens
