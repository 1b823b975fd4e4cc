// The member symbol editors of a portal frame, with the real symbol scene editors: one per member
// with the member's length and direction, kept across rebuilds by member key and let go with
// their member, wired to the keypad, and updated with the calculation set-up's values.
#include "ui/navigation/sketch/MemberEditors.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "services/guard/Guard.h"
#include "tests/ui/navigation/sketch/EditorFixture.h"
#include "tests/ui/navigation/sketch/RecordingMemberEditor.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/sketch/values/IKeypadPresenter.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::navigation {
namespace {

using sketchtest::At;
using sketchtest::NavigationState;
using sketchtest::ProjectDocument;
using sketchtest::SketchMember;

// Records what the member editors ask of the keypad.
class KeypadRecorder final : public sketch::IKeypadPresenter {
 public:
  void Show(framework::Element& owner, const std::optional<geometry::Box2D>& anchor,
            const std::shared_ptr<symbols::DrawingLayer>&, const std::any& argument) override {
    shownOver = &owner;
    shownAt = anchor;
    shownFor = std::any_cast<std::optional<std::string>>(argument);
  }
  void Close() override {}
  std::optional<numeric::Quantity> GetKeypadValue() override {
    ++valueReads;
    return sketchtest::Metres(2.5);
  }
  [[nodiscard]] bool IsOpen() const override { return false; }
  [[nodiscard]] numeric::UnitPreferences Preferences() const override { return {}; }
  [[nodiscard]] services::TextRecord NumberFormat() const override { return {}; }

  framework::Element* shownOver = nullptr;
  std::optional<geometry::Box2D> shownAt;
  std::optional<std::string> shownFor;
  int valueReads = 0;
};

class MemberEditorsTest : public sketchtest::EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    portal = Draw({{At(0, 0), At(0, 4)}, {At(0, 4), At(6, 4)}, {At(6, 4), At(6, 0)}});
  }
  // The portal without its last member (the right column).
  std::shared_ptr<const NavigationState> WithoutLastMember() const {
    auto page = std::make_shared<ProjectDocument>(*portal->Project);
    auto members = std::make_shared<std::vector<SketchMember>>(*page->Members);
    members->pop_back();
    page->Members = members;
    auto state = std::make_shared<NavigationState>(*portal);
    state->Project = page;
    return state;
  }
  static symbols::SymbolSceneEditor& Scene(const MemberEditorEntry& entry) {
    return *dynamic_cast<SymbolPageEditor&>(*entry.Editor).Editor();
  }

  std::shared_ptr<const NavigationState> portal;
};

TEST_F(MemberEditorsTest, OneEditorPerMemberWithItsLengthAndDirection) {
  const MemberEditors set = MemberEditors::Build(portal, nullptr, false, {});
  ASSERT_EQ(set.Entries.size(), 3u);
  const auto& members = *portal->Project->Members;
  // Lengths 4, 6 and 4 m; the left column points up (pi/2), the beam along x (0), the right
  // column down (-pi/2).
  const double lengths[] = {4.0, 6.0, 4.0};
  const double angles[] = {std::numbers::pi / 2, 0.0, -std::numbers::pi / 2};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(set.Entries[i].Member, members[i].Id);
    const auto& scene = *Scene(set.Entries[i]).Scene();
    EXPECT_NEAR(scene.Length()->BaseValue(), lengths[i], 1e-12);
    EXPECT_NEAR(scene.Angle()->BaseValue(), angles[i], 1e-12);
    EXPECT_TRUE(Scene(set.Entries[i]).Enabled());
    EXPECT_FALSE(Scene(set.Entries[i]).ReadOnly());
  }
  EXPECT_NE(set.Entries[0].Editor, set.Entries[1].Editor);
  EXPECT_EQ(set.Find(members[1].Id), set.Entries[1].Editor);
  EXPECT_EQ(set.Find(std::string("no such member")), nullptr);
}

TEST_F(MemberEditorsTest, RebuildsKeepTheEditorsOfRemainingMembersAndReleaseTheOthers) {
  auto first = std::make_unique<MemberEditors>(MemberEditors::Build(portal, nullptr, false, {}));
  const std::weak_ptr<IMemberEditor> removed = first->Entries[2].Editor;
  {
    const MemberEditors same = MemberEditors::Build(portal, first.get(), false, {});
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(same.Entries[i].Editor, first->Entries[i].Editor);
  }
  const MemberEditors fewer = MemberEditors::Build(WithoutLastMember(), first.get(), false, {});
  ASSERT_EQ(fewer.Entries.size(), 2u);
  EXPECT_EQ(fewer.Entries[0].Editor, first->Entries[0].Editor);
  EXPECT_EQ(fewer.Entries[1].Editor, first->Entries[1].Editor);
  // Once no set lists the right column, its editor is gone.
  first.reset();
  EXPECT_TRUE(removed.expired());

  // A frame without members has no editors.
  auto empty = std::make_shared<NavigationState>(*portal);
  auto page = std::make_shared<ProjectDocument>(*portal->Project);
  page->Members = ProjectDocument::EmptyMembers();
  empty->Project = page;
  EXPECT_TRUE(MemberEditors::Build(empty, nullptr, false, {}).Entries.empty());
}

TEST_F(MemberEditorsTest, AKeypadEditReachesTheKeypadWithTheMembersValueSource) {
  auto keypad = std::make_shared<KeypadRecorder>();
  const auto owner = std::make_shared<framework::PlainView>();
  MemberEditorServices services;
  services.Keypad = keypad;
  services.KeypadOwner = owner.get();
  const MemberEditors set = MemberEditors::Build(portal, nullptr, false, services);
  auto& beam = Scene(set.Entries[1]);
  // The editor reads the value being typed from the keypad.
  ASSERT_TRUE(beam.Callbacks().KeypadValue);
  EXPECT_DOUBLE_EQ(beam.Callbacks().KeypadValue()->BaseValue(), 2.5);
  EXPECT_EQ(keypad->valueReads, 1);
  // A tapped value opens the keypad over the view, anchored at the value, for that member.
  beam.Callbacks().EditValueRequested(nullptr, geometry::Box2D::Init(10, 20, 30, 40));
  EXPECT_EQ(keypad->shownOver, owner.get());
  EXPECT_EQ(keypad->shownAt, geometry::Box2D::Init(10, 20, 30, 40));
  EXPECT_EQ(keypad->shownFor, set.Entries[1].Member);

  // A read-only set (a static sketch) neither reads nor opens the keypad.
  const MemberEditors fixed = MemberEditors::Build(portal, nullptr, true, services);
  auto& still = Scene(fixed.Entries[1]);
  EXPECT_TRUE(still.ReadOnly());
  const int reads = keypad->valueReads;
  if (still.Callbacks().KeypadValue) {
    EXPECT_FALSE(still.Callbacks().KeypadValue().has_value());
  }
  EXPECT_EQ(keypad->valueReads, reads);
  keypad->shownOver = nullptr;
  still.Callbacks().EditValueRequested(nullptr, geometry::Box2D::Init(0, 0, 1, 1));
  EXPECT_EQ(keypad->shownOver, nullptr);
}

TEST_F(MemberEditorsTest, AnUpdateHandsEachEditorItsContextValues) {
  auto log = std::make_shared<std::vector<std::string>>();
  MemberEditorServices services;
  services.Factory = [log] { return std::make_shared<sketchtest::RecordingMemberEditor>(log, "member"); };
  const MemberEditors set = MemberEditors::Build(portal, nullptr, false, services);
  const auto editor = [&](std::size_t i) {
    return std::dynamic_pointer_cast<sketchtest::RecordingMemberEditor>(set.Entries[i].Editor);
  };
  EXPECT_FALSE(set.Context.has_value());
  EXPECT_EQ(editor(0)->styleVariant, 0);

  EditorContext context;
  context.HasValue = true;
  context.Tag = std::make_shared<int>(7);
  context.Items = std::vector<EditorContextItem>{{set.Entries[1].Member, {1.0, 2.0}}};
  const MemberEditors updated = MemberEditors::Update(set, context);
  EXPECT_EQ(editor(1)->lastContext, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(editor(0)->lastContext, std::vector<double>{});
  EXPECT_DOUBLE_EQ(editor(1)->lastLength->BaseValue(), 6.0);
  ASSERT_TRUE(updated.Context.has_value());
  EXPECT_EQ(updated.Context->Tag, context.Tag);
  EXPECT_EQ(updated.Entries, set.Entries);

  // Without a value every editor gets an empty list, and Tag and Items are cleared.
  const MemberEditors cleared = MemberEditors::Update(updated, EditorContext{});
  EXPECT_EQ(editor(1)->lastContext, std::vector<double>{});
  EXPECT_FALSE(cleared.Context->HasValue);
  EXPECT_EQ(cleared.Context->Tag, nullptr);
  EXPECT_FALSE(cleared.Context->Items.has_value());
}

}  // namespace
}  // namespace ui::navigation
