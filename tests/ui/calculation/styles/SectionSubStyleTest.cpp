// Tests of the section sub-style: what a new one holds under a light and a dark theme, the text
// rule over every combination of segment array and value, the content replaced with its style,
// and the small value records' equality.
#include "ui/calculation/styles/SectionSubStyle.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "geometry/drawing/LabelLayout.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/calculation/styles/ValueRecords.h"
#include "ui/results/curves/DiagramCurve.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {
namespace {

using numeric::BoundedDouble;

// The position comes first and the value second, both as plain doubles, so Marked(3.0, 45.0) is
// the value 45 at position 3.
TextSegment Marked(double position, double value) {
  return {BoundedDouble::FromDouble(position), BoundedDouble::FromDouble(value)};
}

// Each call allocates its own array, so two calls with the same segments give different pointers.
// A test that checks identity has to keep the returned pointer and reuse it.
TextSegments Segments(std::vector<TextSegment> segments) {
  return std::make_shared<const std::vector<TextSegment>>(std::move(segments));
}

// The Bool parameter runs each test of this suite twice. The test bodies install no theme
// themselves, so the base fixture has to have one current before the first sub-style is built.
class SubStyleThemes : public scenetest::LightAndDarkTest {};
INSTANTIATE_TEST_SUITE_P(LightAndDark, SubStyleThemes, ::testing::Bool(), scenetest::StyleName);

// Two instances are built because one alone could not show whether the content style is shared.
TEST_P(SubStyleThemes, ANewSubStyleHasAnEmptyTextAndContentAndFreshStyles) {
  const SectionSubStyle a;
  const SectionSubStyle b;
  EXPECT_TRUE(a.Text.IsEmpty());
  EXPECT_EQ(a.Content, LabelContent{});
  EXPECT_TRUE(a.Content.Text.IsEmpty());
  EXPECT_EQ(a.Content.Curve, nullptr);

  // Each sub-style its own empty content style.
  ASSERT_NE(a.ContentStyle, nullptr);
  EXPECT_NE(a.ContentStyle, b.ContentStyle);
  EXPECT_FALSE(a.ContentStyle->Inverted);
  EXPECT_FALSE(a.ContentStyle->OutlineScale.has_value());

  // The result style part: the theme's empty label part, the three arrow flags and the marks set.
  const auto theme = symbols::AppTheme::Current();
  // Expected values are read from the current theme instead of being written out, so the same
  // lines hold for both parameter runs.
  EXPECT_EQ(a.PartStyle.Label.TextColor, theme->DefaultStyleForeground());
  EXPECT_EQ(a.PartStyle.Label.Font, theme->Font12());
  EXPECT_EQ(a.PartStyle.Label.Background, nullptr);
  EXPECT_TRUE(a.PartStyle.ArrowsForPositive);
  EXPECT_TRUE(a.PartStyle.ArrowsForNegative);
  EXPECT_TRUE(a.PartStyle.ArrowHeads);
  EXPECT_TRUE(a.PartStyle.ShowMarks);
  EXPECT_FALSE(a.PartStyle.DrawArrows);
  // Comparing the whole part with a fresh ResultStyle ties the sub-style to that type's own
  // defaults, beyond the members checked one by one above.
  EXPECT_EQ(a.PartStyle, results::ResultStyle());
}

// This is a plain TEST without a ThemeScope, so it also depends on no earlier test in the same
// process leaving a theme installed.
TEST(SectionSubStyle, NeedsAnInstalledTheme) { EXPECT_THROW(SectionSubStyle(), services::NullReferenceError); }

// The segments win when there is at least one; else the value; else the text is cleared. Each
// case starts from a text that is already set, so that clearing shows.
TEST(SectionSubStyle, SetTextTakesTheSegmentsThenTheValueElseClears) {
  // Declared before any sub-style, because the constructor throws while no theme is installed.
  const scenetest::ThemeScope theme(false);
  const TextSegments two = Segments({Marked(1.5, 30.0), Marked(3.0, 45.0)});
  // A pointer to an array without elements, which is a different input from the null pointer in
  // the last two cases; both must fall through to the value.
  const TextSegments empty = Segments({});
  const std::optional<TextSegment> value = Marked(3.0, 45.0);
  enum class Expect { Segments, Value, Empty };
  struct Case {
    const char* name;
    TextSegments segments;
    std::optional<TextSegment> value;
    Expect expect;
  };
  // Three states of the array (filled, empty, null) times value or no value give the six cases.
  const Case cases[] = {
      {"segments, value", two, value, Expect::Segments},
      {"segments, no value", two, std::nullopt, Expect::Segments},
      {"empty array, value", empty, value, Expect::Value},
      {"empty array, no value", empty, std::nullopt, Expect::Empty},
      {"no array, value", nullptr, value, Expect::Value},
      {"no array, no value", nullptr, std::nullopt, Expect::Empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionSubStyle sub;
    sub.SetTextFromValue(Marked(9.0, 9.0));
    // The value is the first argument although the segments take precedence over it.
    sub.SetText(c.value, c.segments);
    switch (c.expect) {
      case Expect::Segments:
        // Pointers are compared here: the segments go to Second, and First must be the shared
        // default part, so nothing of the earlier 9.0 text remains.
        EXPECT_EQ(sub.Text.First, TextValue::DefaultPart());
        EXPECT_EQ(sub.Text.Second, two) << "the caller's array itself, not a copy";
        break;
      case Expect::Value:
        ASSERT_NE(sub.Text.First, nullptr);
        // The value is wrapped in a one-element array the test has no pointer to, so the contents
        // are compared, here the single segment (3.0, 45.0).
        EXPECT_EQ(*sub.Text.First, std::vector<TextSegment>{*value});
        EXPECT_EQ(sub.Text.Second, TextValue::DefaultPart());
        break;
      case Expect::Empty:
        EXPECT_TRUE(sub.Text.IsEmpty());
        break;
    }
  }
  // The default part is one shared empty array.
  ASSERT_NE(TextValue::DefaultPart(), nullptr);
  EXPECT_TRUE(TextValue::DefaultPart()->empty());
}

TEST(SectionSubStyle, ValueSlotReplacesContentAndContentStyleTogether) {
  const scenetest::ThemeScope theme(false);
  SectionSubStyle sub;
  sub.SetTextFromValue(Marked(3.0, 45.0));
  const TextValue text = sub.Text;

  auto options = std::make_shared<results::CurveOptions>();
  options->Inverted = true;
  auto curve = std::make_shared<const results::DiagramCurve>();
  LabelContent content;
  // Position 6.0 and value -30.0 differ from the sub-style's own 3.0 and 45.0, so a mix-up of the
  // two texts would show.
  content.Text = TextValue{Segments({Marked(6.0, -30.0)}), nullptr};
  content.Curve = curve;
  content.Value = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 6.0);

  ValueSlot::Set(sub, ValueSlot{options, content});
  EXPECT_EQ(sub.ContentStyle, options);
  EXPECT_EQ(sub.Content, content);
  EXPECT_EQ(sub.Content.Curve, curve);
  EXPECT_EQ(sub.Text, text) << "the sub-style's own text is not the content's";

  // An empty slot empties both.
  ValueSlot::Set(sub, ValueSlot{});
  // Null, unlike in a new sub-style, which holds an empty style object. Code that reads the
  // content style after an empty slot was set has to allow for this.
  EXPECT_EQ(sub.ContentStyle, nullptr);
  EXPECT_EQ(sub.Content, LabelContent{});
}

TEST(ValueRecords, CopiesCompareEqualAndAnyChangedMemberBreaksIt) {
  const auto label = std::make_shared<const geometry::LabelLayout>("L");
  const PointSpanWithRef span{{1.0, 2.0}, geometry::Vector2D{3.0, 4.0}, std::nullopt, label};
  PointSpanWithRef copy = span;
  EXPECT_EQ(copy, span);
  // Second starts out empty; giving it the same coordinates the neighbouring member already holds
  // still breaks equality, so the place of a value counts too.
  copy.Second = geometry::Vector2D{3.0, 4.0};
  EXPECT_NE(copy, span);
  copy = span;
  copy.Label = std::make_shared<const geometry::LabelLayout>("L");
  EXPECT_NE(copy, span) << "labels compare by identity";

  const PointSpan plain{{1.0, 2.0}, std::nullopt, geometry::Vector2D{5.0, 6.0}};
  PointSpan other = plain;
  EXPECT_EQ(other, plain);
  other.Point.Y = 2.5;
  EXPECT_NE(other, plain);

  const TextSegments part = Segments({Marked(1.0, 1.0)});
  const ThreePartRecord record{{part, nullptr, part}, TextValue{part, nullptr}, {nullptr, part}};
  ThreePartRecord changed = record;
  EXPECT_EQ(changed, record);
  // Third starts as a null pointer and part; filling the null one shows that the comparison
  // reaches inside the nested pair.
  changed.Third.first = part;
  EXPECT_NE(changed, record);
  EXPECT_EQ(ThreePartRecord{}, ThreePartRecord{});
}

}  // namespace
}  // namespace ui::calculation
