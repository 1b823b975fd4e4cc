// SectionPickerPage: the page on which the user chooses the member's cross-section: a catalogue
// section (in the orientation given to it in its properties) or a parametric shape. It builds the
// picker screen, keeps it in step with the stored design, writes the choice into the design,
// reports one usage event and closes.
//
// A design that cannot be loaded stops the refresh: a message shows, the list stays empty and the
// page stays open. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/project/documents/DesignDocuments.h"
#include "services/store/DocumentKey.h"
#include "ui/navigation/binding/PageBases.h"
#include "ui/screens/sections/SectionPickerScreen.h"

namespace engine::codes {
class ParametricShape;
}

namespace ui::screens {

// What the picker is opened for: the store's key, the design's collection and name (its two
// parts), the project entry it belongs to (none for a design of its own), a reference the page
// keeps, the key of the design's parametric shape, and whether the rows and the choice skip the
// full check and the project.
struct SectionPageArgument {
  services::DocumentKey Key;
  std::optional<engine::project::DocumentReference> ProjectEntryKey;
  std::string First;
  std::optional<std::string> Second;
  std::any Reference;
  std::optional<std::string> SelectedShapeKey;
  bool ModelOnly = false;
};

class SectionPickerPage : public navigation::ArgumentPage {
 public:
  // The name of the screen's context section, and the message of a design that cannot be loaded.
  static constexpr std::string_view kSectionName = "section picker";
  static constexpr std::string_view kLoadFailedTitle = "Section";
  static constexpr std::string_view kLoadFailedMessage = "The design could not be loaded.";

  SectionPickerPage() = default;

  // Registers the page for SectionPageArgument with the page navigation.
  static void Register();

  [[nodiscard]] SectionPageArgument PageArgument() const;
  [[nodiscard]] const std::shared_ptr<SectionPickerScreen>& View() const { return screen_; }
  // Whether the last refresh found the design.
  [[nodiscard]] bool Loaded() const { return loaded_; }

  [[nodiscard]] std::shared_ptr<framework::Element> CreateScreen() override;
  // The list's settings and the current shape; run once before the first refresh.
  void PrepareScreen();
  void OnAttach() override;
  void OnDetach() override;
  void Refresh() override;
  // Back while the properties are shown hides them and keeps the page.
  [[nodiscard]] platform::AsyncTask<bool> CanGoBackAsync() override;
  void Close();

  void ApplySection(const SectionItem& subject, std::int32_t angle);
  void ApplyShape(const engine::codes::ParametricShape& shape);
  void OnSectionChosen(const SectionItem& subject, std::int32_t angle);
  void OnShapeChosen(const std::shared_ptr<const engine::codes::ParametricShape>& shape);

 private:
  void ShowLoadFailure();
  void EndEditing();

  std::shared_ptr<SectionPickerScreen> screen_;
  bool prepared_ = false;
  bool loaded_ = false;
};

}  // namespace ui::screens
