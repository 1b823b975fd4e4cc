// The header-and-two-columns layout the catalogue-item panels share, on a small panel of its own:
// a 44-point header control with its header button, two rows in the first column and one in the
// second, on a phone and a tablet page, editable and read-only.
#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/results/panels/PanelFixture.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/results/panels/InputPanel.h"

namespace ui::results {
namespace {

class HeaderPanel : public InputPanel {
 public:
  std::shared_ptr<PanelColumn> header = std::make_shared<PanelColumn>();
  std::shared_ptr<PanelColumn> first = std::make_shared<PanelColumn>();
  std::shared_ptr<PanelColumn> second = std::make_shared<PanelColumn>();
  std::shared_ptr<framework::LabeledControl> control = std::make_shared<framework::LabeledControl>();
  std::shared_ptr<framework::LabeledControl> button = std::make_shared<framework::LabeledControl>();

  [[nodiscard]] HeaderColumns Layout() const { return {header, first, second, control, button, 0.0}; }
  [[nodiscard]] double MeasureHeight(double width) const override { return MeasureHeaderAndColumns(Layout(), width); }
  void LayoutChildren() override { ArrangeHeaderAndColumns(Layout()); }

 protected:
  void BuildContent() override {
    ScreenSection::BuildContent();
    control->SetRequestedSize(numeric::DoubleVector::CreateXY(0, 44));
    header->AddChildrenInOrder({control});
    first->AddChildrenInOrder({MakeRow(), MakeRow()});
    second->AddChildrenInOrder({MakeRow()});
    AddChildrenInOrder({header, first, second, button});
  }
  void OnAttached() override {
    ScreenSection::OnAttached();
    BindHeaderButton(button.get());
  }
  void OnDetached() override {
    UnbindHeaderButton(button.get());
    ScreenSection::OnDetached();
  }
  void OnTreeChanged() override {
    ScreenSection::OnTreeChanged();
    ApplyTheme();
  }
  void RefreshFrom(screens::DesignSource&) override {}
};

class HeaderColumnsTest : public paneltest::PanelFixture {};

// "x y w h", for readable failures.
std::string Text(const geometry::Box2D& box) {
  return std::to_string(box.X()) + " " + std::to_string(box.Y()) + " " + std::to_string(box.Width()) + " " +
         std::to_string(box.Height());
}
std::string Text(double x, double y, double w, double h) { return Text(geometry::Box2D::Init(x, y, w, h)); }

TEST_F(HeaderColumnsTest, ColumnsAreAtMost264WideAndCentredUnderTheFullWidthHeader) {
  // W = 375: colW = (375 - 15 - 30) / 2 = 165, span 345, left (375 - 345) / 2 = 15.
  // W = 768: colW = 264, span 543, left (768 - 543) / 2 = 112.5, snapped to the even 112.
  struct Case {
    double width;
    double column;
    double left;
  };
  for (const Case c : {Case{375, 165, 15}, Case{768, 264, 112}}) {
    SCOPED_TRACE(c.width);
    auto panel = std::make_shared<HeaderPanel>();
    OpenPage(panel, c.width, c.width >= 768 ? 1024 : 667);
    const double span = 2 * c.column + 15;
    EXPECT_EQ(Text(panel->header->Frame()), Text(c.left, 15, span, 44));
    EXPECT_EQ(Text(panel->first->Frame()), Text(c.left, 15 + 44 + 15, c.column, 88));
    EXPECT_EQ(Text(panel->second->Frame()), Text(c.left + c.column + 15, 15 + 44 + 15, c.column, 44));
    // The button on the control's top-right corner, the control narrowed by it.
    EXPECT_EQ(Text(panel->button->Frame()), Text(c.left + span - 44, 15, 44, 44));
    EXPECT_EQ(panel->control->Frame().Width(), span - 44);
    EXPECT_FALSE(panel->button->Hidden());
    // 44 header + 15 + 15 + the taller column (88).
    EXPECT_EQ(panel->MeasureHeight(c.width), 162);
    harness_.RunUntilIdle();
  }
}

TEST_F(HeaderColumnsTest, TheHeaderButtonRunsChosenAndIsHiddenWhileReadOnly) {
  auto panel = std::make_shared<HeaderPanel>();
  int chosen = 0;
  panel->SetChosen([&chosen] { ++chosen; });
  OpenPage(panel);
  Tap(*panel->button);
  EXPECT_EQ(chosen, 1);

  auto readOnly = std::make_shared<HeaderPanel>();
  readOnly->SetReadOnly(true);
  OpenPage(readOnly);
  EXPECT_TRUE(readOnly->button->Hidden());
  EXPECT_NE(harness_.DumpTree().find("hidden"), std::string::npos);
}

TEST(ColumnsOf, ANaNWidthStaysNaN) {
  const ColumnGeometry columns = ColumnsOf(std::nan(""), 30);
  EXPECT_TRUE(std::isnan(columns.ColumnWidth));
  EXPECT_TRUE(std::isnan(columns.Left));
}

}  // namespace
}  // namespace ui::results
