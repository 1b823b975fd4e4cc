// The facade's members with logic of their own: the member summary of a custom shape, the
// hand-entered second moment and area, placements and their references, the shape choice and the
// unit context of a page's settings.
//
// Hand calculation for the summaries: a solid rectangle b = 0.1 m wide and h = 0.3 m high has
// A = bh = 0.03 m², Ix = bh³/12 = 2.25e-4 m⁴ and Iy = hb³/12 = 2.5e-5 m⁴; turned by θ its second
// moment about the horizontal axis is Ix cos²θ + Iy sin²θ (the product of inertia of the
// principal axes is zero).
#include "ui/screens/services/DesignServices.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/editing/DesignEditing.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/ShapeModel.h"
#include "geometry/outlines/OutlineMeasures.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/Rotation.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/screens/services/ServicesTestData.h"
#include "ui/screens/services/InputState.h"

namespace ui::screens {
namespace {

using engine::records::MemberSummary;
using engine::records::SectionChoice;
using numeric::Quantity;
using numeric::QuantityKindTags;
using numeric::UnitDefinitions;
using servicestest::RecordingSource;

constexpr double kIx = 2.25e-4;  // m⁴
constexpr double kIy = 2.5e-5;   // m⁴

// The 0.1 m x 0.3 m rectangle as a stored shape model named "shape-1" at revision "rev-1".
std::shared_ptr<engine::records::ShapeModel> StoredRectangle() {
  auto shape = engine::checks::ShapeModels::Create(*servicestest::RectangleItem());
  // The id and the text are what a placement later carries as Reference2 and Reference3, so the
  // expected placements in the tests below repeat these two literals. Change them together.
  shape->SetId("shape-1");
  shape->SetText1("rev-1");
  return shape;
}

numeric::UnitPreferences InchPreferences() {
  numeric::UnitPreferences inches;
  inches.SetUnit(QuantityKindTags::SecondMoment, UnitDefinitions::QuarticInch().Key);
  inches.SetUnit(QuantityKindTags::Area, UnitDefinitions::SquareInch().Key);
  return inches;
}

// A summary picked from the catalogue: W18X50 upright.
std::shared_ptr<const MemberSummary> CatalogueSummary(double angle = 0) {
  // Both references name the same section, which makes PlacementReferencesEqual true for it. Kind,
  // reference and both values differ from what the stored rectangle gives, so leftovers of this
  // summary show up in a test that replaces it. The result is shared as const, so a test can keep
  // the pointer and compare identity later.
  MemberSummary summary;
  summary.ShapeKind = "IBeam";
  summary.SecondMoment = Quantity(UnitDefinitions::QuarticInch().Key, 800.0);
  summary.Area = Quantity(UnitDefinitions::SquareInch().Key, 14.7);
  SectionChoice section;
  section.Reference1 = "W18X50";
  section.Reference2 = "W18X50";
  section.RotationAngle = angle;
  summary.Section = section;
  return std::make_shared<const MemberSummary>(summary);
}

TEST(DesignServices, ACustomShapeSummaryReducesTheAngleAndNamesTheShapeInItsPlacement) {
  const auto shape = StoredRectangle();
  const auto live = engine::checks::ShapeModels::CreateForContext(*shape);
  const auto inches = InchPreferences();
  // Whole turns are added or taken away until the angle lies in the range: 725 - 720 = 5 and -725
  // + 1080 = 355. The input 360 gives 0, since the upper end is excluded.
  struct Case {
    std::int32_t angle;
    double stored;
  };
  // Reduced into [0, 360): -30 is the placement 330, not -30.
  const Case cases[] = {{360, 0}, {370, 10}, {725, 5}, {-30, 330}, {-370, 350}, {-725, 355}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // The properties are computed at the reduced angle, while the raw angle goes to
    // CreateMemberSummary below, so the reduction of the stored RotationAngle has to happen inside
    // that call.
    const auto properties =
        engine::codes::ShapeOutlines::ShapeProperties(*live, numeric::Rotation::NormalizeDegrees(c.angle));
    // Each case starts from a new source, so the count of one belongs to this call alone. The
    // catalogue summary it starts with has a Reference1 and the kind IBeam; the checks below show
    // that neither is carried over.
    RecordingSource target(CatalogueSummary());
    DesignServices::CreateMemberSummary(target, *shape, inches, c.angle, properties);
    ASSERT_EQ(1, target.Replacements);
    const auto summary = target.GetMemberSummary();
    ASSERT_TRUE(summary && summary->Section);

    // The engine's summary for the same arguments, with the placement naming the shape.
    MemberSummary expected = engine::project::DesignEditing::CreateMemberSummary(*shape, inches, c.angle, properties);
    // Only the two references are patched, so equality of the whole record also proves that the
    // facade changes nothing else in the engine's result.
    expected.Section->Reference2 = "shape-1";
    expected.Section->Reference3 = "rev-1";
    EXPECT_EQ(expected, *summary);

    // The second moment cannot tell -30 from 330, because the squares of sine and cosine are the
    // same for both. This check against a literal catches an unreduced angle even if the engine's
    // own summary held one too.
    EXPECT_EQ(c.stored, summary->Section->RotationAngle);
    EXPECT_FALSE(summary->Section->Reference1);
    EXPECT_EQ(summary->ShapeKind, std::string(engine::codes::ShapeKinds::Rectangle));
    // The comparison with the engine would not notice an error that both results share, so the
    // values are also checked against the hand calculation. At 330 degrees cos² is 0.75 and sin²
    // is 0.25, which gives 1.6875e-4 + 6.25e-6 = 1.75e-4 m⁴.
    const double theta = c.stored * std::numbers::pi / 180.0;
    const double cosine = std::cos(theta);
    const double sine = std::sin(theta);
    EXPECT_NEAR_REL(kIx * cosine * cosine + kIy * sine * sine, summary->SecondMoment.BaseValue(), 1e-9);
    EXPECT_NEAR_REL(0.03, summary->Area.BaseValue(), 1e-9);
    // SI values (kinds 3 and 1) shown in the preferred units.
    EXPECT_EQ(UnitDefinitions::QuarticMetre().Key, summary->SecondMoment.Unit());
    EXPECT_EQ(UnitDefinitions::QuarticInch().Key, summary->SecondMoment.EffectiveDisplayUnit());
    EXPECT_EQ(UnitDefinitions::SquareMetre().Key, summary->Area.Unit());
    EXPECT_EQ(UnitDefinitions::SquareInch().Key, summary->Area.EffectiveDisplayUnit());
    EXPECT_TRUE(DesignServices::PlacementReferencesDiffer(summary->Section));
    EXPECT_TRUE(InputState::HasValue(*summary));
  }
}

TEST(DesignServices, AHandEnteredValueReplacesTheSummarysOwnAndDropsItsSection) {
  using Setter = void (*)(DesignSource&, const Quantity&);
  // A pointer to the setter and one to the member it writes let the same checks run for both
  // quantities. The entry unit and the display unit differ, so losing or swapping either would
  // break the equality check on the entered quantity.
  struct Field {
    const char* name;
    Setter set;
    Quantity MemberSummary::*member;
    numeric::UnitDefinition unit;
    numeric::UnitDefinition display;
  };
  const Field fields[] = {
      {"second moment", &DesignServices::SetSummarySecondMoment, &MemberSummary::SecondMoment,
       UnitDefinitions::QuarticCentimetre(), UnitDefinitions::QuarticInch()},
      {"area", &DesignServices::SetSummaryArea, &MemberSummary::Area, UnitDefinitions::SquareCentimetre(),
       UnitDefinitions::SquareInch()},
  };
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    // Refused: not positive or not finite. The source keeps its summary and hears nothing.
    for (const double refused : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity()}) {
      SCOPED_TRACE(refused);
      const auto before = CatalogueSummary(90);
      RecordingSource target(before);
      field.set(target, Quantity(field.unit.Key, refused));
      EXPECT_EQ(0, target.Replacements);
      // This compares pointers, not contents: a refused value must leave the same summary object
      // in place, not an equal copy.
      EXPECT_EQ(before, target.GetMemberSummary());
    }

    // Accepted: stored as entered, with its unit and display unit; placement and kind dropped.
    const auto before = CatalogueSummary(90);
    RecordingSource target(before);
    const Quantity entered(field.unit.Key, field.display.Key, 1943.0);
    field.set(target, entered);
    ASSERT_EQ(1, target.Replacements);
    const auto after = target.GetMemberSummary();
    EXPECT_EQ(entered, (*after).*field.member);
    EXPECT_FALSE(after->Section);
    EXPECT_FALSE(after->ShapeKind);
    EXPECT_TRUE(DesignServices::IsSummaryWithoutPlacement(target));
    // Without a kind and a placement the summary counts as having no value, although both of its
    // quantities are set.
    EXPECT_FALSE(InputState::HasValue(*after));
    // The other value and the source's old summary stay as they were.
    MemberSummary untouched = *after;
    // Putting back the three members the setter may change must give the old summary again. If the
    // setter touched another member, such as the other quantity, this comparison fails.
    untouched.*field.member = (*before).*field.member;
    untouched.Section = before->Section;
    untouched.ShapeKind = before->ShapeKind;
    EXPECT_EQ(*before, untouched);
    EXPECT_EQ(std::optional<std::string>("W18X50"), before->Section->Reference1);
  }

  RecordingSource empty(nullptr);
  testsupport::ExpectFailure<services::NullReferenceError>(
      [&] { DesignServices::SetSummaryArea(empty, Quantity(UnitDefinitions::SquareMetre().Key, 1.0)); },
      "the design has no member summary");
  testsupport::ExpectFailure<services::NullReferenceError>(
      [&] { (void)DesignServices::IsSummaryWithoutPlacement(empty); }, "the design has no member summary");
  // A refused value is dropped before the summary is read.
  DesignServices::SetSummaryArea(empty, Quantity(UnitDefinitions::SquareMetre().Key, -1.0));
}

TEST(DesignServices, PlacementReferencesAndInputStateAsTruthTables) {
  const auto placement = [](std::optional<std::string> leading, std::optional<std::string> shape) {
    SectionChoice choice;
    choice.Reference1 = std::move(leading);
    choice.Reference2 = std::move(shape);
    return std::optional<SectionChoice>(choice);
  };
  // The two predicates are not opposites: both are false without a placement and without a
  // Reference2. A missing Reference1 beside a present Reference2 counts as different, so a caller
  // must not replace one predicate by the negation of the other.
  struct Case {
    const char* source;
    std::optional<SectionChoice> placement;
    bool equal;
    bool differ;
  };
  const Case cases[] = {
      {"no placement", std::nullopt, false, false},
      {"no shape reference", placement("W18X50", std::nullopt), false, false},
      {"catalogue: both references name the section", placement("W18X50", "W18X50"), true, false},
      {"custom shape: no leading reference", placement(std::nullopt, "shape-1"), false, true},
      {"two different references", placement("W18X50", "shape-1"), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.equal, DesignServices::PlacementReferencesEqual(c.placement));
    EXPECT_EQ(c.differ, DesignServices::PlacementReferencesDiffer(c.placement));
  }

  // HasValue is true when there is a kind, or when the placement has a Reference2. A placement
  // with only a Reference1 does not count by itself, as the fourth row shows.
  struct StateCase {
    const char* source;
    std::optional<SectionChoice> placement;
    std::optional<std::string> kind;
    bool hasValue;
  };
  const StateCase states[] = {
      {"values entered by hand", std::nullopt, std::nullopt, false},
      {"a kind without placement", std::nullopt, "IBeam", true},
      {"a placement naming a shape", placement(std::nullopt, "shape-1"), std::nullopt, true},
      {"a placement naming no shape, no kind", placement("W18X50", std::nullopt), std::nullopt, false},
      {"a placement naming no shape, with a kind", placement("W18X50", std::nullopt), "IBeam", true},
  };
  for (const StateCase& c : states) {
    SCOPED_TRACE(c.source);
    MemberSummary summary;
    summary.Section = c.placement;
    summary.ShapeKind = c.kind;
    EXPECT_EQ(c.hasValue, InputState::HasValue(summary));
  }
}

TEST(DesignServices, PlacementAngleRoundsHalvesToTheEvenDegree) {
  const auto at = [](double angle) {
    SectionChoice choice;
    choice.RotationAngle = angle;
    return std::optional<SectionChoice>(choice);
  };
  struct Case {
    std::optional<SectionChoice> placement;
    std::int32_t expected;
  };
  // Both halves are needed: rounding halves up would turn 88.5 into 89, and rounding them down
  // would turn 89.5 into 89. Without a placement the angle is 0.
  const Case cases[] = {{at(88.5), 88}, {at(89.5), 90}, {at(89.6), 90}, {at(89.4), 89}, {std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement ? c.placement->RotationAngle : -1.0);
    EXPECT_EQ(c.expected, DesignServices::PlacementAngle(c.placement));
  }
  // Converting NaN to an integer is undefined in C++, so the function must refuse it before the
  // conversion; the message contains the value.
  testsupport::ExpectFailure<std::out_of_range>(
      [&] { (void)DesignServices::PlacementAngle(at(std::numeric_limits<double>::quiet_NaN())); },
      "the placement angle nan is no whole degree");
}

TEST(DesignServices, OnlyAShapeModelChoiceBecomesThePlacementAndKeepsTheAngle) {
  const auto shape = StoredRectangle();

  // Not a shape model: nothing is read or stored.
  for (const std::any& choice :
       {std::any(), std::any(std::string("shape-1")), std::any(std::shared_ptr<engine::records::ShapeModel>()),
        std::any(std::shared_ptr<const engine::codes::PropertySet>())}) {
    // The source has no summary, which is an error once a real shape is chosen, so a plain result
    // here proves that the choice is examined first. The choices include a null pointer of the
    // right type: holding the type is not enough.
    auto target = std::make_shared<RecordingSource>(nullptr);
    const ShapeChoiceResult result = DesignServices::ApplyShapeChoice(target, choice);
    EXPECT_EQ(target, result.Source);
    EXPECT_TRUE(result.IsSource);
    EXPECT_FALSE(result.Shape);
    EXPECT_FALSE(result.Applied);
    EXPECT_EQ(0, target->Replacements);
  }
  // The null target is tolerated only because 7 is no shape; with a shape the same call throws, as
  // checked at the end of this test.
  const ShapeChoiceResult noTarget = DesignServices::ApplyShapeChoice(nullptr, std::any(7));
  EXPECT_FALSE(noTarget.IsSource || noTarget.Applied || noTarget.Source);

  // A shape model, mutable or not: the placement names it at the current angle (0 without one);
  // kind and values stay.
  struct Case {
    // std::any matches the exact type it holds, so a pointer to a const model is a different
    // content from a pointer to a mutable one and needs its own row.
    const char* source;
    std::shared_ptr<const MemberSummary> summary;
    std::any choice;
    double angle;
  };
  auto unplaced = std::make_shared<MemberSummary>(*CatalogueSummary());
  unplaced->Section.reset();
  const Case cases[] = {
      {"turned catalogue section", CatalogueSummary(90), std::any(shape), 90},
      {"no placement, constant model", unplaced,
       std::any(std::shared_ptr<const engine::records::ShapeModel>(shape)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto target = std::make_shared<RecordingSource>(c.summary);
    const ShapeChoiceResult result = DesignServices::ApplyShapeChoice(target, c.choice);
    EXPECT_TRUE(result.IsSource && result.Applied);
    EXPECT_EQ(shape, result.Shape);
    ASSERT_EQ(1, target->Replacements);
    SectionChoice placement;
    placement.Reference2 = "shape-1";
    placement.Reference3 = "rev-1";
    placement.RotationAngle = c.angle;
    // The expected record starts from the old summary and gets a whole new placement, so the old
    // Reference1 must be gone while the kind IBeam stays.
    MemberSummary expected = *c.summary;
    expected.Section = placement;
    EXPECT_EQ(expected, *target->GetMemberSummary());
  }

  testsupport::ExpectFailure<services::NullReferenceError>(
      [&] { (void)DesignServices::ApplyShapeChoice(nullptr, std::any(shape)); }, "a shape was chosen for no design");
  testsupport::ExpectFailure<services::NullReferenceError>(
      [&] { (void)DesignServices::ApplyShapeChoice(std::make_shared<RecordingSource>(nullptr), std::any(shape)); },
      "the design has no member summary");
}

TEST(DesignServices, AUnitContextWrapsTheSettingsTableWithTheirTextAndCode) {
  engine::records::DesignSettingsBlock settings;
  settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
  settings.Text = "0.###";
  UnitContext context = DesignServices::MakeUnitContext(settings);
  EXPECT_EQ(settings.Units, context.Preferences.Map());  // the same table, not a copy
  EXPECT_EQ(settings.Text, context.Text);
  EXPECT_EQ(0, context.Code);  // no count in the settings

  settings.Code = 5;
  EXPECT_EQ(5, DesignServices::MakeUnitContext(settings).Code);
  const auto code = DesignServices::MakeUnitCode(settings);
  EXPECT_EQ(settings.Text, code.Text);
  EXPECT_EQ(5, code.Code);

  // Settings without a table: preferences over a new empty one, so every kind is shown in SI.
  const UnitContext bare = DesignServices::MakeUnitContext(engine::records::DesignSettingsBlock{});
  // The context outlives the temporary settings block it was made from, so its table must not
  // depend on that block. The pointer is checked first because the next line dereferences it;
  // Length has no entry in the empty table and falls back to metres.
  ASSERT_TRUE(bare.Preferences.Map());
  EXPECT_TRUE(bare.Preferences.Map()->empty());
  EXPECT_EQ(UnitDefinitions::Metre().Key, bare.Preferences.GetUnit(QuantityKindTags::Length));
  EXPECT_FALSE(bare.Text);
}

}  // namespace
}  // namespace ui::screens
