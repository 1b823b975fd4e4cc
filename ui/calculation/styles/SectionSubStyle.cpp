/*
 * Fills a sub-style's text and content. Which part of the text holds the marked points tells their
 * source: the caller's array goes second, a single value wrapped in an array goes first.
 */
#include "ui/calculation/styles/SectionSubStyle.h"

#include <utility>

#include "ui/results/curves/DiagramCurve.h"

namespace ui::calculation {

const TextSegments& TextValue::DefaultPart() {
  // Parts compare by pointer, so this must stay one object: with a new empty array per call, two
  // texts sharing the same segments would compare unequal.
  static const TextSegments part = std::make_shared<const std::vector<TextSegment>>();
  return part;
}

SectionSubStyle::SectionSubStyle() : ContentStyle(std::make_shared<const results::CurveOptions>()) {}

void SectionSubStyle::SetText(const std::optional<TextSegment>& value, const TextSegments& segments) {
  if (segments && !segments->empty()) {
    Text = TextValue{TextValue::DefaultPart(), segments};
  } else if (!value) {
    // Both parts stay null here, so IsEmpty() is true; a text holding the default part is not
    // empty.
    Text = TextValue{};
  } else {
    SetTextFromValue(*value);
  }
}

void SectionSubStyle::SetTextFromValue(const TextSegment& value) {
  // Each call allocates its own array, so two texts made from the same value are not equal.
  Text = TextValue{std::make_shared<const std::vector<TextSegment>>(1, value), TextValue::DefaultPart()};
}

void ValueSlot::Set(SectionSubStyle& subStyle, ValueSlot value) {
  subStyle.ContentStyle = std::move(value.ContentStyle);
  subStyle.Content = std::move(value.Content);
}

}  // namespace ui::calculation
