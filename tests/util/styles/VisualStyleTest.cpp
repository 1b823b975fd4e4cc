// Tests of VisualStyle building and of the TextOption record.
#include "util/styles/VisualStyle.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/TextLabel.h"
#include "util/styles/TextOption.h"

namespace util {
namespace {

using geometry::ColorRgba;

// Sets all six fields, so a merge that drops or replaces one of them shows up in a comparison.
VisualStyle Full() {
  VisualStyle style;
  style.FillColor = ColorRgba::Red;
  style.TextColor = ColorRgba::Black;
  style.ExtraColor = ColorRgba::Blue;
  style.Font = geometry::FontSpec("Sans", 12);
  style.Pen = geometry::Pen::Create(ColorRgba::Gray);
  style.CornerRadius = 4.0;
  return style;
}

// The first style wins wherever it has a field set, and the second fills the gaps. An absent style
// and an empty one behave alike, on either side.
TEST(VisualStyle, CreateLaysTheSetFieldsOfTheFirstOverTheSecond) {
  const VisualStyle full = Full();
  EXPECT_TRUE(VisualStyle::Create(std::nullopt, std::nullopt).IsEmpty());
  EXPECT_EQ(full, VisualStyle::Create(std::nullopt, full));
  EXPECT_EQ(full, VisualStyle::Create(VisualStyle{}, full));
  VisualStyle top;
  top.FillColor = ColorRgba::White;
  // A radius of 0.0 counts as set, so it replaces the 4.0 below it. A test for non-zero instead of
  // presence would lose it.
  top.CornerRadius = 0.0;
  const VisualStyle merged = VisualStyle::Merge(top, full);
  EXPECT_EQ(ColorRgba::White, merged.FillColor);
  EXPECT_EQ(0.0, merged.CornerRadius);
  EXPECT_EQ(full.Font, merged.Font);
  EXPECT_EQ(full.Pen, merged.Pen);
  EXPECT_EQ(top, VisualStyle::Create(top, std::nullopt));
}

TEST(VisualStyle, FromColorSetsOnlyTheThreeColours) {
  // The pair holds the text colour first and the fill second; the separate argument is the extra
  // colour. The empty second half therefore leaves the fill unset.
  const VisualStyle style = VisualStyle::FromColor({ColorRgba::Black, std::nullopt}, ColorRgba::Green);
  EXPECT_FALSE(style.FillColor);
  EXPECT_EQ(ColorRgba::Black, style.TextColor);
  EXPECT_EQ(ColorRgba::Green, style.ExtraColor);
  EXPECT_FALSE(style.Font || style.Pen || style.CornerRadius);
}

TEST(VisualStyle, BlendCompositesThePairsFillOverTheBackdrop) {
  // The components are alpha, red, green, blue, so this is an opaque colour.
  const ColorRgba backdrop{255, 10, 20, 30};
  struct Case {
    const char* source;
    std::optional<ColorRgba> second;
    std::optional<ColorRgba> backdrop;
    std::optional<ColorRgba> fill;
  } const cases[] = {
      {"no second colour over a backdrop gives the backdrop", std::nullopt, backdrop, backdrop},
      {"an opaque second colour stays", ColorRgba::Red, backdrop, ColorRgba::Red},
      // 128/255 coverage of (200, 100, 0) over (10, 20, 30): 200 x 128/255 + 10 x 127/255 = 105.4...
      {"half coverage lies between, truncated", ColorRgba(128, 200, 100, 0), backdrop, ColorRgba(255, 105, 60, 14)},
      {"no backdrop copies the second colour", ColorRgba(128, 200, 100, 0), std::nullopt, ColorRgba(128, 200, 100, 0)},
      {"no backdrop and no second colour keep the base fill", std::nullopt, std::nullopt, ColorRgba::Red},
  };
  // The base fill is red, so the first case also shows that a backdrop alone replaces the base
  // fill. Only with neither colour present does the red stay.
  const VisualStyle base = Full();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const VisualStyle blended = VisualStyle::Blend(base, {ColorRgba::White, c.second}, c.backdrop);
    EXPECT_EQ(c.fill, blended.FillColor);
    // The first colour of the pair becomes the text colour in every case; the backdrop has no part
    // in it.
    EXPECT_EQ(ColorRgba::White, blended.TextColor);
    EXPECT_EQ(base.ExtraColor, blended.ExtraColor);
    EXPECT_EQ(base.Pen, blended.Pen);
    EXPECT_EQ(base.CornerRadius, blended.CornerRadius);
  }
}

TEST(VisualStyle, ApplyToLaysItsSetFieldsOverALabelStyle) {
  // The insets, alignment and corner get values that are not zero, so a style that reset them
  // instead of keeping them would be noticed.
  geometry::TextLabelStyle label;
  label.Background = geometry::SolidBrush::Create(ColorRgba::Green);
  label.TextColor = ColorRgba::Green;
  label.Font = geometry::FontSpec("Mono", 9);
  label.InsetX = 8;
  label.CornerRadius = 1;
  label.HorizontalAlign = 1;

  // Nothing set: the label style as it was, its brush the same object.
  const geometry::TextLabelStyle same = VisualStyle{}.ApplyTo(label);
  EXPECT_EQ(label.Background, same.Background);
  EXPECT_EQ(ColorRgba::Green, same.TextColor);
  EXPECT_EQ(label.Font, same.Font);
  EXPECT_EQ(1.0, same.CornerRadius);

  // Everything set: a new brush of the fill, the text colour, the pen as border, font and corner;
  // the insets and alignments stay.
  const VisualStyle full = Full();
  const geometry::TextLabelStyle styled = full.ApplyTo(label);
  // This must stop the test on null, because the brush is dereferenced two lines further on.
  ASSERT_NE(nullptr, styled.Background);
  EXPECT_NE(label.Background, styled.Background);
  // The brush hands out its colour as std::any, and any_cast throws unless the stored type is
  // exactly ColorRgba.
  EXPECT_EQ(ColorRgba::Red, std::any_cast<ColorRgba>(styled.Background->ColorValue()));
  EXPECT_EQ(ColorRgba::Black, styled.TextColor);
  EXPECT_EQ(full.Pen, styled.Border);
  EXPECT_EQ(geometry::FontSpec("Sans", 12), styled.Font);
  EXPECT_EQ(4.0, styled.CornerRadius);
  EXPECT_EQ(8.0, styled.InsetX);
  EXPECT_EQ(1, styled.HorizontalAlign);
}

TEST(TextOption, SuppliesDefaultsAndComparesByValue) {
  const TextOption empty;
  // With neither text nor count set, Get supplies the default text and 3.
  EXPECT_EQ(std::make_pair(std::string(TextOption::kDefaultText), 3), empty.Get());
  ASSERT_TRUE(empty.Item1);
  EXPECT_TRUE(empty.Item1->empty());
  // The maps are held by pointer and both are empty, so the inequality compares addresses, not
  // contents.
  EXPECT_NE(TextOption{}.Item1, TextOption{}.Item1);  // a new map per record

  // Unit preferences made over the settings' map share it.
  UserSettings settings;
  // The preferences write through the pointer they were given, so the unit set below appears as
  // one entry in the settings' own map.
  numeric::UnitPreferences preferences = numeric::UnitPreferences::FromMap(settings.Item1);
  preferences.SetUnit("Length", numeric::UnitKey());
  EXPECT_EQ(1u, settings.Item1->size());

  TextOption option;
  option.Text = "Label";
  option.Count = 5;
  // 2 to the 40th does not fit in 32 bits, so the printed 1099511627776 below shows that the field
  // keeps its full width.
  option.Item6 = 1LL << 40;
  EXPECT_EQ(std::make_pair(std::string("Label"), 5), option.Get());
  const TextOption clone = option.Clone();
  EXPECT_EQ(option, clone);
  EXPECT_EQ(option.GetHashCode(), clone.GetHashCode());
  TextOption other = option;
  other.Count = 6;
  EXPECT_NE(option, other);
  // The option and its clone are equal and hash alike, so they take one place; the record with
  // count 6 takes the second.
  EXPECT_EQ(2u, (std::unordered_set<TextOption>{option, clone, other}.size()));
  // Unset items print as nothing after the equals sign, the map prints as its number of entries,
  // and Get prints the pair it would return.
  EXPECT_EQ(
      "TextOption { Item1 = {0 entries}, Item2 = , Item3 = , Count = 5, Text = Label, Item6 = 1099511627776, "
      "Get = (Label, 5) }",
      option.ToString());
}

}  // namespace
}  // namespace util
