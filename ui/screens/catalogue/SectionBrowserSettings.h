// SectionBrowserSettings and SectionBrowserState: how the user last looked at the section
// catalogue (search text, sort key and direction, the property shown in the value column), kept
// between runs in the platform's settings store, and the section the list shows as selected.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine::codes {
struct PropertySet;
}

namespace ui::screens {

// A property key is a catalogue property code; an absent sort key orders by designation.
using PropertyKey = std::optional<std::int32_t>;

class SectionBrowserSettings {
 public:
  [[nodiscard]] const std::optional<std::string>& SearchText() const { return searchText_; }
  void SetSearchText(std::optional<std::string> text) { searchText_ = std::move(text); }
  [[nodiscard]] bool Descending() const { return descending_; }
  void SetDescending(bool descending) { descending_ = descending; }
  [[nodiscard]] PropertyKey SortKey() const { return sortKey_; }
  void SetSortKey(PropertyKey key) { sortKey_ = key; }
  [[nodiscard]] PropertyKey ChosenProperty() const { return chosenProperty_; }
  void SetChosenProperty(PropertyKey key) { chosenProperty_ = key; }
  // A reference carried with the settings and copied with them; it is not stored (an object
  // reference has no stored form, and nothing reads it back).
  [[nodiscard]] const std::shared_ptr<const std::any>& Extra() const { return extra_; }
  void SetExtra(std::shared_ptr<const std::any> extra) { extra_ = std::move(extra); }

  // A copy with the search text and the extra reference replaced, each only when given.
  [[nodiscard]] SectionBrowserSettings With(const std::optional<std::string>& searchText,
                                            std::shared_ptr<const std::any> extra) const;

  // The stored form: a JSON object with the four stored fields by name.
  [[nodiscard]] std::string ToJson() const;
  // The settings of a stored text; std::invalid_argument for text that is not such an object.
  [[nodiscard]] static SectionBrowserSettings FromJson(std::string_view text);

  friend bool operator==(const SectionBrowserSettings&, const SectionBrowserSettings&) = default;

 private:
  std::optional<std::string> searchText_;
  bool descending_ = false;
  PropertyKey sortKey_;
  PropertyKey chosenProperty_;
  std::shared_ptr<const std::any> extra_;
};

class SectionBrowserState {
 public:
  // The property shown in the value column until the user chooses one: the weight per length.
  static constexpr std::int32_t kDefaultChosenProperty = 13;
  // A stored value longer than this is not read (the four fields never come near it).
  static constexpr std::size_t kMaxStoredLength = 64 * 1024;

  // The key the settings are stored under. Part of the stored format: it never changes.
  [[nodiscard]] static std::string StorageKey();

  // Reads the settings from the published settings store; a missing, unreadable or oversized
  // value gives the default settings (and a logged note). An absent chosen property becomes the
  // default property.
  void Load();
  // Writes the settings to the published settings store. services::NullReferenceError when
  // none is published.
  void Save() const;

  [[nodiscard]] const SectionBrowserSettings& Settings() const { return settings_; }
  void SetSettings(SectionBrowserSettings settings) { settings_ = std::move(settings); }
  [[nodiscard]] const std::shared_ptr<const engine::codes::PropertySet>& SelectedSection() const {
    return selectedSection_;
  }
  void SetSelectedSection(std::shared_ptr<const engine::codes::PropertySet> section) {
    selectedSection_ = std::move(section);
  }

 private:
  SectionBrowserSettings settings_;
  std::shared_ptr<const engine::codes::PropertySet> selectedSection_;
};

}  // namespace ui::screens
