// Symbol kinds, the view factory and the template stamps: every kind's text, element class and
// view class; templates' create and choose actions; and the ten stamps, centred in their boxes at
// the rows' scale, in one reviewed sheet.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/records/ElementKindTags.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/symbols/editor/EditorTestSupport.h"
#include "ui/symbols/editor/GuideViews.h"
#include "ui/symbols/editor/SymbolTemplates.h"
#include "ui/symbols/scene/DistributedLoadView.h"
#include "ui/symbols/scene/SymbolViews.h"
#include "ui/symbols/theme/AppTheme.h"

namespace {

using editortest::Xy;
using engine::records::ElementKindTags;
using ui::symbols::SymbolKind;
using ui::symbols::SymbolKinds;
using ui::symbols::SymbolViewFactory;

TEST(SymbolKindTest, TheTenKindsHaveTheirCodesAndTheRecordsKindTexts) {
  // The order of the rows is part of the test: each row's index must be the enum value, from 0 for
  // Force to 9 for HorizontalGuide.
  const std::pair<SymbolKind, std::string_view> table[] = {
      {SymbolKind::Force, ElementKindTags::Force},          {SymbolKind::Moment, ElementKindTags::Moment},
      {SymbolKind::RangeLoad, ElementKindTags::Distributed}, {SymbolKind::Support3, ElementKindTags::Fixed},
      {SymbolKind::Support4, ElementKindTags::Pinned},       {SymbolKind::Support5, ElementKindTags::HingedSupport},
      {SymbolKind::Support6, ElementKindTags::Hinge},        {SymbolKind::Spring, ElementKindTags::Spring},
      {SymbolKind::VerticalGuide, ElementKindTags::AxialSupport},
      {SymbolKind::HorizontalGuide, ElementKindTags::Roller},
  };
  int code = 0;
  for (const auto& [kind, text] : table) {
    SCOPED_TRACE(std::string(text));
    // The counter moves on after each comparison, so inserting or reordering a kind fails here.
    // Code that depends on the numeric values would otherwise change its meaning unnoticed.
    EXPECT_EQ(code++, static_cast<int>(kind));
    // The lookup is checked in both directions, from kind to text and back, so no two kinds can
    // share a text.
    EXPECT_EQ(text, SymbolKinds::KeyOf(kind));
    EXPECT_EQ(kind, SymbolKinds::Find(text));
  }
  EXPECT_EQ(std::nullopt, SymbolKinds::Find("force")) << "texts compare ordinally";
  // A text that the records know but that has no symbol gives no kind, not a default one.
  EXPECT_EQ(std::nullopt, SymbolKinds::Find(ElementKindTags::FreeEnd));
  // The extra parentheses are needed because the commas inside the braces would otherwise split
  // the macro's arguments.
  EXPECT_EQ((std::array<std::string_view, 3>{ElementKindTags::Force, ElementKindTags::Moment,
                                             ElementKindTags::Distributed}),
            SymbolKinds::LoadKinds);
}

// The object a pointer holds is exactly of class T.
template <class T>
bool Is(const auto& pointer) {
  // Applied to a reference to a polymorphic object, typeid gives the class at run time. A class
  // derived from T doesn't match, where a dynamic_cast would let it through.
  const auto& object = *pointer;
  return typeid(object) == typeid(T);
}

TEST(SymbolViewFactoryTest, EveryKindTextGivesItsElementAndViewClass) {
  // The theme is set for the length of the test, before any view is created.
  const scenetest::ThemeScope theme(false);
  struct Row {
    std::string_view text;
    bool span;
    // A plain function pointer is enough because the lambdas in the rows capture nothing.
    bool (*view)(const std::shared_ptr<ui::symbols::SymbolView>&);
  };
  using namespace ui::symbols;
  const Row rows[] = {
      {ElementKindTags::Force, false, [](const auto& v) { return Is<ForceSymbolView>(v); }},
      {ElementKindTags::Moment, false, [](const auto& v) { return Is<MomentSymbolView>(v); }},
      {ElementKindTags::Distributed, true, [](const auto& v) { return Is<DistributedLoadView>(v); }},
      {ElementKindTags::Fixed, false, [](const auto& v) { return Is<FixedSupportView>(v); }},
      {ElementKindTags::Pinned, false, [](const auto& v) { return Is<TriangleSupportSymbolView>(v); }},
      {ElementKindTags::HingedSupport, false, [](const auto& v) { return Is<RingedTriangleSupportSymbolView>(v); }},
      {ElementKindTags::Hinge, false, [](const auto& v) { return Is<RingsSymbolView>(v); }},
      {ElementKindTags::Spring, false, [](const auto& v) { return Is<SpringSymbolView>(v); }},
      {ElementKindTags::AxialSupport, false, [](const auto& v) { return Is<VerticalGuideSymbolView>(v); }},
      {ElementKindTags::Roller, false, [](const auto& v) { return Is<TwoLineSupportSymbolView>(v); }},
  };
  // One scene and one geometry serve all the rows, so each element can be checked for holding
  // exactly these objects.
  auto scene = SymbolScene::Create();
  auto geometry = std::make_shared<SpanGeometry>(std::make_shared<SymbolModel>());
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text));
    // Create gives a view on its own. CreateElement below must choose the same view class and also
    // connect it to an element.
    EXPECT_TRUE(row.view(SymbolViewFactory::Create(row.text)));
    const auto element = SymbolViewFactory::CreateElement(scene, geometry, row.text);
    // Only the distributed load gets a span element. The next line checks that the other kinds get
    // a point element, and exactly that class.
    EXPECT_EQ(row.span, Is<SpanElement>(element));
    EXPECT_EQ(!row.span, Is<PointElement>(element));
    EXPECT_TRUE(row.view(element->View()));
    EXPECT_EQ(scene, element->Scene());
    // The link has to work both ways: the element finds its view, and the view finds its element.
    EXPECT_EQ(element, element->View()->Item());
    EXPECT_EQ(geometry, dynamic_cast<GeometryElement&>(*element).Geometry());
  }
  // The own weight's element isn't reached through a kind text. It has its own factory function,
  // element class and view, and can't be selected.
  const auto weight = SymbolViewFactory::CreateTemplateElement(scene, geometry);
  EXPECT_TRUE(Is<FullSpanElement>(weight));
  EXPECT_TRUE(Is<DefaultLoadView>(weight->View()));
  EXPECT_FALSE(weight->Selectable());
}

TEST(SymbolViewFactoryTest, AnUnknownKindTextFailsNamingIt) {
  // Written as try and catch, not EXPECT_THROW, because the message is checked as well as the
  // type.
  try {
    (void)SymbolViewFactory::Create("Cantilever");
    // Reached only if Create returns, and then ends the test as failed. Without it a call that
    // doesn't throw would pass.
    FAIL() << "expected a strict guard failure";
  } catch (const services::StrictGuardFailure& failure) {
    // The quotes are part of the search, so the message must name the text as it was passed.
    EXPECT_NE(std::string::npos, std::string(failure.what()).find("\"Cantilever\""));
  }
  // CreateMarker takes the very text that Create refuses.
  EXPECT_TRUE(Is<ui::symbols::PointElement>(SymbolViewFactory::CreateMarker("Cantilever")))
      << "any text but the distributed load's gives a point element";
}

// --- Templates ---

TEST(SymbolTemplateTest, CreateAndChooseRunTheirActionsWhenSet) {
  ui::symbols::ForceTemplate force;
  EXPECT_EQ(ElementKindTags::Force, force.Key());
  // An element is planted first, so that the check after BeginCreate shows it being cleared and
  // not merely never set.
  force.SetCreated(std::make_shared<ui::symbols::PointElement>());
  EXPECT_EQ(nullptr, force.BeginCreate(Xy(1, 2), Xy(3, 4)));
  EXPECT_EQ(nullptr, force.Created()) << "cleared without an action";
  force.Choose();  // nothing happens without an action

  auto made = std::make_shared<ui::symbols::PointElement>();
  numeric::DoubleVector seen;
  // The action captures locals by reference, which is sound here because the template isn't used
  // after they are gone.
  force.SetCreateAction([&](ui::symbols::SymbolTemplate& item, const auto& pointer) {
    EXPECT_EQ(&force, &item);
    // The pair holds the arguments of BeginCreate in order, so second is (3, 4) and its x is the 3
    // checked below.
    seen = pointer.second;
    return made;
  });
  // The action's element is both returned and kept in Created.
  EXPECT_EQ(made, force.BeginCreate(Xy(1, 2), Xy(3, 4)));
  EXPECT_EQ(made, force.Created());
  EXPECT_DOUBLE_EQ(3.0, seen.X());

  std::string chosen;
  ui::symbols::Support5Template hinged;
  // The choose action is given the template's key, so one action can serve several templates.
  hinged.SetChooseAction([&](std::string_view key) { chosen = key; });
  hinged.Choose();
  EXPECT_EQ(ElementKindTags::HingedSupport, chosen);
}

// Where a drawing lands: the translations in force when each ellipse is drawn.
class CentreProbe : public geometry::DrawingRecorder {
 public:
  // The recorder still records everything. The probe only adds up the translations on the side.
  CentreProbe() : DrawingRecorder(100, 100) {}
  std::vector<std::pair<double, double>> centres;
  // Translations are summed before being passed on. Scaling isn't tracked, so the centres are
  // right only as long as the translation isn't itself made under a scale.
  void Translate(double dx, double dy) override {
    offsetX_ += dx;
    offsetY_ += dy;
    DrawingRecorder::Translate(dx, dy);
  }
  void RestoreState() override {
    offsetX_ = 0.0;  // the stamps translate once inside one save / restore
    offsetY_ = 0.0;
    DrawingRecorder::RestoreState();
  }
  void DrawEllipse(const geometry::Pen* pen, double x, double y, double w, double h) override {
    // x and y are the corner of the ellipse's box, so half the width and height lead to its
    // centre.
    centres.emplace_back(offsetX_ + x + w / 2.0, offsetY_ + y + h / 2.0);
    DrawingRecorder::DrawEllipse(pen, x, y, w, h);
  }

 private:
  // Sum of the translations since the last restore, in the recorder's x.
  double offsetX_ = 0.0;
  double offsetY_ = 0.0;
};

TEST(SymbolTemplateTest, AStampIsCentredInItsBox) {
  const scenetest::ThemeScope theme(false);
  ui::symbols::Support6Template hinge;  // three rings about the symbol's point
  hinge.SetScale(0.4);
  CentreProbe probe;
  hinge.Render(probe);
  // The number is checked first, because a stamp that drew nothing would pass the loop below
  // without a single comparison.
  ASSERT_EQ(3u, probe.centres.size());
  for (const auto& [x, y] : probe.centres) {
    // Neither position nor size is set, and the expected (25, 25) is the middle of a 50-point box
    // at the origin.
    EXPECT_NEAR(25.0, x, 1e-9);
    EXPECT_NEAR(25.0, y, 1e-9);
  }
}

// The ten templates in a row as the palette and the chooser show them: 44-point boxes at scale
// 0.4, the loads negative. Reviewed as an image; the golden is tests/ui/symbols/editor/goldens/.
TEST(SymbolStampSheet, TheTenStampsInARow) {
  const scenetest::ThemeScope theme(false);
  using namespace ui::symbols;
  // The order of this list is the order in the sheet, so a change here changes the reviewed image.
  std::vector<std::unique_ptr<SymbolTemplate>> templates;
  templates.push_back(std::make_unique<ForceTemplate>());
  templates.push_back(std::make_unique<MomentTemplate>());
  templates.push_back(std::make_unique<RangeLoadTemplate>());
  templates.push_back(std::make_unique<Support3Template>());
  templates.push_back(std::make_unique<Support4Template>());
  templates.push_back(std::make_unique<Support5Template>());
  templates.push_back(std::make_unique<Support6Template>());
  templates.push_back(std::make_unique<SpringTemplate>());
  templates.push_back(std::make_unique<VerticalGuideTemplate>());
  templates.push_back(std::make_unique<HorizontalGuideTemplate>());
  // Ten cells, each 50 wide, give a sheet of 500 by 50.
  geometry::DrawingRecorder sheet(10 * 50.0, 50.0);
  const auto pen = std::make_shared<geometry::Pen>(AppTheme::Current()->LineColor(), 1.0);
  // Each 44-point box has 3 points on either side within its cell: the first runs from 3 to 47,
  // the second from 53 to 97 and the last from 453 to 497.
  double x = 3.0;
  for (auto& item : templates) {
    item->SetPosition(Xy(x, 3.0));
    item->SetSize(Xy(44.0, 44.0));
    item->SetScale(0.4);
    item->SetPen(pen);
    // The frame of the box is drawn too, so a stamp that is off centre or too large can be seen in
    // the image.
    sheet.DrawRectangle(pen.get(), x, 3.0, 44.0, 44.0);
    item->Render(sheet);
    x += 50.0;
  }
  const std::string written = sheet.CreateRoot();
  // Written before the comparison, so the new sheet is there to look at when the test fails. The
  // temporary stream closes at the end of the statement, and binary mode keeps the line ends as
  // they are.
  std::ofstream(scenetest::SheetFolder() / "symbol-stamps.svg", std::ios::binary) << written;
  // Without the variable, the golden is looked for from the current directory.
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(root ? root : ".") / "tests/ui/symbols/editor/goldens/symbol-stamps.svg",
                   std::ios::binary);
  std::ostringstream golden;
  // A golden that can't be opened leaves this text empty, so the comparison below fails and the
  // missing file isn't passed over.
  golden << in.rdbuf();
  // The texts must match exactly, so a change in number formatting fails as much as a change in
  // shape.
  EXPECT_EQ(golden.str(), written) << "see build/screenshots/ui-symbols/symbol-stamps.svg";
}

}  // namespace
