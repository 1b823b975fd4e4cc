// The calculation screen's lists and views on a booted phone page (375 points wide) with a page
// controller over an in-memory design and the page's symbol scene editor on a 6 m member: the load
// list of 20 loads bound (both posted steps run), laid out and drawn, drawn alone, and one value
// edit to the bound, laid-out list; the symbol editor view, the combination strip, the design
// header and the span figure section each laid out and drawn; one drag step of a point load in the
// symbol editor view, one tap on a combination card to the redrawn strip, one keystroke in the
// header's name. Drawing is the platform's headless rendering of the view and its subviews at one
// pixel per point. Goals: a list's bind, layout and drawing under 16 ms and an edit under 8 ms;
// each view's drawing under 16 ms; a drag step, a card tap and a keystroke each under 8 ms. Run
// from the project folder, or with PROJECT_SOURCE_DIR set (the fonts and texts).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_input_panels/PanelPage.h"
#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/BootedPlatform.h"
#include "bench/support/ShownElement.h"
#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/InputValues.h"
#include "platform/views/Compositor.h"
#include "platform/views/View.h"
#include "geometry/drawing/FormulaLayout.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/BoundedDouble.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/Animator.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/lists/CombinationStrip.h"
#include "ui/results/lists/DesignHeader.h"
#include "ui/results/lists/LoadList.h"
#include "ui/results/lists/SpanFigureSection.h"
#include "ui/results/lists/SymbolEditorView.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolView.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;
using namespace ui::results;

Quantity Metres(double v) { return Quantity::Create(UnitDefinitions::Metre(), v); }
Quantity Kilonewtons(double v) { return Quantity::Create(UnitDefinitions::Kilonewton(), v); }
Quantity KilonewtonsPerMetre(double v) { return Quantity::Create(UnitDefinitions::KilonewtonPerMetre(), v); }

// A phone page whose controller is bound to a 6 m member, with the page's symbol scene editor
// drawing the member's loads: 14 point loads and 6 distributed loads spread along it.
struct ViewsPage {
  ViewsPage() {
    static const int loaded =
        util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
    static_cast<void>(loaded);
    controller = bench_page::MakeIdleController();
    design->Id = "bench-design";
    design->Length = Metres(6);
    for (int i = 0; i < 14; ++i) {
      auto load = engine::records::ToInputValue(Metres(0.2 + 0.4 * i), Kilonewtons(-1.0 - i), std::nullopt);
      load.Id = "point-" + std::to_string(i);
      design->PointLoads->Add(load);
    }
    for (int i = 0; i < 6; ++i) {
      auto load = engine::records::ToRangeInputValue(Metres(i), KilonewtonsPerMetre(-2), Metres(i + 0.8),
                                                     KilonewtonsPerMetre(-3));
      load.Id = "line-" + std::to_string(i);
      design->DistributedLoads->Add(load);
    }
    controller->Gate().Run([&] { controller->Presenter().SetSource(design); });
    auto units = numeric::UnitPreferences::Create();
    units.SetUnit(numeric::QuantityKindTags::Length, UnitDefinitions::Metre().Key);
    units.SetUnit(numeric::QuantityKindTags::Force, UnitDefinitions::Kilonewton().Key);
    units.SetUnit(numeric::QuantityKindTags::ForcePerLength, UnitDefinitions::KilonewtonPerMetre().Key);
    controller->SetPageUnits(units);
    controller->SetPageUnitContext({std::string("Significant"), 4});
    auto& on = editor->Callbacks();
    on.DragEdited = on.ElementsChanged = on.Changed = on.SelectionChanged = on.Dragged = [] {};
    editor->ResetAndApplyQuantities(design, Metres(6), std::nullopt);
  }

  // The element shown on the page at 375 points and its measured height, laid out once.
  void Show(const std::shared_ptr<ui::framework::Element>& element) {
    benchsupport::ShowOnPage(booted, element);
    Place(*element);
    booted.Harness().RunUntilIdle();
  }
  static void Place(ui::framework::Element& element) {
    element.SetFrame(geometry::Box2D::Init(0, 0, 375, element.MeasureHeight(375)));
  }
  void Settle() { booted.Harness().RunUntilIdle(); }

  benchsupport::BootedPlatform booted;
  std::shared_ptr<ui::navigation::BoundDesign> design = std::make_shared<ui::navigation::BoundDesign>();
  std::unique_ptr<ui::navigation::PageController> controller;
  std::shared_ptr<ui::symbols::SymbolSceneEditor> editor = ui::symbols::SymbolSceneEditor::Create(
      nullptr, std::make_shared<services::LockedMap>(), true, true, true, {});
};

// The element and its descendants redrawn (their drawing members run again), then its native view
// and subviews (the drawn elements and the platform's labels and text inputs alike) rendered
// headless at one pixel per point.
const void* Draw(ViewsPage& page, ui::framework::Element& element) {
  element.RefreshWithChildren();
  page.Settle();
  const auto view = std::dynamic_pointer_cast<platform::View>(element.NativePeer());
  return platform::Compositor::Render(*view, 1.0).get();
}

// Each iteration lays the shown element out again and draws it.
void LayOutAndDraw(benchmark::State& state, ViewsPage& page, ui::framework::Element& element) {
  for (auto _ : state) {
    benchpanels::LayOutTree(element);
    benchmark::DoNotOptimize(Draw(page, element));
  }
}

// The load list on the page, bound once.
std::shared_ptr<LoadListView> ShowLoads(ViewsPage& page) {
  auto list = std::make_shared<LoadListView>();
  list->SetController(page.controller.get());
  list->SetEditor(page.editor);
  page.Show(list);
  list->Bind({});
  page.Settle();
  ViewsPage::Place(*list);
  benchpanels::LayOutTree(*list);
  return list;
}

void BM_LoadListOfTwentyBindLayOutAndDraw(benchmark::State& state) {
  ViewsPage page;
  const auto list = ShowLoads(page);
  if (list->Entries().size() != 20) state.SkipWithError("the list does not show the 20 loads");
  for (auto _ : state) {
    list->Bind({});
    page.Settle();
    ViewsPage::Place(*list);
    benchpanels::LayOutTree(*list);
    benchmark::DoNotOptimize(Draw(page, *list));
  }
}
BENCHMARK(BM_LoadListOfTwentyBindLayOutAndDraw)->Unit(benchmark::kMillisecond);

void BM_LoadListOfTwentyDraw(benchmark::State& state) {
  ViewsPage page;
  const auto list = ShowLoads(page);
  for (auto _ : state) benchmark::DoNotOptimize(Draw(page, *list));
}
BENCHMARK(BM_LoadListOfTwentyDraw)->Unit(benchmark::kMillisecond);

// A point load's value committed from the keypad's hand-over: the edited copy replaces the load
// in the scene under the page's gate and a refresh is asked for; then the list is bound again and
// laid out, as the page's refresh does.
void BM_LoadValueEditToRefreshedList(benchmark::State& state) {
  ViewsPage page;
  const auto list = ShowLoads(page);
  // The first point load's panel (the list begins with a distributed load, whose value is per length).
  const LoadPanel* found = nullptr;
  for (const auto& [key, shown] : list->Entries()) {
    if (shown->Source() && shown->Source()->AsInputValue()) {
      found = static_cast<const LoadPanel*>(shown.get());
      break;
    }
  }
  if (found == nullptr) {
    state.SkipWithError("no point load listed");
    return;
  }
  const LoadPanel& panel = *found;
  const Quantity values[] = {Kilonewtons(-12), Kilonewtons(-1)};
  for (auto _ : state) {
    for (const auto& value : values) {
      if (!panel.ValueRow()->ValueCommitted()(value)) state.SkipWithError("the value was not committed");
      list->Bind({});
      page.Settle();
      benchpanels::LayOutTree(*list);
    }
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LoadValueEditToRefreshedList)->Unit(benchmark::kMicrosecond);

std::shared_ptr<SymbolEditorView> ShowEditorView(ViewsPage& page) {
  auto view = std::make_shared<SymbolEditorView>();
  view->SetController(page.controller.get());
  view->SetEditor(page.editor);
  view->SetAvailableWidth(375);
  page.Show(view);
  return view;
}

void BM_SymbolEditorViewLayOutAndDraw(benchmark::State& state) {
  ViewsPage page;
  const auto view = ShowEditorView(page);
  LayOutAndDraw(state, page, *view);
}
BENCHMARK(BM_SymbolEditorViewLayOutAndDraw)->Unit(benchmark::kMillisecond);

ui::framework::PointerInput At(const numeric::DoubleVector& point) {
  ui::framework::PointerInput input;
  input.Position = point;
  return input;
}

// A point load selected by a tap, then pressed and moved to and fro along the member: one step is
// one move with the redraw it asks for.
void BM_SymbolEditorViewDragStep(benchmark::State& state) {
  ViewsPage page;
  const auto view = ShowEditorView(page);
  std::shared_ptr<ui::symbols::SceneElement> load;
  for (const auto& element : page.editor->Scene()->Elements()) {
    if (element->View() && element->Item() && element->Item()->AsInputValue()) {
      load = element;
      break;
    }
  }
  if (!load) {
    state.SkipWithError("no point load drawn");
    return;
  }
  const auto centre = [&] {
    const geometry::Box2D box = load->View()->TouchBounds();
    return numeric::DoubleVector::CreateXY((box.Start().X() + box.End().X()) / 2,
                                           (box.Start().Y() + box.End().Y()) / 2);
  };
  const numeric::DoubleVector start = centre();
  auto press = At(start);
  view->OnPointerPressedCore(press);
  view->OnPointerReleasedCore(press);
  page.Settle();
  auto pressAgain = At(start);
  view->OnPointerPressedCore(pressAgain);
  double dx = 0;
  for (auto _ : state) {
    dx = dx > 0 ? 0 : 40;
    auto move = At(numeric::DoubleVector::CreateXY(start.X() + dx, start.Y()));
    view->OnPointerMovedCore(move);
    page.Settle();
  }
  if (!page.editor->Moved()) state.SkipWithError("the load was not dragged");
  auto release = At(start);
  view->OnPointerReleasedCore(release);
  page.Settle();
}
BENCHMARK(BM_SymbolEditorViewDragStep)->Unit(benchmark::kMicrosecond);

using Combination = std::shared_ptr<const engine::codes::LoadCombination>;

Combination MakeCombination(std::string text, engine::codes::CombinationKind kind, double dead, double live) {
  using engine::codes::CategorizedLoad;
  using engine::codes::PartialFactor;
  std::vector<PartialFactor> terms;
  for (int i = 0; i < 14; ++i) terms.emplace_back(CategorizedLoad("point-" + std::to_string(i), 1), dead);
  for (int i = 0; i < 6; ++i) terms.emplace_back(CategorizedLoad("line-" + std::to_string(i), 2), live);
  return std::make_shared<const engine::codes::LoadCombination>(
      engine::codes::CombinationLabel{std::move(text), kind}, std::nullopt,
      std::make_shared<const std::vector<PartialFactor>>(std::move(terms)), std::nullopt);
}

// Four combinations of the strength-design code over the page's 20 loads.
std::shared_ptr<CombinationStrip> ShowStrip(ViewsPage& page) {
  auto strip = std::make_shared<CombinationStrip>();
  strip->SetController(page.controller.get());
  page.Show(strip);
  CombinationSubject subject;
  subject.Request.MemberLength = Metres(6);
  for (const auto& load : *page.design->PointLoads->Snapshot()) subject.PointLoads.push_back(load);
  for (const auto& load : *page.design->DistributedLoads->Snapshot()) subject.DistributedLoads.push_back(load);
  using engine::codes::CombinationKind;
  for (auto& combination : {MakeCombination("1.4D", CombinationKind::Strength, 1.4, 0.0),
                            MakeCombination("1.2D + 1.6L", CombinationKind::Strength, 1.2, 1.6),
                            MakeCombination("1.2D + L", CombinationKind::Strength, 1.2, 1.0),
                            MakeCombination("0.9D", CombinationKind::Strength, 0.9, 0.0)}) {
    subject.Combinations.emplace_back(combination, CombinationSource{});
  }
  CombinationStrip::Post(strip, std::move(subject));
  page.Settle();
  ViewsPage::Place(*strip);
  benchpanels::LayOutTree(*strip);
  return strip;
}

void BM_CombinationStripLayOutAndDraw(benchmark::State& state) {
  ViewsPage page;
  const auto strip = ShowStrip(page);
  if (strip->Cells().size() != 4) state.SkipWithError("the strip does not show the four cards");
  LayOutAndDraw(state, page, *strip);
}
BENCHMARK(BM_CombinationStripLayOutAndDraw)->Unit(benchmark::kMillisecond);

// A tap on the second card chooses its combination (a second tap clears it); the strip is drawn
// again with the card marked or not.
void BM_CombinationCardTapToRedrawnStrip(benchmark::State& state) {
  ViewsPage page;
  const auto strip = ShowStrip(page);
  auto& card = *strip->Cells()[1];
  for (auto _ : state) {
    card.TapAction()(card);
    page.Settle();
    benchmark::DoNotOptimize(Draw(page, *strip));
  }
}
BENCHMARK(BM_CombinationCardTapToRedrawnStrip)->Unit(benchmark::kMillisecond);

std::shared_ptr<DesignHeader> ShowHeader(ViewsPage& page) {
  page.design->Text3 = "Girder G1";
  auto header = std::make_shared<DesignHeader>();
  header->SetController(page.controller.get());
  header->SetRouteText("Office block / Level 2");
  page.Show(header);
  header->Refresh();
  page.Settle();
  ViewsPage::Place(*header);
  return header;
}

void BM_DesignHeaderLayOutAndDraw(benchmark::State& state) {
  ViewsPage page;
  const auto header = ShowHeader(page);
  LayOutAndDraw(state, page, *header);
}
BENCHMARK(BM_DesignHeaderLayOutAndDraw)->Unit(benchmark::kMillisecond);

// One key typed into the name: the text as typed stored in the bound design through the page's
// binder, under the page's gate.
void BM_DesignHeaderKeystroke(benchmark::State& state) {
  ViewsPage page;
  const auto header = ShowHeader(page);
  const std::string texts[] = {"Beam 1", "Beam 12"};
  const auto& typed = header->NameBox()->TextChanged();
  for (auto _ : state) {
    for (const auto& text : texts) typed(text);
    page.Settle();
  }
  if (page.design->Text3 != "Beam 12") state.SkipWithError("the name was not stored");
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DesignHeaderKeystroke)->Unit(benchmark::kMicrosecond);

std::shared_ptr<geometry::FormulaLayout> Formula(const std::string& a, const std::string& b) {
  auto formula = geometry::FormulaLayout::Init();
  formula->AddTerm(geometry::FormulaTerm(geometry::LabelLayout::InitWithContent(a), {}, true));
  formula->AddTerm(geometry::FormulaTerm(geometry::LabelLayout::InitWithContent(b + "\u00b7x"), {}, true));
  return formula;
}

// Four spans of the 6 m member, each with its inline formula.
void BM_SpanFigureSectionLayOutAndDraw(benchmark::State& state) {
  ViewsPage page;
  auto section = std::make_shared<SpanFigureSection>();
  section->SetController(page.controller.get());
  page.Show(section);
  std::vector<SpanFigureEntry> spans;
  for (int i = 0; i < 4; ++i) {
    spans.push_back(SpanFigureEntry{std::to_string(i + 1), nullptr, Formula(std::to_string(12 * (i + 1)), "4"),
                                    numeric::BoundedDouble::FromDouble(1.5 * i),
                                    numeric::BoundedDouble::FromDouble(1.5 * (i + 1))});
  }
  section->SetSpans(std::move(spans), page.controller->AbsolutePositions());
  page.Settle();
  ViewsPage::Place(*section);
  LayOutAndDraw(state, page, *section);
}
BENCHMARK(BM_SpanFigureSectionLayOutAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
