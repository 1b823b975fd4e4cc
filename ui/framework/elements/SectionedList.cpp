/*
 * Builds the out_of_range messages for the SectionedList template.
 */
#include "ui/framework/elements/SectionedList.h"

namespace ui::framework {

void detail::FailSectionedIndex(const char* what, std::int64_t index, std::int64_t count) {
  // Insert passes -1 when the snapshot has no section. Otherwise index 5 with count 3 reads "is
  // outside 0..3".
  if (count < 0) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(index) +
                            " has no section to go to: the list has none (name one with InsertAt)");
  }
  throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " is outside 0.." +
                          std::to_string(count));
}

}  // namespace ui::framework
