// The template strip: its card widths and placement by the strip's size, its cards in table order
// with the project card last, taps that make a new document every time (and nothing once the
// strip is detached), the row's strip inside its margins, and the remove question's answers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/project/documents/DesignTemplates.h"
#include "platform/views/ScrollView.h"
#include "tests/ui/screens/documents/DocumentsFixture.h"
#include "ui/ios/host/HostDialog.h"
#include "ui/screens/documents/TemplateStrip.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::screens {
namespace {

// Widths by hand: A = min(1.5 H, 0.8 W), B = min(2 H, 0.8 W).
TEST(TemplateStripWidths, TakeTheSmallerOfTheHeightRuleAndFourFifthsOfTheWidth) {
  struct Case {
    double width, height, sketch, symbol;
  };
  const Case cases[] = {
      // 1.5 x 116 = 174 < 240; 2 x 116 = 232 < 240.
      {300, 116, 174, 232},
      // 0.8 x 200 = 160 is below both 174 and 232.
      {200, 116, 160, 160},
      // A wide strip: the height rules alone.
      {1024, 116, 174, 232},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_DOUBLE_EQ(TemplateStrip::SketchTileWidth(c.width, c.height), c.sketch);
    EXPECT_DOUBLE_EQ(TemplateStrip::SymbolTileWidth(c.width, c.height), c.symbol);
  }
}

class StripTest : public documentstests::DocumentsTest {
 protected:
  std::shared_ptr<TemplateStripRow> ShowRow(double width) {
    auto row = std::make_shared<TemplateStripRow>();
    row->SetRoute(key_);
    row->SetTemplateChosen([this](std::shared_ptr<engine::records::DesignInput> design) {
      designs_.push_back(std::move(design));
    });
    row->SetBlankChosen([this](std::shared_ptr<engine::records::ProjectDocument> project) {
      projects_.push_back(std::move(project));
    });
    (void)Show<platform::View>(row, {0, 100, width, TemplateStripRow::RowHeight});
    return row;
  }

  std::vector<std::shared_ptr<engine::records::DesignInput>> designs_;
  std::vector<std::shared_ptr<engine::records::ProjectDocument>> projects_;
};

TEST_F(StripTest, TheRowHoldsAStripOfEveryTemplateAndTheProjectCardLastPlacedSideBySide) {
  const auto row = ShowRow(300);
  const auto& strip = row->Strip();
  ASSERT_NE(strip, nullptr);
  // The row is three rows of 44; the strip keeps 8 from its top and bottom.
  EXPECT_EQ(strip->Frame(), geometry::Box2D::Init(0, 8, 300, 116));
  const auto& tiles = strip->Tiles();
  ASSERT_EQ(tiles.size(), engine::project::DesignTemplates::kCount + 1);
  for (std::size_t i = 0; i + 1 < tiles.size(); ++i) {
    const auto symbol = std::dynamic_pointer_cast<SymbolTile>(tiles[i]);
    ASSERT_NE(symbol, nullptr) << i;
    EXPECT_FALSE(symbol->Scene()->Elements().empty() && i > 0) << "template " << i << " draws nothing";
  }
  ASSERT_NE(std::dynamic_pointer_cast<SketchTile>(tiles.back()), nullptr);
  // Each card is framed inside its margins of 2: the first at 2 + 2, then every 2 + 232 + 2.
  const auto frameOf = [](const framework::Element& tile) {
    const geometry::Box2D f = tile.Frame();
    return std::vector<double>{f.Left(), f.Top(), f.Width(), f.Height()};
  };
  EXPECT_EQ(frameOf(*tiles[0]), (std::vector<double>{4, 2, 232, 116}));
  EXPECT_EQ(frameOf(*tiles[1]), (std::vector<double>{4 + 236, 2, 232, 116}));
  EXPECT_EQ(frameOf(*tiles.back()), (std::vector<double>{4 + 21 * 236.0, 2, 174, 116}));
  // The scrolled area ends 2 after the project card's right margin: 2 + 21 x 236 + 178 + 2.
  const auto scroller = std::dynamic_pointer_cast<platform::ScrollView>(strip->NativePeer());
  ASSERT_NE(scroller, nullptr);
  EXPECT_DOUBLE_EQ(scroller->ContentSize().width, 2 + 21 * 236.0 + 178 + 2);
}

TEST_F(StripTest, EveryTapMakesANewDocumentAndADetachedStripHandsOverNothing) {
  const auto row = ShowRow(300);
  const auto& tiles = row->Strip()->Tiles();
  Tap(*tiles[0]);
  Tap(*tiles[0]);
  ASSERT_EQ(designs_.size(), 2U);
  ASSERT_NE(designs_[0], nullptr);
  EXPECT_NE(designs_[0], designs_[1]);
  // Scrolled into view or not, the project card hands over a new project on its tap.
  tiles.back()->TapAction()(*tiles.back());
  ASSERT_EQ(projects_.size(), 1U);
  EXPECT_NE(projects_[0], nullptr);

  framework::NodeTree::VisitAndNotifyB(*row);
  for (const auto& tile : tiles) EXPECT_FALSE(tile->TapAction()) << "a detached card still hands over";
  EXPECT_FALSE(row->Strip()->TemplateChosen());
  EXPECT_EQ(designs_.size(), 2U);
}

TEST_F(StripTest, TheRemoveQuestionAnswersZeroOnlyWhenConfirmed) {
  struct Case {
    const char* answer;
    std::optional<std::size_t> button;  // the platform's number; none: the list goes while asked
    std::int32_t code;
  };
  const Case cases[] = {{"confirm", 1, ios::HostDialog::kConfirmChoice},
                        {"cancel", 0, ios::HostDialog::kCancelChoice},
                        {"dismissed by the list's detach", std::nullopt, ios::HostDialog::kCancelChoice}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    DocumentPrompt prompt;
    prompt.Prepare();
    prompt.Attach();
    auto asked = prompt.AskAsync();
    harness_.RunUntilIdle();
    const auto alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Title(), "Remove");
    EXPECT_EQ(alert->Message(), "The document will be removed from this device.");
    ASSERT_EQ(alert->ButtonCount(), 2U);
    EXPECT_EQ(alert->ButtonTitle(0), "Cancel");
    EXPECT_EQ(alert->ButtonTitle(1), "Remove");
    if (c.button) {
      harness_.ClickAlertButton(*c.button);
    } else {
      prompt.Detach();
      harness_.RunUntilIdle();
      harness_.ClickAlertButton(1);  // a late press counts for nothing
    }
    harness_.RunUntilIdle();
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_EQ(asked.Result(), c.code);
  }
}

TEST(DocumentPromptUnprepared, RefusesToAskOrAttach) {
  DocumentPrompt prompt;
  EXPECT_THROW(prompt.Attach(), services::NullReferenceError);
  EXPECT_THROW((void)prompt.AskAsync(), services::NullReferenceError);
}

}  // namespace
}  // namespace ui::screens
