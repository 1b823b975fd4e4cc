/*
 * Tests the filtering, sorting and strip drawing behind the section list. Tests on the shipped
 * catalogue go from a family and optional search text to a list of sections, then check its names,
 * order and property values. The remaining tests build small section tables or bare key lists, so
 * that absent values, ties and NaN can be placed exactly. The sort tests cover both directions,
 * because descending order is not simply ascending order reversed. The last test compares recorded
 * drawing elements with and without a computed ratio.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/codes/catalogue/PropertySet.h"
#include "tests/ui/screens/catalogue/CatalogueTestSupport.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "ui/results/curves/UtilizationColor.h"
#include "ui/screens/catalogue/SectionBrowserSettings.h"
#include "ui/screens/catalogue/SectionQueries.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"

namespace ui::screens {
namespace {

using engine::codes::ShapeKinds;
using engine::project::SectionCatalog;

// Property codes for PropertyKey, SetSortKey and Sort. The keys come back in SI base units, here
// m2 and m4, whatever unit the tables print.
constexpr std::int32_t kArea = 14;
constexpr std::int32_t kSecondMomentX = 41;

// The shipped catalogue, loaded once, with its families published.
class ShippedCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cataloguetest::UseShippedCatalogue(); }
};

using cataloguetest::SectionsOf;

// A section without a name still takes a place, as "-", so two lists compare equal only if they
// have the same length and order.
std::vector<std::string> NamesOf(const std::vector<SectionItem>& sections) {
  std::vector<std::string> names;
  for (const auto& section : sections) names.push_back(section->Name().value_or("-"));
  return names;
}

// Gives the index of the first section with that name; an absent name matches nothing. If none
// matches, the test is marked failed but goes on, and the result is the list's size, one past the
// last valid index.
std::size_t PositionOf(const std::vector<SectionItem>& sections, std::string_view name) {
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i]->Name() == name) return i;
  }
  ADD_FAILURE() << name << " is not listed";
  return sections.size();
}

TEST_F(ShippedCatalogue, TheFamiliesAndTheDefaultCataloguesComeFromTheSectionCatalogue) {
  const auto families = ShapeFamilyCatalog::Current();
  ASSERT_NE(families, nullptr);
  EXPECT_EQ(families->Families.front(), ShapeKinds::IBeam);
  // The shipped tables hold European and US sections.
  auto catalogues = families->DefaultCatalogues;
  // Sorted in a copy, so the check does not depend on the order in which the catalogues were
  // published.
  std::sort(catalogues.begin(), catalogues.end());
  EXPECT_EQ(catalogues, (std::vector<std::string>{"EU", "US"}));
  // An empty selection means the defaults; a selection that holds a catalogue is used as it is.
  EXPECT_EQ(EnabledCatalogues::Get(), families->DefaultCatalogues);
  EXPECT_EQ(EnabledCatalogues::Get({"US"}), std::vector<std::string>{"US"});
}

TEST_F(ShippedCatalogue, TheSearchTextFiltersWhateverItsCase) {
  const auto all = SectionQueries::ItemsOf(ShapeKinds::IBeam, std::nullopt);
  EXPECT_GT(all.size(), 100u);
  // Empty search text filters nothing: it gives the same names in the same order as no text at
  // all.
  EXPECT_EQ(NamesOf(SectionQueries::ItemsOf(ShapeKinds::IBeam, std::string())), NamesOf(all));

  const auto upper = SectionQueries::ItemsOf(ShapeKinds::IBeam, std::string("IPE 200"));
  EXPECT_EQ(NamesOf(SectionQueries::ItemsOf(ShapeKinds::IBeam, std::string("ipe 200"))), NamesOf(upper));
  ASSERT_FALSE(upper.empty());
  EXPECT_LT(upper.size(), all.size());
  EXPECT_NE(PositionOf(upper, "IPE 200"), upper.size());

  // A catalogue that is not shipped lists nothing.
  EXPECT_TRUE(SectionQueries::ItemsOf(ShapeKinds::IBeam, std::nullopt, {"XX"}).empty());
}

TEST_F(ShippedCatalogue, PropertyOrderAgreesWithThePublishedTables) {
  // Published section tables of the European rolled I-sections: A [cm2] and Iy [cm4].
  const struct {
    const char* name;
    double areaCm2;
    double secondMomentCm4;
  } published[] = {{"IPE 200", 28.48, 1943.0}, {"HEA 200", 53.83, 3692.0}, {"HEB 200", 78.08, 5696.0}};
  const auto all = SectionQueries::ItemsOf(ShapeKinds::IBeam, std::nullopt);
  for (const auto& row : published) {
    const auto& section = *all[PositionOf(all, row.name)];
    // Converted to base units: 28.48 cm2 is 0.002848 m2, and 1943 cm4 is 1.943e-5 m4. The
    // tolerances amount to 0.0001 cm2 and 0.001 cm4, well below the last published digit.
    EXPECT_NEAR(*SectionQueries::PropertyKey(section, kArea), row.areaCm2 * 1e-4, 1e-8) << row.name;
    EXPECT_NEAR(*SectionQueries::PropertyKey(section, kSecondMomentX), row.secondMomentCm4 * 1e-8, 1e-11) << row.name;
  }
  // Area and second moment both rank the three sections IPE, HEA, HEB, so the same position checks
  // serve both codes.
  for (const auto code : {kArea, kSecondMomentX}) {
    SectionBrowserSettings settings;
    settings.SetSortKey(code);
    auto sorted = SectionQueries::FilterAndSort(settings, ShapeKinds::IBeam, true);
    ASSERT_EQ(sorted.size(), all.size());
    EXPECT_LT(PositionOf(sorted, "IPE 200"), PositionOf(sorted, "HEA 200")) << code;
    EXPECT_LT(PositionOf(sorted, "HEA 200"), PositionOf(sorted, "HEB 200")) << code;
    // Checking neighbours proves the whole order; equal values are allowed, since different
    // sections may share one.
    for (std::size_t i = 1; i < sorted.size(); ++i) {
      ASSERT_LE(*SectionQueries::PropertyKey(*sorted[i - 1], code), *SectionQueries::PropertyKey(*sorted[i], code));
    }
    settings.SetDescending(true);
    sorted = SectionQueries::FilterAndSort(settings, ShapeKinds::IBeam, true);
    EXPECT_GT(PositionOf(sorted, "IPE 200"), PositionOf(sorted, "HEA 200")) << code;
  }
}

// Metric designations under code 3, US ones under code 6; D has neither and E has no area.
constexpr std::string_view kDesignations =
    "Kind,Name,SecondName,Regions,Area [cm2]\n"
    "IBeam,W8X10,W200X15,US,19.1\n"
    "IBeam,W6X9,W150X13.5,US,17.3\n"
    "IBeam,,,US,\n"
    "IBeam,W4X13,,US,24.7\n"
    "IBeam,,W310X21,US,27.2\n";

TEST(SectionQueries, DesignationOrderFollowsTheUsersUnitSystem) {
  const auto sections = SectionsOf(kDesignations);
  ASSERT_EQ(sections.size(), 5u);
  const auto keysOf = [](const std::vector<SectionItem>& list, bool metric) {
    std::vector<std::string> keys;
    // The key is the designation of the user's system, or the other one if that is missing: W4X13
    // has no SecondName, so it keeps that key in metric too. Keys compare as text, which puts
    // W310X21 before W4X13.
    for (const auto& s : list) keys.push_back(SectionQueries::DesignationKey(*s, metric).value_or("(none)"));
    return keys;
  };
  const struct {
    bool metric;
    bool descending;
    std::vector<std::string> expected;
  } cases[] = {
      {true, false, {"(none)", "W150X13.5", "W200X15", "W310X21", "W4X13"}},
      {true, true, {"W4X13", "W310X21", "W200X15", "W150X13.5", "(none)"}},
      {false, false, {"(none)", "W310X21", "W4X13", "W6X9", "W8X10"}},
      {false, true, {"W8X10", "W6X9", "W4X13", "W310X21", "(none)"}},
  };
  for (const auto& c : cases) {
    auto sorted = sections;
    // Passing no property code selects designation order. Sort works in place, so each case starts
    // from a fresh copy.
    SectionQueries::Sort(sorted, std::nullopt, c.metric, c.descending);
    EXPECT_EQ(keysOf(sorted, c.metric), c.expected) << "metric " << c.metric << ", descending " << c.descending;
  }
}

TEST(SectionQueries, AbsentAndNotANumberKeysGoToTheEndsAndTiesKeepTheirOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  //                                               0     1             2     3     4    5             6
  const std::vector<std::optional<double>> keys = {20.0, std::nullopt, 10.0, 20.0, nan, std::nullopt, 20.0};
  // Ascending: absent (1, 5), then 10 (2), the three 20s (0, 3, 6) and NaN (4). Descending puts
  // absent and NaN together at the end in their given order (1, 4, 5), and the 20s still read 0,
  // 3, 6.
  EXPECT_EQ(SectionQueries::OrderOfKeys(keys, false), (std::vector<std::size_t>{1, 5, 2, 0, 3, 6, 4}));
  EXPECT_EQ(SectionQueries::OrderOfKeys(keys, true), (std::vector<std::size_t>{0, 3, 6, 2, 1, 4, 5}));

  // The same through sections: one without the property keeps to the start.
  auto sections = SectionsOf(
      "Kind,Name,Regions,Area [cm2]\n"
      "IBeam,A,US,20\n"
      "IBeam,B,US,\n"
      "IBeam,C,US,10\n"
      "IBeam,D,US,20\n");
  SectionQueries::Sort(sections, kArea, true, false);
  EXPECT_EQ(NamesOf(sections), (std::vector<std::string>{"B", "C", "A", "D"}));
}

TEST(SectionQueries, TenThousandNearlyEqualKeysSortWithoutFault) {
  // Keys a few ulps apart, with many repeats, some absent and some not a number: a comparison
  // that treated near values as equal would break the sort's ordering rules here.
  std::mt19937 random(1234);
  // At most 41 distinct values for 10000 keys, so long runs of ties are certain.
  std::uniform_int_distribution<int> step(0, 40);
  std::vector<std::optional<double>> keys;
  for (int i = 0; i < 10000; ++i) {
    double value = 100.0;
    // Each step moves to the next representable double, about 1.4e-14 near 100, so even 40 steps
    // stay within 6e-13.
    for (int n = step(random); n > 0; --n) value = std::nextafter(value, 200.0);
    // Tested before 89, so an index divisible by both, such as 0 or 8633, is absent and not NaN.
    if (i % 97 == 0) {
      keys.emplace_back(std::nullopt);
    } else if (i % 89 == 0) {
      keys.emplace_back(std::numeric_limits<double>::quiet_NaN());
    } else {
      keys.emplace_back(value);
    }
  }
  for (const bool descending : {false, true}) {
    const auto order = SectionQueries::OrderOfKeys(keys, descending);
    ASSERT_EQ(order.size(), keys.size());
    // Rank: ascending absent, numbers, NaN; descending numbers, then NaN and absent together.
    const auto rank = [&](const std::optional<double>& key) {
      if (!key) return descending ? 2 : 0;
      if (std::isnan(*key)) return 2;
      return 1;
    };
    for (std::size_t i = 1; i < order.size(); ++i) {
      const auto& a = keys[order[i - 1]];
      const auto& b = keys[order[i]];
      ASSERT_LE(rank(a), rank(b)) << i;
      if (rank(a) != rank(b)) continue;
      // The rank test comes first because an absent key must not be dereferenced and NaN differs
      // even from itself. Numbers are compared exactly: a single step apart already fixes their
      // order.
      if (rank(a) == 1 && *a != *b) {
        ASSERT_EQ(descending, *a > *b) << i;
      } else {
        ASSERT_LT(order[i - 1], order[i]) << i;  // ties keep their given order
      }
    }
  }
}

TEST(SectionQueries, TheStripIsDrawnOnlyForAComputedRatio) {
  EXPECT_EQ(SectionQueries::MarkerWidth(), 8.0);
  EXPECT_EQ(SectionQueries::UtilisationColour(std::nullopt), std::nullopt);
  // 0.6 is the scale's middle stop.
  EXPECT_EQ(SectionQueries::UtilisationColour(0.6), results::UtilizationColor::MidStop);

  // A new recorder for each call, so an empty string means that this call drew nothing.
  const auto draw = [](const SectionUtilisation& utilisation) {
    geometry::DrawingRecorder recorder(100, 44);
    SectionQueries::DrawUtilisationMarker(recorder, 44, utilisation);
    std::string elements;
    for (const auto& element : recorder.Elements()) elements += element;
    return elements;
  };
  EXPECT_EQ(draw({}), "");
  EXPECT_EQ(draw({true, std::nullopt}), "");
  // A ratio alone is not enough: the strip needs both the computed flag and a value.
  EXPECT_EQ(draw({false, 0.6}), "");
  // The 7-point strip from 1 point below the top to the bottom.
  const auto strip = draw({true, 0.6});
  EXPECT_NE(strip.find("M0,1 L7,1 L7,44 L0,44 Z"), std::string::npos) << strip;
}

}  // namespace
}  // namespace ui::screens
