// Result rows on a page of the platform's harness: what each row shows, how a tap opens the keypad
// and what an edit hands to the row's owner when it ends.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "services/usage/EventTracker.h"
#include "services/usage/UsageTexts.h"
#include "tests/support/LoopbackServer.h"
#include "util/base/JsonText.h"
#include "util/core/FrameworkOptions.h"
#include "tests/ui/sketch/values/ResultRowFixture.h"
#include "ui/symbols/scene/DrawingStyleSet.h"

namespace rowtest {
namespace {

using numeric::Quantity;
using ui::sketch::ResultRow;

class ResultRowTest : public RowPageFixture {
 protected:
  ResultRowTest() { OpenPage(); }

  // The row drawn into a recorder: its SVG text.
  static std::string Drawn(ResultRow& row) {
    geometry::CharacterWidthTable::InstallBuiltInTables();
    geometry::DrawingRecorder recorder(row.Frame().Width(), row.Frame().Height());
    row.Draw(recorder);
    return recorder.CreateRoot();
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  [[nodiscard]] std::string Typed() const {
    const auto& label = Keypad().TargetLabel();
    return label && label->EntryText() ? *label->EntryText() : "<none>";
  }
  void OpenAndClear(const std::shared_ptr<ResultRow>& row) {
    Tap(*row);
    Clear();
  }
};

TEST_F(ResultRowTest, ANewRowHoldsItsStartingFieldsAndCopiesItsStyles) {
  ResultRow row;
  EXPECT_TRUE(row.FixedDigits());
  EXPECT_EQ(ui::symbols::DrawingStyleSet::CreateStandard().FirstStateStyle, row.EditingStyle());
  EXPECT_EQ(&row, row.Layer()->Owner());
  EXPECT_FALSE(row.Value());
  EXPECT_FALSE(row.Disabled());

  // A style taken out and changed stays the caller's until it is set back.
  util::VisualStyle style = row.EnteredStyle();
  style.TextColor = geometry::ColorRgba{255, 1, 2, 3};
  EXPECT_FALSE(row.EnteredStyle().TextColor);
  row.SetEnteredStyle(style);
  style.TextColor = geometry::ColorRgba{255, 9, 9, 9};
  EXPECT_EQ((geometry::ColorRgba{255, 1, 2, 3}), row.EnteredStyle().TextColor);

  // Disabling blocks the element's taps as well, and enabling frees them again.
  row.SetDisabled(true);
  EXPECT_TRUE(row.ActivationBlocked());
  row.SetDisabled(false);
  EXPECT_FALSE(row.ActivationBlocked());
}

TEST_F(ResultRowTest, EachRowShowsItsCaptionValueAndUnit) {
  struct Case {
    const char* name;
    std::shared_ptr<ResultRow> row;
    std::vector<std::string> parts;
  };
  // The length is stored in metres and the user prefers feet: the value stays in metres, with
  // its value in feet small below (6 m = 19.685 ft, to 4 digits 19.69 ft).
  const std::vector<Case> cases = {
      {"length", Content().length, {">L<", ">=<", ">6 m<", ">19.69 ft<"}},
      {"force", Content().force, {">F<", ">=<", ">120 kN<"}},
      {"ratio", Content().ratio, {">k<", ">=<", ">0.85"}},
  };
  for (const Case& c : cases) {
    const std::string drawn = Drawn(*c.row);
    for (const std::string& part : c.parts) EXPECT_TRUE(Has(drawn, part)) << c.name << ": " << part << "\n" << drawn;
    EXPECT_FALSE(Has(drawn, ResultRow::kOverlayMessage)) << c.name;
  }
  // Only the length's unit differs from the preferred one.
  EXPECT_FALSE(Has(Drawn(*Content().force), " ft<"));
}

TEST_F(ResultRowTest, AnEmptyOptionalRowShowsItsEmptyTextAndFixedDigitsShowTwelveDigits) {
  Content().ratio->EditState()->SetQuantity(std::nullopt);
  EXPECT_TRUE(Has(Drawn(*Content().ratio), ">not set<"));

  Content().force->EditState()->SetQuantity(Quantity(Kilonewtons(), 1.0 / 3.0));
  EXPECT_TRUE(Has(Drawn(*Content().force), ">0.333333333333 kN<")) << Drawn(*Content().force);
  Content().force->SetFixedDigits(false);
  EXPECT_TRUE(Has(Drawn(*Content().force), ">0.3333 kN<")) << Drawn(*Content().force);
}

TEST_F(ResultRowTest, ADisabledRowOpensNoKeypadAndDrawsAsAnIdleRow) {
  const std::string idle = Drawn(*Content().force);
  Content().force->SetDisabled(true);
  Tap(*Content().force);
  EXPECT_FALSE(Content().presenter->IsOpen());
  EXPECT_EQ(0, CommitsOf(Content().force).opened);
  EXPECT_FALSE(Content().force->Layer()->IsEditing());
  EXPECT_EQ(idle, Drawn(*Content().force));
  // A direct call is refused as well.
  Content().force->OpenKeypad();
  EXPECT_FALSE(Content().presenter->IsOpen());
}

TEST_F(ResultRowTest, TheLayerFlagSwitchesAndRedrawsTheRow) {
  ResultRow& row = *Content().force;
  int draws = 0;
  row.SetAfterRender([&draws](geometry::IDrawingTarget&) { ++draws; });
  for (const bool flag : {true, false}) {
    const int before = draws;
    row.SetLayerFlag(flag);
    harness_.RunUntilIdle();
    EXPECT_EQ(flag, row.Layer()->Flag());
    EXPECT_GT(draws, before) << flag;
  }
}

TEST_F(ResultRowTest, AnEditCommitsOnceOnCloseAndOnlyAValueWithinTheLimits) {
  const auto& force = Content().force;
  Commits& forceCommits = CommitsOf(force);

  // Typing shows the value at once and hands nothing to the owner.
  OpenAndClear(force);
  EXPECT_TRUE(Content().presenter->IsOpen());
  EXPECT_EQ(1, forceCommits.opened);
  Type("250");
  EXPECT_EQ("250", Typed());
  EXPECT_EQ(Quantity(Kilonewtons(), 250.0), force->Value());
  EXPECT_TRUE(forceCommits.values.empty());

  CloseKeypad();
  ASSERT_EQ(1U, forceCommits.values.size());
  EXPECT_EQ(Quantity(Kilonewtons(), 250.0), forceCommits.values[0]);
  EXPECT_TRUE(Has(Drawn(*force), ">250 kN<"));

  // Beyond the upper limit: nothing committed, the last valid value back.
  OpenAndClear(force);
  Type("600");
  CloseKeypad();
  EXPECT_EQ(1U, forceCommits.values.size());
  EXPECT_EQ(Quantity(Kilonewtons(), 250.0), force->Value());
  EXPECT_TRUE(Has(Drawn(*force), ">250 kN<"));

  // Zero is not above the exclusive lower limit.
  OpenAndClear(force);
  Type("0");
  CloseKeypad();
  EXPECT_EQ(1U, forceCommits.values.size());
  EXPECT_EQ(Quantity(Kilonewtons(), 250.0), force->Value());

  // An emptied required value stays as it was.
  OpenAndClear(force);
  CloseKeypad();
  EXPECT_EQ(1U, forceCommits.values.size());
  EXPECT_EQ(Quantity(Kilonewtons(), 250.0), force->Value());
  EXPECT_TRUE(Has(Drawn(*force), ">250 kN<"));

  // An emptied optional value is committed as empty.
  OpenAndClear(Content().ratio);
  CloseKeypad();
  ASSERT_EQ(1U, CommitsOf(Content().ratio).values.size());
  EXPECT_FALSE(CommitsOf(Content().ratio).values[0]);
  EXPECT_FALSE(Content().ratio->Value());
  EXPECT_TRUE(Has(Drawn(*Content().ratio), ">not set<"));
  EXPECT_EQ(4, forceCommits.opened);
}

TEST_F(ResultRowTest, TakingTheKeypadOverCommitsTheOpenEditBeforeTheNextOneOpens) {
  const auto& force = Content().force;
  const auto& length = Content().length;
  std::vector<std::string> log;
  force->SetValueCommitted([&](const std::optional<Quantity>& value) {
    log.push_back("force " + std::to_string(value ? value->Value() : -1.0) +
                  (length->Layer()->IsEditing() ? " while the length is open" : ""));
    return true;
  });
  length->SetKeypadOpened([&] { log.push_back("length opened"); });

  OpenAndClear(force);
  Type("300");
  Tap(*length);
  EXPECT_EQ((std::vector<std::string>{"force 300.000000", "length opened"}), log);
  EXPECT_EQ(length->Layer(), Keypad().Target());
  EXPECT_FALSE(force->Layer()->IsEditing());
  EXPECT_TRUE(Has(Drawn(*force), ">300 kN<"));

  // An invalid value taken over is dropped as on close.
  Tap(*force);
  Clear();
  Type("900");
  Tap(*length);
  EXPECT_EQ(1U, std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("force"); }));
  EXPECT_EQ(Quantity(Kilonewtons(), 300.0), force->Value());
}

// A row that goes while its edit is open leaves a layer that the keypad can still detach from.
TEST_F(ResultRowTest, ARowRemovedDuringItsEditLetsTheKeypadClose) {
  auto row = std::make_shared<ResultRow>();
  row->SetPresenter(Content().presenter);
  auto state = std::make_shared<ui::sketch::ValueEditState>();
  state->SetQuantity(Quantity(Kilonewtons(), 5.0));
  row->SetEditState(state);
  row->Layer()->Label().Geometry().Placement().Layout = geometry::LabelLayout::InitWithContent("-");
  Content().presenter->Show(*row, std::nullopt, row->Layer(), {});
  const std::weak_ptr<ui::symbols::DrawingLayer> layer = row->Layer();
  row.reset();
  ASSERT_FALSE(layer.expired());
  Content().presenter->Close();
  harness_.RunUntilIdle();
  EXPECT_FALSE(Content().presenter->IsOpen());
  EXPECT_FALSE(Keypad().IsAttached());
}

// Every ended edit reports the row's value once, under the event name its owner gave it, through
// the service set's tracker; the test's tracker sends to a loopback server that records it.
TEST_F(ResultRowTest, EachOpenedEditReportsTheRowsValueOnce) {
  testsupport::LoopbackServer server([](const testsupport::Recorded&) { return testsupport::Reply{200, {}, "ok"}; });
  const std::string previousAddress = util::FrameworkOptions::UsageServerAddress();
  const auto previousTracker = services::EventTracker::Current();
  util::FrameworkOptions::SetUsageServerAddress(server.Url(""));
  services::EventTracker::SetCurrent(std::make_shared<services::EventTracker>());
  const std::string event(services::UsageTexts::kUsageEvents[15]);
  Content().force->SetUsageEvent(event);

  OpenAndClear(Content().force);
  Type("250");
  CloseKeypad();
  Tap(*Content().force);  // opened and closed without a key: the value as it stands
  CloseKeypad();
  Tap(*Content().length);  // no event name: no report
  CloseKeypad();
  harness_.Advance(std::chrono::milliseconds(30 * services::EventTracker::kFlushDelayMs));

  std::vector<util::JsonValue> sent;
  for (const testsupport::Recorded& request : server.Requests()) sent.push_back(util::JsonValue::parse(request.body));
  services::EventTracker::SetCurrent(previousTracker);
  util::FrameworkOptions::SetUsageServerAddress(previousAddress);
  ASSERT_EQ(2U, sent.size());
  for (const util::JsonValue& body : sent) {
    EXPECT_EQ(event, body["name"].get<std::string>());
    EXPECT_EQ(250.0, body["payload"]["item"]["displayValue"].get<double>()) << body.dump();
  }
}

}  // namespace
}  // namespace rowtest
