// MaterialPickerPage: the page on which the user chooses the material of a stored design. It shows
// the material selection (MaterialPickerScreen) with every row calculated with the stored member,
// keeps it in step with the stored design each time it appears, and when a material is chosen
// writes it into the design (through its project document when it belongs to one), reports one
// usage event and closes.
//
// A design that is not stored shows a message and an empty list; a material that cannot be written
// shows a message and the page stays open. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "geometry/values/ColorRgba.h"
#include "ui/navigation/binding/PageBases.h"
#include "ui/screens/materials/MaterialSelectionScreen.h"

namespace ui::screens {

class MaterialPickerScreen : public MaterialSelectionScreen {
 public:
  using CloseCallback = std::function<void()>;

  using MaterialSelectionScreen::MaterialSelectionScreen;

  [[nodiscard]] const CloseCallback& CloseRequested() const { return closeRequested_; }
  void SetCloseRequested(CloseCallback callback) { closeRequested_ = std::move(callback); }
  // The background of the list's group headers.
  [[nodiscard]] const geometry::ColorRgba& GroupHeaderColour() const { return groupHeaderColour_; }
  void SetGroupHeaderColour(const geometry::ColorRgba& colour) { groupHeaderColour_ = colour; }

  // The trailing button opens the page of the design (collection, name); it shows only when such
  // a page is registered.
  [[nodiscard]] bool ShowsTrailingButton() const override;
  [[nodiscard]] static std::any TrailingArgument(const MaterialPageArgument& selection);

  void ApplyStyle() override;
  void AttachHandlers() override;
  void DetachHandlers() override;
  void OnHeaderAction();
  void OnTrailingButton();

 private:
  CloseCallback closeRequested_;
  geometry::ColorRgba groupHeaderColour_{0, 0, 0, 0};
};

// The pair the trailing button opens a page for.
struct MaterialDesignPair {
  std::string First;
  std::optional<std::string> Second;
};

class MaterialPickerPage : public navigation::ArgumentPage {
 public:
  static constexpr std::string_view kMissingDesignKey = "MessageText.MaterialDesignMissing";
  static constexpr std::string_view kApplyFailedKey = "MessageText.MaterialNotApplied";
  static constexpr std::string_view kMessageTitleKey = "MessageText.MaterialTitle";

  // The rows' and the detail's calculations run with `calculate`.
  explicit MaterialPickerPage(RowCalculations::Calculate calculate = &RowCalculations::RunOnCopy)
      : calculate_(std::move(calculate)) {}

  // Registers the page for MaterialPageArgument with the page navigation.
  static void Register();
  // The secondary background with its alpha scaled by 0.9 and truncated.
  [[nodiscard]] static geometry::ColorRgba GroupHeaderColourOf(const geometry::ColorRgba& background);

  // The argument the page was opened with; an empty one when it holds none.
  [[nodiscard]] MaterialPageArgument PageArgument() const;
  [[nodiscard]] const std::shared_ptr<MaterialPickerScreen>& View() const { return view_; }
  // False while the design could not be loaded.
  [[nodiscard]] bool Loaded() const { return loaded_; }

  [[nodiscard]] std::shared_ptr<framework::Element> CreateScreen() override;
  void OnAttach() override;
  void OnDetach() override;
  // The stored design into the calculation source, the list shown, the selection marked and the
  // detail calculated again, the category of the selected material and its row scrolled to.
  void Refresh() override;
  // Writes the material into the design: on its own, or through its project document.
  void ApplyMaterial(const engine::codes::MaterialRecord& material);
  // The keyboard closed, the material written, one usage event, and the page closed; a failed
  // write shows a message and keeps the page. True when it was written.
  bool OnItemChosen(const MaterialListItem& item);

 private:
  RowCalculations::Calculate calculate_;
  std::shared_ptr<MaterialPickerScreen> view_;
  bool loaded_ = false;
};

}  // namespace ui::screens
