// The element palette and the support chooser: the row layout worked by hand (w = min(W / n, 44),
// left = (W - n w) / 2), a scene of no width, the default record each palette template creates when
// the user drags it onto the member, and the chooser giving a selected support another kind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/ElementKindTags.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "tests/ui/symbols/editor/EditorFixture.h"
#include "ui/symbols/editor/ElementPalette.h"
#include "ui/symbols/editor/SymbolTemplates.h"
#include "ui/symbols/scene/SymbolViews.h"

namespace editortest {
namespace {

using Tags = engine::records::ElementKindTags;
using ui::symbols::ElementPalette;
using ui::symbols::SupportChooser;

ElementPalette& PaletteOf(EditorRig& rig) {
  return dynamic_cast<ElementPalette&>(*rig.Scene().PrimaryHandles());
}
SupportChooser& ChooserOf(EditorRig& rig) {
  return dynamic_cast<SupportChooser&>(*rig.Scene().SecondaryHandles());
}

numeric::DoubleVector CentreOfBox(const geometry::Box2D& box) {
  return Xy((box.Start().X() + box.End().X()) / 2.0, (box.Start().Y() + box.End().Y()) / 2.0);
}

// The seven templates across a 600-wide scene are 44 wide from (600 - 7 x 44) / 2 = 146; across
// a 100-wide scene 100 / 7 wide from 0. Each is 44 high, centred on the row's y, at scale 0.4.
TEST(ElementPaletteLayout, CentresItsTemplatesAcrossTheScene) {
  struct Case {
    double width;
    bool supports;
    std::size_t count;
    double itemWidth;
    double left;
  };
  const Case cases[] = {{600, true, 7, 44.0, 146.0},
                        {100, true, 7, 100.0 / 7.0, 0.0},
                        {600, false, 3, 44.0, (600.0 - 3 * 44.0) / 2.0},
                        {390, true, 7, 44.0, (390.0 - 308.0) / 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    scenetest::ThemeScope theme(false);
    const auto scene = ui::symbols::SymbolScene::Create();
    scene->SetBounds(geometry::Box2D::Init(0, 0, c.width, 300));
    ElementPalette palette(scene);
    palette.BuildTemplates(c.supports);
    palette.Layout(60.0);
    ASSERT_EQ(c.count, palette.Templates().size());
    ASSERT_EQ(c.count, palette.Handles().size());
    EXPECT_DOUBLE_EQ(c.itemWidth, palette.ItemWidth());
    for (std::size_t i = 0; i < c.count; ++i) {
      const auto& item = *palette.Templates()[i];
      EXPECT_NEAR(c.left + c.itemWidth * static_cast<double>(i), item.Position().X(), 1e-12);
      EXPECT_DOUBLE_EQ(38.0, item.Position().Y());
      EXPECT_DOUBLE_EQ(c.itemWidth, item.Size().X());
      EXPECT_DOUBLE_EQ(44.0, item.Size().Y());
      EXPECT_DOUBLE_EQ(0.4, item.Scale());
    }
  }
}

// In their order: force, moment, distributed load, pinned, fixed, spring, horizontal guide.
TEST(ElementPaletteLayout, OffersTheLoadsAndThenTheSupportsInItsOrder) {
  scenetest::ThemeScope theme(false);
  const auto scene = ui::symbols::SymbolScene::Create();
  ElementPalette palette(scene);
  EXPECT_TRUE(palette.Templates().empty()) << "a scene made without the editor keeps an empty palette";
  palette.BuildTemplates(true);
  std::vector<std::string> keys;
  for (const auto& item : palette.Templates()) keys.emplace_back(item->Key().value_or("?"));
  EXPECT_EQ((std::vector<std::string>{std::string(Tags::Force), std::string(Tags::Moment),
                                      std::string(Tags::Distributed), std::string(Tags::Pinned),
                                      std::string(Tags::Fixed), std::string(Tags::Spring),
                                      std::string(Tags::Roller)}),
            keys);
}

// A scene of no width, or a row of no templates, has no place for a template: nothing is laid
// out with a not-a-number corner, nothing is hit and nothing is drawn.
TEST(ElementPaletteLayout, AZeroWidthSceneOrAnEmptyRowLaysOutNothing) {
  scenetest::ThemeScope theme(false);
  const auto scene = ui::symbols::SymbolScene::Create();
  scene->SetBounds(geometry::Box2D::Init(0, 0, 0, 300));
  ElementPalette palette(scene);
  palette.Layout(60.0);
  EXPECT_FALSE(palette.LaidOut());
  EXPECT_TRUE(palette.Handles().empty());
  EXPECT_DOUBLE_EQ(0.0, palette.ItemWidth());
  palette.BuildTemplates(true);
  palette.Layout(60.0);
  EXPECT_FALSE(palette.LaidOut());
  EXPECT_TRUE(palette.Handles().empty());
  for (const auto& item : palette.Templates()) {
    EXPECT_FALSE(std::isnan(item->Position().X()));
    EXPECT_FALSE(std::isnan(item->Size().X()));
  }
  geometry::DrawingRecorder recorder(100, 100);
  const std::string empty = recorder.CreateRoot();
  palette.Draw(recorder);
  EXPECT_EQ(empty, recorder.CreateRoot());
}

// The rig's drawing is 390 x 300 with its member from x = 45 to 345 on y = 150 (6 m); the
// palette row lies 154 above the centre line. A template pressed while the palette is shown, moved
// onto the member at 3 m (x = 195) and released leaves the kind's default record in the model:
// values of -1 and a stiffness of 1 in the scene's units (SI, as the scene has no preferences).
TEST(ElementPaletteCreation, DraggingEachTemplateOntoTheMemberAddsItsDefaultRecord) {
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EditorRig rig;
    rig.Bind();
    rig.editor_->SetHighlight(true);
    rig.Layout();
    const auto& item = PaletteOf(rig).Templates().at(i);
    const std::string key(item->Key().value_or(""));
    rig.Press(CentreOfBox(item->Bounds()));
    ASSERT_TRUE(item->Created()) << "the press made no element";
    rig.MoveTo(Xy(195, 150));
    rig.Release(Xy(195, 150));
    const auto& model = *rig.editor_->Editing().Model();
    if (key == Tags::Force || key == Tags::Moment) {
      ASSERT_EQ(1u, model.InputValues().size());
      const auto& record = *model.InputValues().front()->AsInputValue();
      EXPECT_EQ(key, record.Kind.value_or(""));
      EXPECT_DOUBLE_EQ(-1.0, record.Value.BaseValue());
      EXPECT_NEAR(3.0, record.Position.BaseValue(), 0.05);
      EXPECT_FALSE(record.Angle);
    } else if (key == Tags::Distributed) {
      ASSERT_EQ(1u, model.RangeInputValues().size());
      const auto& record = *model.RangeInputValues().front()->AsRangeInputValue();
      EXPECT_DOUBLE_EQ(-1.0, record.StartValue.BaseValue());
      EXPECT_DOUBLE_EQ(-1.0, record.EndValue.BaseValue());
    } else {
      ASSERT_EQ(1u, model.BoundInputValues().size());
      const auto& record = *model.BoundInputValues().front()->AsBoundInputValue();
      EXPECT_EQ(key, record.Kind.value_or(""));
      EXPECT_NEAR(3.0, record.Position.BaseValue(), 0.05);
      if (key == Tags::Spring) {
        ASSERT_TRUE(record.SpringStiffness);
        EXPECT_DOUBLE_EQ(1.0, record.SpringStiffness->BaseValue());
      } else {
        EXPECT_FALSE(record.SpringStiffness);
      }
    }
  }
}

// A new distributed load reaches from 0 to 1 m (the user's length unit) and keeps that length when
// the pointer places it by its middle: at 3 m it covers 2.5 to 3.5 m, not a span of no length.
TEST(ElementPaletteCreation, ANewDistributedLoadKeepsItsLengthUnderThePointer) {
  EditorRig rig;
  rig.Bind();
  rig.Scene().SetUnitPreferences(nullptr);
  auto& palette = PaletteOf(rig);
  const auto span = palette.CreateRangeLoad({Xy(195, 150), Xy(0, 0)});
  ASSERT_TRUE(span);
  const auto* record = span->Item()->AsRangeInputValue();
  ASSERT_TRUE(record);
  EXPECT_NEAR(1.0, record->EndPosition.BaseValue() - record->StartPosition.BaseValue(), 1e-9);
  EXPECT_NEAR(2.5, record->StartPosition.BaseValue(), 1e-9);
}

// A pinned support (kind 4) selected, the chooser's hinge template (kind 6) tapped: the record
// takes the hinge's kind text and the element a RingsSymbolView.
TEST(SupportChooserTest, ATappedKindReplacesTheSelectedSupportsKindAndView) {
  EditorRig rig;
  auto record = engine::records::ToBoundInputValue(Metres(3), Tags::Pinned, std::nullopt);
  record.Id = rig.NextId();
  rig.design_->Nodes->Add(record);
  rig.Bind();
  rig.editor_->SetSelection(rig.ElementOf(record.Id), false);
  rig.Layout();
  ASSERT_TRUE(rig.editor_->SupportChooserShown());
  auto& chooser = ChooserOf(rig);
  ASSERT_EQ(7u, chooser.Handles().size());
  const auto& hinge = chooser.Templates().at(3);
  ASSERT_EQ(Tags::Hinge, hinge->Key().value_or(""));
  rig.Press(CentreOfBox(hinge->Bounds()));
  rig.Release(CentreOfBox(hinge->Bounds()));
  const auto element = rig.ElementOf(record.Id);
  ASSERT_TRUE(element);
  EXPECT_EQ(Tags::Hinge, element->Item()->AsBoundInputValue()->Kind.value_or(""));
  EXPECT_TRUE(std::dynamic_pointer_cast<ui::symbols::RingsSymbolView>(element->View()));
  EXPECT_NE(std::find(rig.log_.begin(), rig.log_.end(), "ElementsChanged"), rig.log_.end());
}

}  // namespace
}  // namespace editortest
