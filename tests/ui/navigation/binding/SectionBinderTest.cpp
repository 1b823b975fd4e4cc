// The value binders that change the member's section, material, route settings and element lists,
// on a self-updating page bound to a real design input: each writes under the gate, then stores,
// refreshes the extent, schedules and notifies in its own order, and reports its usage event
// after the gate is released.
#include "ui/navigation/binding/ValueBinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/records/InputValues.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "services/usage/EventTracker.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/ui/navigation/binding/BinderFixture.h"

namespace ui::navigation {
namespace {

using testing::BinderFixture;
using Log = std::vector<std::string>;

// Catalogue values of the W18X50 (AISC shapes database v16.0): d = 18.0 in, bf = 7.50 in,
// A = 14.7 in², Ix = 800 in⁴, Iy = 40.1 in⁴, Fy = 50 ksi (A992).
constexpr double kInch = 0.0254;
// Pascals in one ksi: 1000 lbf over a square inch of 0.0254 m x 0.0254 m. Fy = 50 ksi thus comes
// to about 344.7 MPa, and the 1e3 tolerance on the yield checks is one kilopascal.
constexpr double kKsi = 6894757.293168361;

// The row is shared, not copied, so a test can later compare the pointer kept in the extent with
// the one it got here. EXPECT does not stop the test on a missing row; the null pointer is still
// returned.
std::shared_ptr<const engine::codes::PropertySet> W18x50() {
  auto row = assemblydata::Row("W18X50");
  EXPECT_TRUE(row) << "the shipped catalogue lists the W18X50";
  return row;
}

// The service set's usage tracker for the length of a test; counts what the binders queue.
struct PublishedTracker {
  // The tracker member has its initializer below, and members are built before this body runs, so
  // a finished tracker is published. The destructor withdraws it again, so later tests do not
  // report into this one.
  PublishedTracker() { services::EventTracker::SetCurrent(tracker); }
  ~PublishedTracker() { services::EventTracker::SetCurrent(nullptr); }
  std::shared_ptr<services::EventTracker> tracker = std::make_shared<services::EventTracker>();
};

// Choosing a catalogue item replaces both the section summary and the member model. The summary's
// values are checked in SI units: 800 in⁴ is about 3.33e-4 m⁴ and 14.7 in² about 9.48e-3 m².
TEST(SectionBinder, SetItemWritesTheCataloguesSectionAndModelThenStoresSchedulesAndReports) {
  BinderFixture f;
  PublishedTracker usage;
  const auto section = W18x50();
  // A companion is put in place first so that its absence after SetItem shows it was cleared.
  // Without this step the later check would hold even if SetItem left companions alone.
  f.controller.Gate().Run([&] { f.controller.Presenter().SetCompanion(testing::MakeShape()); });
  f.Reset();
  f.controller.Values().SetItem(*section, 0);
  // The count is read before FlushChannels, so the event must already be queued when SetItem
  // returns and does not wait for a channel.
  EXPECT_EQ(usage.tracker->PendingCount(), 1) << "one usage event, after the edit";
  f.FlushChannels();
  // Refreshing the extent and scheduling form one log entry here. A binder that leaves the
  // section's dimensions alone logs a plain "schedule" instead, as the material and route tests
  // show.
  EXPECT_EQ(f.log, (Log{"write summary", "write model", "store", "extent, schedule", "NotifyI"}));
  EXPECT_FALSE(f.controller.Presenter().Companion()) << "the companion shape no longer describes the member";
  ASSERT_TRUE(f.design->Summary);
  EXPECT_NEAR(f.design->Summary->SecondMoment.BaseValue(), 800 * std::pow(kInch, 4), 1e-9);
  EXPECT_NEAR(f.design->Summary->Area.BaseValue(), 14.7 * kInch * kInch, 1e-9);
  ASSERT_TRUE(f.design->Model && f.design->Model->YieldStrength);
  EXPECT_NEAR(f.design->Model->YieldStrength->BaseValue(), 50 * kKsi, 1e3);
  // The extent follows the catalogue section: twice its depth.
  ASSERT_TRUE(f.controller.ResultState().SectionExtent);
  // Twice the depth of 18.0 in is 36 in, or 0.9144 m. The depth is measured in the section's
  // upright position, since SetItem was given the angle 0.
  EXPECT_NEAR(f.controller.ResultState().SectionExtent->Length.BaseValue(), 2 * 18.0 * kInch, 1e-9);
  // This compares pointers, so the extent must refer to the catalogue's own row although SetItem
  // received it by reference.
  EXPECT_EQ(f.controller.ResultState().SectionExtent->Section, section);
}

TEST(SectionBinder, SetSectionTurnsTheSummaryWithoutNotifyingAndTheCurrentSectionTurnsThroughIt) {
  BinderFixture f;
  const auto section = W18x50();
  f.controller.Values().SetItem(*section, 0);
  // SetItem posts NotifyI. Flushing before the reset keeps that delivery out of the log that is
  // compared for SetSection.
  f.FlushChannels();
  f.Reset();
  f.controller.Values().SetSection(*section, 90);
  f.FlushChannels();
  EXPECT_EQ(f.log, (Log{"write summary", "write model", "store", "extent, schedule"}));
  // A quarter turn swaps the axes: the second moment drops from Ix = 800 in⁴ to Iy = 40.1 in⁴, and
  // the vertical dimension becomes the flange width, so the extent is 2 x 7.50 in = 0.381 m.
  EXPECT_NEAR(f.design->Summary->SecondMoment.BaseValue(), 40.1 * std::pow(kInch, 4), 1e-9);
  EXPECT_NEAR(f.controller.ResultState().SectionExtent->Length.BaseValue(), 2 * 7.50 * kInch, 1e-9);

  // Back upright through the section the design names.
  f.Reset();
  // Only the angle is passed; the section itself is looked up from what the design's summary
  // names. The return to 800 in⁴ shows that the angle replaces the stored one: 0 means upright,
  // not "no further turn".
  f.controller.Values().ApplyCurrentDefinition(0);
  f.FlushChannels();
  EXPECT_EQ(f.log, (Log{"write summary", "write model", "store", "extent, schedule"}));
  EXPECT_NEAR(f.design->Summary->SecondMoment.BaseValue(), 800 * std::pow(kInch, 4), 1e-9);
  EXPECT_NEAR(f.controller.ResultState().SectionExtent->Length.BaseValue(), 2 * 18.0 * kInch, 1e-9);
}

// The fixture's untouched design names no section that can be resolved. That is a quiet no-op
// rather than an exception, and neither the log nor the list of saves may gain an entry.
TEST(SectionBinder, ApplyCurrentDefinitionDoesNothingWhenTheSectionDoesNotResolve) {
  BinderFixture f;
  f.Reset();
  f.controller.Values().ApplyCurrentDefinition(90);
  f.FlushChannels();
  EXPECT_TRUE(f.log.empty());
  EXPECT_TRUE(f.documents->saves.empty());
}

// A solid rectangle b x h: A = b h and I = b h³ / 12 about its horizontal axis.
TEST(SectionBinder, SetShapeItemMakesTheShapeKindsDefaultSectionTheMembersAndReports) {
  BinderFixture f;
  PublishedTracker usage;
  f.Reset();
  f.controller.Values().SetShapeItem(engine::codes::ShapeKinds::Rectangle);
  EXPECT_EQ(usage.tracker->PendingCount(), 1);
  f.FlushChannels();
  // Unlike a catalogue item, this parametric shape writes no model here, and the companion is set
  // rather than cleared, because later steps find the dimensions through it.
  EXPECT_EQ(f.log, (Log{"write summary", "store", "extent, schedule", "NotifyI"}));
  EXPECT_TRUE(f.controller.Presenter().Companion());
  // A second default rectangle supplies the expected dimensions, so the test follows the defaults
  // if they change. The cast to a reference throws if the kind yields some other shape.
  const auto made = engine::codes::ShapeModel::CreateForItem(engine::codes::ShapeKinds::Rectangle);
  const auto& rectangle = dynamic_cast<const engine::codes::RectangleShape&>(*made);
  const double b = rectangle.Width.BaseValue(), h = rectangle.Height.BaseValue();
  // Zero dimensions would let the area and second moment checks pass with 0 = 0, so they are ruled
  // out first.
  ASSERT_GT(b * h, 0.0);
  EXPECT_NEAR(f.design->Summary->Area.BaseValue(), b * h, 1e-12);
  // With b = 0.2 m and h = 0.4 m, for example, this is 0.2 x 0.064 / 12 = 1.067e-3 m⁴. Turned by
  // 90 degrees below, the roles swap and it becomes 0.4 x 0.008 / 12 = 2.67e-4 m⁴.
  EXPECT_NEAR(f.design->Summary->SecondMoment.BaseValue(), b * h * h * h / 12, 1e-12);
  ASSERT_TRUE(f.controller.ResultState().SectionExtent);
  EXPECT_NEAR(f.controller.ResultState().SectionExtent->Length.BaseValue(), 2 * h, 1e-12)
      << "the section resolves through its companion shape";

  // Turned through the shape the design was made from: applied again as a definition, and stored.
  f.Reset();
  f.controller.Values().ApplyCurrentDefinition(90);
  f.FlushChannels();
  // Turning a shape-based section does notify NotifyI, whereas turning a catalogue section through
  // the same call does not.
  EXPECT_EQ(f.log, (Log{"write summary", "store", "extent, schedule", "NotifyI"}));
  EXPECT_NEAR(f.design->Summary->SecondMoment.BaseValue(), h * b * b * b / 12, 1e-12);
  EXPECT_NEAR(f.controller.ResultState().SectionExtent->Length.BaseValue(), 2 * b, 1e-12);

  f.Reset();
  EXPECT_THROW(f.controller.Values().SetShapeItem("NoSuchKind"), std::invalid_argument);
  EXPECT_EQ(usage.tracker->PendingCount(), 0) << "nothing reported for a refused kind";
  f.FlushChannels();
  EXPECT_TRUE(f.log.empty());
}

// A36 steel: Fy = 36 ksi.
TEST(SectionBinder, SetMemberBuildsTheModelOfTheChosenMaterialForTheSection) {
  BinderFixture f;
  PublishedTracker usage;
  f.controller.Values().SetItem(*W18x50(), 0);
  f.FlushChannels();
  // SetItem above reports an event of its own, so the material's event is checked as a difference
  // from this count.
  const int reported = usage.tracker->PendingCount();
  f.Reset();
  const auto steel = engine::project::MaterialCatalog::DefaultSteel();
  f.controller.Values().SetMember(steel);
  EXPECT_EQ(usage.tracker->PendingCount(), reported + 1);
  f.FlushChannels();
  // A material leaves the section's dimensions unchanged, so neither the summary nor the extent is
  // touched and the log holds a plain "schedule".
  EXPECT_EQ(f.log, (Log{"write model", "store", "schedule", "NotifyI"}));
  ASSERT_TRUE(f.design->Model && f.design->Model->Material);
  EXPECT_EQ(f.design->Model->Material->MaterialId, steel.Name);
  EXPECT_EQ(f.design->Model->Material->Flag, false) << "a material the user chose";
  ASSERT_TRUE(f.design->Model->YieldStrength);
  // SetItem had left 50 ksi in the model, so reading 36 ksi, about 248.2 MPa, proves that the
  // model was rebuilt from the chosen material.
  EXPECT_NEAR(f.design->Model->YieldStrength->BaseValue(), 36 * kKsi, 1e3);

  // Without a section there is nothing to build the model for: nothing changes.
  f.design->Summary = nullptr;
  // The pointer is kept to show afterwards that the refused call did not even swap in an equal
  // model.
  const auto model = f.design->Model;
  f.Reset();
  EXPECT_THROW(f.controller.Values().SetMember(steel), services::NullReferenceError);
  f.FlushChannels();
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.design->Model, model);
}

TEST(SectionBinder, RouteSettingsAreMergedUnderTheGateStoredAndMadeThePagesUnits) {
  BinderFixture f;
  auto map = std::make_shared<numeric::UnitPreferenceMap>();
  f.Reset();
  f.controller.Values().SetRoutePage(numeric::UnitPreferences::FromMap(map));
  f.FlushChannels();
  EXPECT_EQ(f.log, (Log{"write route", "store", "schedule", "NotifyI"}));
  ASSERT_TRUE(f.design->Settings);
  EXPECT_EQ(f.design->Settings->Units, map);

  f.Reset();
  f.controller.Values().SetRouteArgument(engine::records::DesignSettingsBlock::TextAndCode{"0.##", 3});
  f.FlushChannels();
  EXPECT_EQ(f.log, (Log{"write route", "store", "schedule", "NotifyI"}));
  EXPECT_EQ(f.design->Settings->Units, map) << "the other parts are kept";
  EXPECT_EQ(f.design->Settings->Text, "0.##");
  EXPECT_EQ(f.design->Settings->Code, 3);
  EXPECT_EQ(f.editor->unitText, "0.##") << "the page's unit context follows the design";
  EXPECT_EQ(f.editor->unitCode, 3);

  f.Reset();
  f.controller.Values().SetRouteIndex(1);
  f.FlushChannels();
  // The flag is the one route setting here that does not notify NotifyI; it is still stored and
  // scheduled like the others.
  EXPECT_EQ(f.log, (Log{"write route", "store", "schedule"}));
  EXPECT_EQ(f.design->Settings->Flag, 1);
  EXPECT_TRUE(f.controller.UnitFlag());

  // A flag is one byte: an index it cannot hold changes nothing.
  for (const int index : {256, -1}) {
    f.Reset();
    // Narrowed to a byte, 256 would become 0 and -1 would become 255. Both differ from the 1
    // stored above, so the flag check below would expose a silent conversion.
    EXPECT_THROW(f.controller.Values().SetRouteIndex(index), std::out_of_range);
    f.FlushChannels();
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.design->Settings->Flag, 1);
  }
}

TEST(SectionBinder, RouteSettingsNeedThePagesOwnDesign) {
  BinderFixture f;
  // FakeSource is a bound design but not a design input, so the route binder has no settings block
  // to merge into. The cast must fail before anything is written or stored.
  f.controller.Gate().Run([&] { f.controller.Presenter().SetSource(std::make_shared<testing::FakeSource>()); });
  f.Reset();
  EXPECT_THROW(f.controller.Values().SetRouteIndex(1), services::InvalidCastError);
  f.FlushChannels();
  EXPECT_TRUE(f.log.empty());
}

// The slot's binder operations are the side panes' road to the binders: each writes what its
// binder writes and stores the design once.
TEST(SectionBinder, TheSlotsBinderOperationsWriteThroughTheirBindersAndStoreOnce) {
  BinderFixture f;
  PublishedTracker usage;
  auto map = std::make_shared<numeric::UnitPreferenceMap>();
  const auto section = W18x50();
  const auto steel = engine::project::MaterialCatalog::DefaultSteel();
  // The expected log is part of each case because the binders differ in what they write and
  // whether they notify. Through the slot, a turned section does reach NotifyI, unlike a direct
  // SetSection.
  struct Case {
    const char* name;
    std::function<void(BindingSlot&)> run;
    Log log;
  };
  const Case cases[] = {
      {"units", [&](BindingSlot& slot) { slot.SetValue(numeric::UnitPreferences::FromMap(map)); },
       {"write route", "store", "schedule", "NotifyI"}},
      {"number format", [](BindingSlot& slot) { slot.SetPair("0.##", 4); },
       {"write route", "store", "schedule", "NotifyI"}},
      {"flag", [](BindingSlot& slot) { slot.SetInteger(1); }, {"write route", "store", "schedule"}},
      {"section", [&](BindingSlot& slot) { slot.SetValueAndInteger(*section, 90); },
       {"write summary", "write model", "store", "extent, schedule", "NotifyI"}},
      {"material", [&](BindingSlot& slot) { slot.SetStoredValue(steel); },
       {"write model", "store", "schedule", "NotifyI"}},
  };
  // The cases run in order on one fixture and build on each other: the material comes after the
  // section, so there is a summary to build its model for. The log is reset for each case, the
  // design is not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.Reset();
    c.run(f.controller.Binding());
    f.FlushChannels();
    EXPECT_EQ(f.log, c.log);
  }
  // These checks come after all the cases, so they also show that a later binder keeps what an
  // earlier one merged into the settings.
  ASSERT_TRUE(f.design->Settings);
  EXPECT_EQ(f.design->Settings->Units, map);
  EXPECT_EQ(f.design->Settings->Text, "0.##");
  EXPECT_EQ(f.design->Settings->Code, 4);
  EXPECT_EQ(f.design->Settings->Flag, 1);
  ASSERT_TRUE(f.design->Summary && f.design->Summary->Section);
  EXPECT_EQ(f.design->Summary->Section->Reference1, "W18X50");
  EXPECT_EQ(f.design->Summary->Section->RotationAngle, 90);
  // Turned a quarter: the minor-axis second moment, Iy = 40.1 in^4 (catalogue).
  EXPECT_NEAR(f.design->Summary->SecondMoment.BaseValue(), 40.1 * std::pow(kInch, 4), 1e-9);
  ASSERT_TRUE(f.design->Model && f.design->Model->Material);
  EXPECT_EQ(f.design->Model->Material->MaterialId, steel.Name);

  // A shape chosen whole becomes the section kind and the companion, and is stored.
  f.Reset();
  f.controller.Binding().SetSecondValue(*engine::codes::ShapeModel::CreateForItem(
      engine::codes::ShapeKinds::IBeam, f.controller.PageUnits()));
  f.FlushChannels();
  EXPECT_EQ(f.log, (Log{"write summary", "write model", "store", "extent, schedule", "NotifyI"}));
  EXPECT_TRUE(f.controller.Presenter().Companion());
  EXPECT_EQ(f.design->Summary->ShapeKind, engine::codes::ShapeKinds::IBeam);
}

// The page takes a pane's display settings whole; the pane's handler stores them after.
TEST(SectionBinder, ApplyValueMakesThePanesSettingsThePagesWithoutStoring) {
  BinderFixture f;
  engine::records::DesignSettingsBlock settings;
  settings.Text = "0.0";
  settings.Code = 5;
  settings.Flag = 1;
  f.Reset();
  f.controller.ApplyValue(settings);
  f.FlushChannels();
  // The log has no "store" entry: saving is left to the caller, so a handler that skips it leaves
  // the change in memory alone.
  EXPECT_EQ(f.log, (Log{"write route", "schedule"}));
  ASSERT_TRUE(f.design->Settings);
  EXPECT_EQ(f.design->Settings->Code, 5);
  EXPECT_EQ(f.controller.PageUnitContext().Text, "0.0");
  EXPECT_EQ(f.controller.PageUnitContext().Code, 5);
  EXPECT_TRUE(f.controller.UnitFlag());

  f.controller.Gate().Run([&] { f.controller.Presenter().SetSource(std::make_shared<testing::FakeSource>()); });
  f.Reset();
  EXPECT_THROW(f.controller.ApplyValue(settings), services::InvalidCastError);
  EXPECT_TRUE(f.log.empty());
}

// Just the id is filled in, since the test looks at list counts and not at load values.
engine::records::InputValue PointLoad(const char* id) {
  engine::records::InputValue load;
  load.Id = id;
  return load;
}

TEST(SectionBinder, ClearElementsClosesContentEmptiesTheListsThenStoresOnceRebuildsAndRunsNow) {
  BinderFixture f;
  f.design->PointLoads->Add(PointLoad("P1"));
  f.design->DistributedLoads->Add(engine::records::RangeInputValue{});
  f.design->Nodes->Add(engine::records::BoundInputValue{});
  // Copying the design copies the pointers to its lists, so both objects refer to the same three
  // lists. The lists must therefore be emptied in place; swapping in new ones would leave the copy
  // with the old entries.
  const auto clone = std::make_shared<engine::records::DesignInput>(*f.design);
  f.Reset();
  f.controller.Values().ClearElements();
  // No FlushChannels comes before this check, so every step listed must have run inside the call.
  // There is one "write lists" entry for each of the three lists, but a single store after them.
  EXPECT_EQ(f.log, (Log{"close content", "write lists", "write lists", "write lists", "store", "rebuild scene",
                        "extent, schedule"}))
      << "the update ran before ClearElements returned";
  EXPECT_EQ(f.design->PointLoads->Count(), 0u);
  EXPECT_EQ(f.design->DistributedLoads->Count(), 0u);
  EXPECT_EQ(f.design->Nodes->Count(), 0u);
  EXPECT_EQ(clone->PointLoads->Count(), 0u) << "a copy of the design shares its lists";
  EXPECT_EQ(f.documents->saves.size(), 1u);
}

}  // namespace
}  // namespace ui::navigation
