// The element palette and the support chooser: layout, drawing, element creation and kind choice.
#include "ui/symbols/editor/ElementPalette.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/records/InputValues.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/symbols/editor/InputItems.h"
#include "ui/symbols/editor/SpanGeometry.h"
#include "ui/symbols/editor/SymbolElements.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/editor/SymbolTemplates.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::symbols {

using numeric::DoubleVector;
using numeric::Quantity;
using numeric::QuantityKindTags;

namespace {

// The value of a new load and the end of a new distributed load.
constexpr double kNewLoadValue = -1.0;
// Counted in the user's length unit, as the start is, so the length of a new span depends on the
// preferences.
constexpr double kNewSpanEnd = 1.0;
constexpr double kNewSpringStiffness = 1.0;
constexpr double kChooserCornerRadius = 5.0;

// A quantity of the value in the unit the scene's preferences choose for the tag (its kind's SI
// unit without preferences).
Quantity InUserUnit(const SymbolScene& scene, std::string_view tag, double value) {
  const auto& preferences = scene.UnitPreferences();
  const numeric::UnitKey unit =
      preferences ? preferences->GetUnit(tag) : numeric::UnitPreferences::Create().GetUnit(tag);
  // The number is taken as already being in that unit, not converted to it: -1 with kilonewtons
  // preferred means -1 kN, not -1 N.
  return unit.ToQuantity(value);
}

// A scene without an editor and one with another kind of editor both give a null cast and throw
// here. The result is a bare reference, so it holds only as long as the scene keeps that editor.
SymbolSceneEditor& RequireEditor(const SymbolScene& scene) {
  const auto editor = std::dynamic_pointer_cast<SymbolSceneEditor>(scene.Editor());
  if (!editor) throw services::NullReferenceError("a palette element is added through the scene's editor");
  return *editor;
}

template <class Template>
std::shared_ptr<SymbolTemplate> MakeTemplate() {
  // Returned as the base type so that different templates fit into one list.
  return std::make_shared<Template>();
}

}  // namespace

// --- The row ---

SymbolScene& SymbolTemplateRow::RequireScene() const {
  // The row holds its scene weakly, since the scene holds the row and a strong pointer would keep
  // both alive. The lock ends with this method, so callers should use the reference within the
  // current call and not store it.
  const auto scene = scene_.lock();
  if (!scene) throw services::NullReferenceError("a template row is used before its scene is set");
  return *scene;
}

double SymbolTemplateRow::ItemWidth() const {
  const double width = RequireScene().Bounds().Width();
  if (templates_.empty()) return 0.0;
  // Templates share the width evenly but never get wider than they are high. The check for an
  // empty row above keeps this from dividing by zero.
  return std::min(width / static_cast<double>(templates_.size()), ItemHeight);
}

// The height passed in is the middle of the row, so each box starts half an item above it.
void SymbolTemplateRow::Layout(double y) {
  const geometry::Box2D bounds = RequireScene().Bounds();
  const double width = bounds.Width();
  const double w = ItemWidth();
  // A row of nothing, or a scene of no width, has no place for a template: dividing by its count
  // or width would give boxes of no size or not-a-number corners that the hit test could match.
  laidOut_ = !templates_.empty() && std::isfinite(width) && width > 0.0 && std::isfinite(y);
  // Old positions stay in the templates here; the cleared flag is what keeps Draw and Handles from
  // using them.
  if (!laidOut_) return;
  const double n = static_cast<double>(templates_.size());
  const double k = static_cast<double>(leadingSlots_);
  // Centres the templates together with the leading slots, which stay empty. With width 400, w =
  // 50, three templates and one leading slot, left is 100 and the templates start at 150, 200 and
  // 250.
  const double left = bounds.Start().X() + (width - w * (n + k)) * 0.5;
  for (std::size_t i = 0; i < templates_.size(); ++i) {
    SymbolTemplate& item = *templates_[i];
    item.SetPosition(DoubleVector::Create2(left + w * (k + static_cast<double>(i)), y - ItemHeight / 2.0));
    item.SetSize(DoubleVector::Create2(w, ItemHeight));
    item.SetScale(TemplateScale);
  }
}

// Uses the pens the templates already have, so the Render methods of the palette and the chooser
// set them first.
void SymbolTemplateRow::RenderAll(geometry::IDrawingTarget& target) const {
  for (const auto& item : templates_) item->Render(target);
}

void SymbolTemplateRow::Draw(geometry::IDrawingTarget& target) {
  if (shown_ && laidOut_) Render(target);
}

std::vector<std::shared_ptr<SceneHandle>> SymbolTemplateRow::Handles() const {
  // The same test as in Draw, so a row that is not drawn offers nothing to hit either.
  if (!shown_ || !laidOut_) return {};
  return {templates_.begin(), templates_.end()};
}

// --- The element palette ---

void ElementPalette::BuildTemplates(bool offerSupports) {
  using Creator = std::shared_ptr<SceneElement> (ElementPalette::*)(const Pointer&);
  // Keeps each template beside the method that creates its element, so a new kind is added in one
  // place and the two cannot get out of step.
  struct Entry {
    std::shared_ptr<SymbolTemplate> Item;
    Creator Create;
  };
  std::vector<Entry> entries{{MakeTemplate<ForceTemplate>(), &ElementPalette::CreateForce},
                             {MakeTemplate<MomentTemplate>(), &ElementPalette::CreateMoment},
                             {MakeTemplate<RangeLoadTemplate>(), &ElementPalette::CreateRangeLoad}};
  // The supports follow the three loads. With them the row has seven templates, which can make
  // each one narrower, as ItemWidth divides by the count.
  if (offerSupports) {
    entries.push_back({MakeTemplate<Support4Template>(), &ElementPalette::CreateSupport4});
    entries.push_back({MakeTemplate<Support3Template>(), &ElementPalette::CreateSupport3});
    entries.push_back({MakeTemplate<SpringTemplate>(), &ElementPalette::CreateSpring});
    entries.push_back({MakeTemplate<HorizontalGuideTemplate>(), &ElementPalette::CreateHorizontalGuide});
  }
  std::vector<std::shared_ptr<SymbolTemplate>> templates;
  templates.reserve(entries.size());
  for (Entry& entry : entries) {
    // The templates are the palette's own and the scene that holds them holds the palette, so the
    // palette outlives every call of their actions.
    entry.Item->SetCreateAction([this, create = entry.Create](SymbolTemplate&, const Pointer& pointer) {
      // The pointer to member is copied into the action, so the action does not depend on the
      // local entry list.
      return (this->*create)(pointer);
    });
    templates.push_back(std::move(entry.Item));
  }
  SetTemplates(std::move(templates));
}

// The common path of the create methods: add an element for the record, move it to the pointer,
// commit that place through the geometry, then start dragging it. The order matters, because the
// records are built at location zero and get their real place only from the move and the commit.
std::shared_ptr<SceneElement> ElementPalette::CreateElement(const std::shared_ptr<IInputValue>& record,
                                                            const DoubleVector& position, const DoubleVector& offset) {
  SymbolScene& scene = RequireScene();
  SymbolSceneEditor& editor = RequireEditor(scene);
  const auto& geometry = editor.Editing().Geometry();
  // Tested before the element is added, so a missing geometry throws while the scene is still
  // unchanged.
  if (!geometry) throw services::NullReferenceError("a palette element is committed through the scene's geometry");
  auto element = editor.AddElementFor(record);
  // Points and spans are committed by different geometry methods, so the element's own type
  // decides and not the record.
  if (auto* point = dynamic_cast<PointElement*>(element.get())) {
    point->MoveTo(position);
    geometry->CommitPoint(*point, false);
  } else if (auto* span = dynamic_cast<SpanElement*>(element.get())) {
    span->MoveTo(position);
    geometry->Commit(*span, false);
  } else {
    services::Guard::Fail(services::Guard::Strict(), "a palette element is a point or a span element");
    // Reached only if the strict guard returns, so callers have to expect a null element.
    return nullptr;
  }
  // Starts the drag on the new element, so the gesture that began on the template carries on with
  // it. It comes last so that the drag starts from the committed place.
  element->BeginDrag(position, offset);
  return element;
}

std::shared_ptr<SceneElement> ElementPalette::CreateForce(const Pointer& pointer) {
  const SymbolScene& scene = RequireScene();
  // The zero location only fills the record until CreateElement moves the element to the pointer.
  auto record = engine::records::ToInputValue(InUserUnit(scene, QuantityKindTags::Length, 0.0),
                                              InUserUnit(scene, QuantityKindTags::Force, kNewLoadValue), std::nullopt);
  return CreateElement(std::make_shared<InputValueElement>(std::move(record)), pointer.first, pointer.second);
}

std::shared_ptr<SceneElement> ElementPalette::CreateMoment(const Pointer& pointer) {
  const SymbolScene& scene = RequireScene();
  // The same path as for a force, but the value is in the user's moment unit.
  auto record = engine::records::ToInputValueWithDefault(InUserUnit(scene, QuantityKindTags::Length, 0.0),
                                                         InUserUnit(scene, QuantityKindTags::Moment, kNewLoadValue));
  return CreateElement(std::make_shared<InputValueElement>(std::move(record)), pointer.first, pointer.second);
}

std::shared_ptr<SceneElement> ElementPalette::CreateRangeLoad(const Pointer& pointer) {
  const SymbolScene& scene = RequireScene();
  // Start and end carry the same value, so a new distributed load is uniform: -1 from location 0
  // to 1, each in the user's units.
  auto record = engine::records::ToRangeInputValue(InUserUnit(scene, QuantityKindTags::Length, 0.0),
                                                   InUserUnit(scene, QuantityKindTags::ForcePerLength, kNewLoadValue),
                                                   InUserUnit(scene, QuantityKindTags::Length, kNewSpanEnd),
                                                   InUserUnit(scene, QuantityKindTags::ForcePerLength, kNewLoadValue));
  return CreateElement(std::make_shared<InputValueElement>(std::move(record)), pointer.first, pointer.second);
}

namespace {

// Builds the record for all four support creators. The kind's key tells them apart, and only the
// spring passes a stiffness.
std::shared_ptr<IInputValue> NewSupport(const SymbolScene& scene, std::string_view kind,
                                        const std::optional<Quantity>& stiffness) {
  return std::make_shared<InputValueElement>(
      engine::records::ToBoundInputValue(InUserUnit(scene, QuantityKindTags::Length, 0.0), kind, stiffness));
}

}  // namespace

std::shared_ptr<SceneElement> ElementPalette::CreateSupport4(const Pointer& pointer) {
  return CreateElement(NewSupport(RequireScene(), SymbolKinds::KeyOf(SymbolKind::Support4), std::nullopt),
                       pointer.first, pointer.second);
}

std::shared_ptr<SceneElement> ElementPalette::CreateSupport3(const Pointer& pointer) {
  return CreateElement(NewSupport(RequireScene(), SymbolKinds::KeyOf(SymbolKind::Support3), std::nullopt),
                       pointer.first, pointer.second);
}

std::shared_ptr<SceneElement> ElementPalette::CreateSpring(const Pointer& pointer) {
  const SymbolScene& scene = RequireScene();
  return CreateElement(NewSupport(scene, SymbolKinds::KeyOf(SymbolKind::Spring),
                                  InUserUnit(scene, QuantityKindTags::ForcePerLength, kNewSpringStiffness)),
                       pointer.first, pointer.second);
}

std::shared_ptr<SceneElement> ElementPalette::CreateHorizontalGuide(const Pointer& pointer) {
  return CreateElement(NewSupport(RequireScene(), SymbolKinds::KeyOf(SymbolKind::HorizontalGuide), std::nullopt),
                       pointer.first, pointer.second);
}

void ElementPalette::Render(geometry::IDrawingTarget& target) {
  const DrawingStyleSet& style = RequireScene().Style();
  for (const auto& item : Templates()) {
    const auto key = item->Key();
    // A template without a key does not count as a load and gets the faint pen, like the supports.
    const bool load = key && std::find(SymbolKinds::LoadKinds.begin(), SymbolKinds::LoadKinds.end(), *key) !=
                                 SymbolKinds::LoadKinds.end();
    // Set on each draw, so a change of the scene's style reaches the templates without rebuilding
    // them.
    item->SetPen(load ? style.CreateLinePen() : style.CreateFaintInkPen());
  }
  RenderAll(target);
}

// --- The support chooser ---

SupportChooser::SupportChooser(const std::shared_ptr<SymbolScene>& scene) : SymbolTemplateRow(scene) {
  // Offers seven kinds, while the palette creates four: Support5, Support6 and the vertical guide
  // are reached only by changing a support's kind here.
  std::vector<std::shared_ptr<SymbolTemplate>> templates{
      MakeTemplate<Support4Template>(),      MakeTemplate<Support3Template>(), MakeTemplate<Support5Template>(),
      MakeTemplate<Support6Template>(),      MakeTemplate<SpringTemplate>(),   MakeTemplate<VerticalGuideTemplate>(),
      MakeTemplate<HorizontalGuideTemplate>()};
  for (const auto& item : templates) {
    // These templates get a choose action instead of a create action. It captures the bare
    // chooser, so no template may be used after the chooser is gone.
    item->SetChooseAction([this](std::string_view key) { ChooseSupportKind(key); });
  }
  SetTemplates(std::move(templates));
}

void SupportChooser::ChooseSupportKind(std::string_view key) {
  // Without a matching editor the choice is silently dropped, whereas creating an element from the
  // palette throws in that case.
  if (const auto editor = std::dynamic_pointer_cast<SymbolSceneEditor>(RequireScene().Editor())) {
    editor->UpdateSelectedItem(key);
  }
}

void SupportChooser::Render(geometry::IDrawingTarget& target) {
  const SymbolScene& scene = RequireScene();
  const auto editor = std::dynamic_pointer_cast<SymbolSceneEditor>(scene.Editor());
  const auto selectedItem = editor ? editor->SelectedInputItem() : nullptr;
  // Stays absent without an editor or a selected item; no template then counts as current and all
  // are drawn muted.
  const std::optional<std::string> selected =
      selectedItem ? std::optional<std::string>(InputItems::KindOf(*selectedItem)) : std::nullopt;
  const framework::ControlStyle style = AppTheme::Current()->DefaultStyle();
  // Only the width is taken from the faint pen, so the symbols keep the stroke width of the
  // palette's supports while their colour shows the selection.
  const double width = scene.Style().CreateFaintInkPen()->Width();
  for (const auto& item : Templates()) {
    const auto key = item->Key();
    const bool current = selected && key && *key == *selected;
    item->SetPen(std::make_shared<geometry::Pen>(current ? style.Selected.Main : geometry::ColorRgba::White, width));
    const util::ColorPair& part = current ? style.Selected : style.Muted;
    // A colour pair without a second colour gives a transparent box, leaving just the symbol
    // visible.
    const geometry::SolidBrush fill(part.Second.value_or(geometry::ColorRgba::Transparent));
    const geometry::Box2D box = item->Bounds();
    target.FillRoundedRectangle(&fill, box.X(), box.Y(), box.Width(), box.Height(), kChooserCornerRadius);
  }
  // The symbols come after the loop, so every box is already filled and none can cover a
  // neighbour's symbol.
  RenderAll(target);
}

}  // namespace ui::symbols
