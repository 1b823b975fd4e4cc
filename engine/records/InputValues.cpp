// The factories of the entered loads and nodes, and the list of load kind tags.
#include "engine/records/InputValues.h"

#include "engine/records/ElementKindTags.h"
#include "util/base/GuidText.h"

namespace engine::records {

// Makes new load and node entries from the caller's quantities and holds the shared list of load
// kind tags. Each factory fills a default-constructed entry field by field, so a field it does not
// assign keeps its default. The Id is drawn anew on every call, and kind tags are copied into
// strings the entry owns.
const std::vector<std::string>& RangeInputValue::LoadKinds() {
  // One vector serves every caller, so the returned reference outlives the call; the language
  // makes this first initialisation thread-safe.
  static const std::vector<std::string> kinds{std::string(ElementKindTags::Force),
                                              std::string(ElementKindTags::Moment),
                                              std::string(ElementKindTags::Distributed)};
  return kinds;
}

InputValue ToInputValue(const numeric::Quantity& position, const numeric::Quantity& value,
                        const std::optional<numeric::Quantity>& angle) {
  InputValue entry;
  entry.Id = util::GuidText::NewShortId();
  entry.Kind = std::string(ElementKindTags::Force);
  entry.Position = position;
  entry.Value = value;
  entry.PositionUnit = position.Unit();
  entry.Angle = angle;
  return entry;
}

InputValue ToInputValueWithDefault(const numeric::Quantity& position, const numeric::Quantity& value) {
  InputValue entry;
  entry.Id = util::GuidText::NewShortId();
  entry.Kind = std::string(ElementKindTags::Moment);
  entry.Position = position;
  entry.Value = value;
  entry.PositionUnit = position.Unit();
  return entry;
}

RangeInputValue ToRangeInputValue(const numeric::Quantity& startPosition, const numeric::Quantity& startValue,
                                  const numeric::Quantity& endPosition, const numeric::Quantity& endValue) {
  RangeInputValue entry;
  entry.Id = util::GuidText::NewShortId();
  entry.Kind = std::string(ElementKindTags::Distributed);
  // Only the start's unit is recorded: with a start in metres and an end in millimetres this holds
  // metres, while EndPosition keeps millimetres.
  entry.PositionUnit = startPosition.Unit();
  entry.StartPosition = startPosition;
  entry.StartValue = startValue;
  entry.EndPosition = endPosition;
  entry.EndValue = endValue;
  return entry;
}

BoundInputValue ToBoundInputValue(const numeric::Quantity& position, std::string_view kind,
                                  const std::optional<numeric::Quantity>& springStiffness) {
  BoundInputValue entry;
  entry.Id = util::GuidText::NewShortId();
  // The view does not own its text, so the entry takes a copy and can outlive the caller's buffer.
  entry.Kind = std::string(kind);
  entry.Position = position;
  entry.PositionUnit = position.Unit();
  entry.SpringStiffness = springStiffness;
  return entry;
}

}  // namespace engine::records
