/*
 * Turns the section browser's settings into JSON text and back, and moves that text between the
 * browser's state and the published settings store. Loading checks the length of the stored text,
 * parses it and replaces the state's settings; saving writes them under the same key. Parsing
 * throws on a field of the wrong type, which loading catches and answers with defaults, whereas
 * saving lets its failures reach the caller. The selected section and the extra reference stay out
 * of the stored text.
 */
#include "ui/screens/catalogue/SectionBrowserSettings.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "services/core/Log.h"
#include "services/guard/Exceptions.h"
#include "util/base/JsonText.h"
#include "util/core/SettingsStore.h"
#include "util/core/StyledText.h"

namespace ui::screens {

namespace {

// The fixed name the storage key is made around.
constexpr std::string_view kStorageName = "SectionBrowser";

// These names are part of the stored format, shared by ToJson and FromJson. After a rename, a
// value saved under the old name would count as absent and be dropped without an error.
constexpr std::string_view kSearchTextField = "SearchText";
constexpr std::string_view kDescendingField = "Descending";
constexpr std::string_view kSortKeyField = "SortKey";
constexpr std::string_view kChosenPropertyField = "ChosenProperty";

// An absent key is written as null, which KeyFromJson reads back as no key, so it stays distinct
// from the code 0.
util::JsonValue KeyToJson(const PropertyKey& key) { return key ? util::JsonValue(*key) : util::JsonValue(nullptr); }

// An absent field or null is no key; a whole number within the 32-bit range is the key; anything
// else is refused.
PropertyKey KeyFromJson(const util::JsonValue& object, std::string_view field) {
  const auto found = object.find(field);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_number_integer()) throw std::invalid_argument("the field " + std::string(field) + " is no property code");
  // Read in 64 bits so that the range check comes before the narrowing: 2147483648 is refused here
  // instead of turning into another code.
  const auto value = found->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    throw std::invalid_argument("the field " + std::string(field) + " is out of range");
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

SectionBrowserSettings SectionBrowserSettings::With(const std::optional<std::string>& searchText,
                                                    std::shared_ptr<const std::any> extra) const {
  auto copy = *this;
  // An absent text keeps the current one, so this call cannot clear the search text to absent; an
  // empty string does replace it.
  if (searchText) copy.searchText_ = searchText;
  if (extra) copy.extra_ = std::move(extra);
  return copy;
}

std::string SectionBrowserSettings::ToJson() const {
  util::JsonValue object = util::JsonValue::object();
  object[std::string(kSearchTextField)] = searchText_ ? util::JsonValue(*searchText_) : util::JsonValue(nullptr);
  object[std::string(kDescendingField)] = descending_;
  object[std::string(kSortKeyField)] = KeyToJson(sortKey_);
  object[std::string(kChosenPropertyField)] = KeyToJson(chosenProperty_);
  return object.dump();
}

SectionBrowserSettings SectionBrowserSettings::FromJson(std::string_view text) {
  util::JsonValue object;
  try {
    object = util::JsonValue::parse(text);
  } catch (const std::exception&) {
    // The parser's own error is replaced, so callers meet std::invalid_argument for malformed text
    // as for a wrong field.
    throw std::invalid_argument("the stored section browser settings are no JSON text");
  }
  if (!object.is_object()) throw std::invalid_argument("the stored section browser settings are no JSON object");
  SectionBrowserSettings settings;
  // A missing or null field keeps its default, so text with fewer fields still loads; a field of
  // another type refuses the whole text.
  if (const auto found = object.find(kSearchTextField); found != object.end() && !found->is_null()) {
    if (!found->is_string()) throw std::invalid_argument("the field SearchText is no text");
    settings.searchText_ = found->get<std::string>();
  }
  if (const auto found = object.find(kDescendingField); found != object.end() && !found->is_null()) {
    if (!found->is_boolean()) throw std::invalid_argument("the field Descending is no flag");
    settings.descending_ = found->get<bool>();
  }
  settings.sortKey_ = KeyFromJson(object, kSortKeyField);
  settings.chosenProperty_ = KeyFromJson(object, kChosenPropertyField);
  return settings;
}

std::string SectionBrowserState::StorageKey() { return util::StyledText::Wrap37(kStorageName); }

void SectionBrowserState::Load() {
  // Filled apart from settings_, which is assigned only at the end, so a failed read leaves no
  // half-read settings in the state.
  SectionBrowserSettings loaded;
  // Settings are a convenience: whatever is wrong with the stored value, the browser opens with
  // the defaults rather than failing.
  try {
    const auto store = util::SettingsStore::Current();
    // Thrown inside the try on purpose: a missing store takes the same path to the defaults as a
    // bad value, while in Save it reaches the caller.
    if (!store) throw services::NullReferenceError("no settings store is published");
    const auto text = store->ReadObject(StorageKey());
    if (text) {
      // Checked before parsing, so an oversized text is never parsed; exactly 65536 characters
      // still pass.
      if (text->size() > kMaxStoredLength) {
        throw std::invalid_argument("the stored value holds " + std::to_string(text->size()) + " characters");
      }
      loaded = SectionBrowserSettings::FromJson(*text);
    }
  } catch (const std::exception& failure) {
    services::Log::Level2(std::string("the section browser settings were not read (") + failure.what() +
                          "); the defaults apply");
    loaded = SectionBrowserSettings();
  }
  // Placed after the catch so that it covers a first run, a failed read and a stored null alike;
  // the next Save then writes 13 as the chosen property.
  if (!loaded.ChosenProperty()) loaded.SetChosenProperty(kDefaultChosenProperty);
  settings_ = std::move(loaded);
}

void SectionBrowserState::Save() const {
  const auto store = util::SettingsStore::Current();
  if (!store) throw services::NullReferenceError("the section browser settings need a published settings store");
  store->WriteObject(StorageKey(), settings_.ToJson());
}

}  // namespace ui::screens
