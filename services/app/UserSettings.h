// UserSettings: the user's settings as the running application holds them: one settings record
// (the unit choices by kind tag and the text option), read by the calculation set-up, the member
// analysis and the screens, and stored whole in the platform's settings store.
//
// The record is replaced whole (when the stored settings are loaded at start-up) and read from
// any thread: readers take the record current at that moment. Its unit map is shared, not copied,
// so a unit chosen through UnitPreferences() shows in the record (and is stored with it).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "numeric/UnitPreferences.h"
#include "services/guard/SharedSlot.h"
#include "util/styles/TextOption.h"

namespace services {

class UserSettings {
 public:
  // A new empty record (no unit chosen, no text option).
  UserSettings();
  // Holds the given record (a new empty one for none).
  explicit UserSettings(std::shared_ptr<util::TextOption> record);
  UserSettings(const UserSettings&) = delete;
  UserSettings& operator=(const UserSettings&) = delete;

  // The current record; never absent.
  [[nodiscard]] std::shared_ptr<util::TextOption> Record() const;
  // Replaces the record (a new empty one for none).
  void SetRecord(std::shared_ptr<util::TextOption> record);

  // The unit preferences over the current record's unit map.
  [[nodiscard]] numeric::UnitPreferences UnitPreferences() const;

  // The stored form of a record: {"Units": {tag: unit symbol}, "Item2", "Count", "Text", "Item6"},
  // absent values left out. The opaque third item is not stored.
  [[nodiscard]] static std::string ToJson(const util::TextOption& record);
  // util::StoredDocumentError naming the member for a text that is not such an object, a member of
  // the wrong type or an unknown unit symbol.
  [[nodiscard]] static util::TextOption FromJson(std::string_view text);

 private:
  SharedSlot<util::TextOption> record_;
};

}  // namespace services
