// A list of members in two sections on a phone page, used as a user would: scrolled, a row tapped,
// another row swiped and its delete action chosen. The calls the screen received are logged and
// checked; screenshots (PNG and SVG) with tree dumps go to build/screenshots/ui-ios/lists/ of
// the source tree.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/ios/host/ListFixture.h"

namespace hosttests {
namespace {

namespace fs = std::filesystem;
namespace fw = ui::framework;
using platform::RowPath;
using ui::ios::NativeIosCellView;

class ListScreenshotTest : public ListFixture {
 protected:
  void Shoot(const std::string& name) {
    const auto folder = SourceFolder() / "build" / "screenshots" / "ui-ios" / "lists";
    harness_.ScreenshotPng(folder / (name + ".png"));
    harness_.ScreenshotSvg(folder / (name + ".svg"));
    std::ofstream(folder / (name + ".txt")) << harness_.DumpTree();
  }
  void WriteLog(const std::string& name, const std::vector<std::string>& lines) {
    const auto folder = SourceFolder() / "build" / "screenshots" / "ui-ios" / "lists";
    fs::create_directories(folder);
    std::ofstream out(folder / (name + ".log"));
    for (const auto& line : lines) out << line << '\n';
  }
};

TEST_F(ListScreenshotTest, AListIsScrolledARowTappedAndAnotherSwipedAndDeleted) {
  MemberSections sections{{"Beams", {}}, {"Columns", {}}};
  for (const char* name : {"IPE 200", "IPE 220", "IPE 240", "IPE 270", "IPE 300", "IPE 330", "IPE 360", "IPE 400"}) {
    sections[0].second.push_back({name, {name, "S235, span 6.0 m"}});
  }
  for (const char* name : {"HEB 200", "HEB 220", "HEB 240", "HEB 260", "HEB 280", "HEB 300"}) {
    sections[1].second.push_back({name, {name, "S355, height 3.5 m"}});
  }
  std::vector<std::string> calls;
  auto list = MakeList();
  list->SetItemSelected([&](const std::shared_ptr<fw::PeerControlA>& cell, const Member& item) {
    const auto logging = std::dynamic_pointer_cast<LoggingCell>(cell);
    calls.push_back("ItemSelected " + item.Name + " cell " + (logging ? std::to_string(logging->Number()) : "none"));
  });
  list->SetSwipeActions([] {
    return std::vector<fw::SwipeAction>{{std::any(std::string("delete")), nullptr, "Delete", geometry::ColorRgba(255, 230, 50, 50)},
                                        {std::any(std::string("flag")), nullptr, "Flag", geometry::ColorRgba(255, 255, 150, 0)}};
  });
  list->SetSwipeActionInvoked([&](const std::any& value, const Member& item) {
    const auto action = std::any_cast<std::string>(value);
    calls.push_back("SwipeActionInvoked " + action + " " + item.Name);
    if (action == "delete") list->Peer()->RemoveItem(fw::ListValue(item.Name));
  });
  list->SetTouched([&](MemberList&) { calls.emplace_back("Touched"); });
  const auto view = ShowList(list, sections, {0, 100, 390, 600});
  ASSERT_NE(view, nullptr);

  harness_.ScrollBy(view, {0, 200});
  EXPECT_GT(view->ContentOffset().y, 100);
  harness_.TapRow(view, 1, 1);
  harness_.SwipeRow(view, 1, 3);
  ASSERT_EQ(view->SwipeButtons().size(), 2U);
  Shoot("list-scrolled-tapped-swiped");

  harness_.ChooseSwipeAction(0);
  harness_.RunUntilIdle();
  Shoot("list-after-delete");
  WriteLog("list-calls", calls);

  const auto tapped = CellOf(*view, 1, 1);
  ASSERT_NE(tapped, nullptr);
  EXPECT_TRUE(tapped->Selected());
  EXPECT_EQ(SelectedCount(), 1);
  // The drag's touch and its start, the tap's touch: each tells the screen it was touched; the tap
  // selects once, with its cell element and item; the swipe and the action's button do not touch
  // the list's rows.
  EXPECT_EQ(calls, (std::vector<std::string>{"Touched", "Touched", "Touched",
                                             "ItemSelected HEB 220 cell " + std::to_string(tapped->Number()),
                                             "SwipeActionInvoked delete HEB 260"}));
  EXPECT_EQ(view->NumberOfRows(1), 5);
  EXPECT_EQ(std::static_pointer_cast<NativeIosCellView>(view->CellAt(RowPath(3, 1)))->Title(), "HEB 280");
  EXPECT_FALSE(view->RevealedRow());
}

}  // namespace
}  // namespace hosttests
