// DocumentTile: one entry of the documents screen's list, a card 264 points high that shows one
// stored design (a small symbol drawing of its member and loads) or project (its frame sketch)
// with its title, a second line, its date and an action button in the top right corner. The tile
// only shows the document; a tap on the action button goes back to the list with the entry.
//
// Entry keys may come from imported files, so a key is used only when it is a short id of the
// store's own alphabet: anything else is refused (and logged) before it can become part of a
// store key or a file name. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/records/DocumentPackage.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/StyledControl.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"

namespace ui::symbols {
class SymbolScene;
class SymbolEditing;
}  // namespace ui::symbols

namespace ui::screens {

class DocumentTile : public framework::StyledControl {
 public:
  using ActionCallback = std::function<void(const std::shared_ptr<framework::INativeView>& anchor,
                                            const std::string& kind, const std::string& key,
                                            const std::string& collection)>;

  static constexpr double kHeight = 264.0;
  static constexpr std::string_view kActionCaption = "More";
  // The ellipsis a shortened text ends in, and the lengths of the two lines in characters.
  static constexpr std::string_view kEllipsis = "\u2026";
  static constexpr std::size_t kTitleLength = 22;
  static constexpr std::size_t kSubtitleLength = 28;
  // The design preview starts below this strip; the project sketch keeps this far from every edge.
  static constexpr double kPreviewTop = 11.0;
  static constexpr double kSketchInset = 44.0;
  // The scene's symbols: the scene metric at construction, the row height the tile draws them at.
  static constexpr double kSceneMetric = 44.0;
  static constexpr double kSymbolRowHeight = 35.2;
  // What a refused key is logged with.
  static constexpr std::string_view kRefusedKey = "a document tile refused an entry key that is not a short id";

  DocumentTile();
  ~DocumentTile() override;

  [[nodiscard]] const services::DocumentKey& Route() const { return route_; }
  void SetRoute(services::DocumentKey route) { route_ = std::move(route); }
  [[nodiscard]] const ActionCallback& Callback() const { return actionCallback_; }
  void SetActionCallback(ActionCallback callback) { actionCallback_ = std::move(callback); }
  // Shown only on a wide layout, where the list stands beside the chosen document.
  [[nodiscard]] bool Selected() const { return selected_; }
  void SetSelected(bool selected) { selected_ = selected; }

  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& ActionButton() const { return actionButton_; }
  [[nodiscard]] const std::optional<std::string>& ShownKind() const { return shownKind_; }
  [[nodiscard]] const std::optional<std::string>& Title() const { return title_; }
  [[nodiscard]] const std::optional<std::string>& Subtitle() const { return subtitle_; }
  [[nodiscard]] const std::optional<std::string>& DateText() const { return dateText_; }
  [[nodiscard]] const std::shared_ptr<symbols::SymbolScene>& Scene() const;
  [[nodiscard]] const std::shared_ptr<const engine::records::NavigationState>& ProjectView() const {
    return projectView_;
  }

  // A copy of the current theme's default style (services::NullReferenceError without a theme).
  [[nodiscard]] static framework::ControlStyle Style();
  [[nodiscard]] numeric::DoubleVector Measure() const override;

  // Loads the entry: a design or a project of the route's store, from the collection given (none:
  // the main one of its kind). False (and every text empty) for another kind, a refused key or a
  // document that is not stored. Does not redraw.
  bool Show(const std::string& kind, const std::string& key, const std::string& collection = {});
  bool LoadDesign(const std::string& key, std::string_view collection);
  bool LoadProject(const std::string& key, std::string_view collection);

  // The text trimmed, cut to its first n characters (code points, so a multi-byte character is
  // never split), trimmed again, and ended with the ellipsis when the trimmed text was longer.
  [[nodiscard]] static std::string Truncate(std::string_view text, std::size_t n);
  // Whether the key may be joined into a store key: a short id of the store's alphabet.
  [[nodiscard]] static bool IsAcceptedKey(std::string_view key);
  // The local date and time of a stamp in milliseconds since 1970, as the platform shows dates
  // by default; empty for a stamp outside the years 0001 to 9999.
  [[nodiscard]] static std::string LocalDateText(std::int64_t unixMs);

  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnTreeChanged() override;
  void LayoutChildren() override;
  void DrawBackground(geometry::IDrawingTarget& target) override;
  void DrawContent(geometry::IDrawingTarget& target) override;
  void DrawDesignPreview(geometry::IDrawingTarget& target);
  void DrawProjectPreview(geometry::IDrawingTarget& target);
  void OnActionTapped(framework::Element& sender);

 private:
  void ApplyStyle();
  void ClearShown();

  services::DocumentKey route_;
  ActionCallback actionCallback_;
  std::shared_ptr<framework::LabeledControl> actionButton_;
  std::optional<std::string> shownKind_;
  std::optional<std::string> title_;
  std::optional<std::string> subtitle_;
  std::optional<std::string> dateText_;
  std::unique_ptr<symbols::SymbolEditing> editing_;
  std::shared_ptr<const engine::records::NavigationState> projectView_;
  std::string kind_;
  std::string key_;
  std::string collection_;
  bool selected_ = false;
};

}  // namespace ui::screens
