// DisplaySettingsPage: the page that shows the display settings screen and stores what the user
// changes in it, at once, in the place its argument names: a stored design, a stored project, or
// (without a document) the application's own settings.
//
// A change that cannot be stored (the document was removed meanwhile, the store refuses) puts the
// panel back to the values last stored and shows a message; a document that cannot be loaded
// shows no sections, only the message, and nothing is written. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "numeric/UnitPreferences.h"
#include "services/store/DocumentKey.h"
#include "ui/navigation/binding/PageBases.h"
#include "ui/screens/settings/DisplaySettingsScreen.h"

namespace ui::screens {

// What the page is opened for: the store's key and, for a document, its kind text (a document
// kind, or a subject kind such as "DesignDocument") and its name.
struct DisplaySettingsArgument {
  services::DocumentKey Key;
  std::optional<std::string> Kind;
  std::optional<std::string> Name;
};

// The pair the number-format callback hands on.
struct NumberFormatChoice {
  std::string Format;
  std::int32_t Digits = NumberFormatSection::kDefaultDigits;

  friend bool operator==(const NumberFormatChoice&, const NumberFormatChoice&) = default;
};

class DisplaySettingsPage : public navigation::ArgumentPage {
 public:
  enum class SubjectKind : std::uint8_t { Design, Project, Application };

  DisplaySettingsPage() = default;

  // Registers the page for DisplaySettingsArgument with the page navigation.
  static void Register();

  // The subject of a kind text brought into the document kinds' form: a design, a project, or
  // (any other text, none) the application's settings.
  [[nodiscard]] static SubjectKind SubjectOf(const std::optional<std::string>& kind);

  // The argument the page was opened with; the application's settings when it holds none.
  [[nodiscard]] DisplaySettingsArgument PageArgument() const;
  [[nodiscard]] SubjectKind Subject() const { return SubjectOf(PageArgument().Kind); }
  [[nodiscard]] const std::shared_ptr<DisplaySettingsScreen>& View() const { return view_; }
  // The theme's page flag, taken when the screen is made.
  [[nodiscard]] bool PageFlag() const { return pageFlag_; }
  // False while the named document could not be loaded.
  [[nodiscard]] bool Loaded() const { return loaded_; }

  // The screen, titled for a document or for the application, with the about section only on
  // the application's settings.
  [[nodiscard]] std::shared_ptr<framework::Element> CreateScreen() override;
  void OnAttach() override;
  void OnDetach() override;
  // Reload.
  void Refresh() override;
  // The subject's stored settings, completed from the application's, into the panel; for a
  // document that cannot be loaded, no sections and a message.
  void Reload();
  // Stores the given parts (each when given) in the subject; on a failure the panel returns to
  // the values last stored and shows a message. Answers whether the change was stored.
  bool ApplySettings(const std::optional<numeric::UnitPreferences>& units,
                     const std::optional<NumberFormatChoice>& choice, std::optional<bool> flag);
  bool OnUnitsChanged(const numeric::UnitPreferences& units) { return ApplySettings(units, std::nullopt, std::nullopt); }
  bool OnNumberFormatChanged(const std::string& format, std::int32_t digits) {
    return ApplySettings(std::nullopt, NumberFormatChoice{format, digits}, std::nullopt);
  }
  bool OnFlagChanged(bool flag) { return ApplySettings(std::nullopt, std::nullopt, flag); }

 private:
  void Write(const std::optional<numeric::UnitPreferences>& units, const std::optional<NumberFormatChoice>& choice,
             std::optional<bool> flag) const;
  void ShowStored();

  std::shared_ptr<DisplaySettingsScreen> view_;
  std::optional<DisplayValues> stored_;
  bool pageFlag_ = false;
  bool loaded_ = false;
};

}  // namespace ui::screens
