// SymbolView: touch box, pens of the display state and framed rendering.
#include "ui/symbols/scene/SymbolView.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/records/InputValues.h"
#include "geometry/drawing/ColorShades.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SceneParts.h"
#include "ui/symbols/scene/SpanLabelRow.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/TextRegistry.h"

namespace ui::symbols {

namespace {

// A touch box is never narrower or lower than a finger.
constexpr double kFingerSize = 44.0;

// 32-bit FNV-1a: the same number for the same key on every run and platform.
std::uint32_t StableKeyHash(std::string_view text) {
  // An empty key never enters the loop and yields this start value itself, printed as 811c9dc5.
  std::uint32_t hash = 2166136261U;
  for (const char c : text) {
    // char may be signed: without the cast a byte such as 0xC3 would widen to 0xFFFFFFC3 and flip
    // the upper bits too, so the number would differ between platforms.
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619U;
  }
  return hash;
}

// The first record kind the element answers to gives the key. An element that is none of the three
// gives nullopt, which StrokeTag turns into its fixed text without a number.
std::optional<std::string> RecordKey(IInputValue& element) {
  if (auto* value = element.AsInputValue()) return value->Id;
  if (auto* range = element.AsRangeInputValue()) return range->Id;
  if (auto* bound = element.AsBoundInputValue()) return bound->Id;
  return std::nullopt;
}

// How far the touch box reaches beyond the symbol along one side of length `size`.
double TouchMargin(double size, double margin) {
  // With a margin of 15, a side of 10 lacks 34 and grows by 17 at each end to exactly 44; a side
  // of 20 would need only 12, less than the margin, so it grows by 15 to 50.
  const double d = kFingerSize - size;
  // NaN fails d > 0.0, so it is passed on explicitly; otherwise an undefined size would count as
  // large enough.
  double grow = d > 0.0 ? d * 0.5 : (std::isnan(d) ? d : 0.0);
  if (margin > grow || std::isnan(margin)) grow = margin;
  return grow;
}

}  // namespace

SymbolView::SymbolView()
    : arrow_(std::make_shared<ArrowSpec>()),
      baseArrow_(std::make_shared<ArrowSpec>()),
      labelRow_(std::make_unique<SpanLabelRow>()) {
  positionLayer_ = MakeValueLayer(3);
  endPositionLayer_ = MakeValueLayer(5);
}

SymbolView::~SymbolView() {
  // Layers may outlive their view (the keypad or the editor may still hold one): their callbacks
  // point into the view, so they are taken away with it.
  std::vector<std::shared_ptr<DrawingLayer>> layers(labelLayers_.begin(), labelLayers_.end());
  layers.push_back(positionLayer_);
  layers.push_back(endPositionLayer_);
  for (const auto& layer : layers) {
    if (!layer) continue;
    layer->Label().SetIconDrawer(nullptr);
    // SetAngleLayer accepts any DrawingLayer, so a layer that is no ElementValueLayer only loses
    // its icon drawer here.
    if (auto* value = dynamic_cast<ElementValueLayer*>(layer.get())) value->SetChanged(nullptr);
  }
}

void SymbolView::Attach(const std::shared_ptr<SceneElement>& item, const std::shared_ptr<SymbolScene>& scene) {
  item_ = item;
  scene_ = scene;
  // The cast of an empty slot gives null, so unused slots drop out. A layer put into a slot after
  // this call does not receive the item as its owner here.
  for (const auto& layer : labelLayers_) {
    if (auto* value = dynamic_cast<ElementValueLayer*>(layer.get())) value->SetOwner(item);
  }
  for (const auto& layer : SymbolLayers()) layer->SetOwner(item);
}

const std::shared_ptr<DrawingLayer>& SymbolView::LabelLayer(int n) const {
  // Layers are numbered from 1. For n = 0 the index -1 becomes a huge size_t, so at() throws below
  // the range just as it does above it; the slot accessors below rely on the same conversion.
  return labelLayers_.at(static_cast<std::size_t>(n - 1));
}

const ValueSlot& SymbolView::EntrySlot(int n) const { return entrySlots_.at(static_cast<std::size_t>(n - 1)); }

void SymbolView::SetEntrySlot(int n, ValueSlot slot) { entrySlots_.at(static_cast<std::size_t>(n - 1)) = std::move(slot); }

const ValueSlot& SymbolView::ShownSlot(int n) const { return shownSlots_.at(static_cast<std::size_t>(n - 1)); }

void SymbolView::SetShownSlot(int n, ValueSlot slot) { shownSlots_.at(static_cast<std::size_t>(n - 1)) = std::move(slot); }

std::shared_ptr<SymbolValueLayer> SymbolView::MakeValueLayer(int kind, geometry::TextLabel::IconPainter icon) {
  auto layer = std::make_shared<SymbolValueLayer>();
  layer->SetKind(kind);
  // A change reported while the view has no live scene ends in the NullReferenceError of
  // RefreshEditor.
  layer->SetChanged([this] { RefreshEditor(); });
  if (icon) layer->Label().SetIconDrawer(std::move(icon));
  return layer;
}

std::shared_ptr<SymbolValueLayer> SymbolView::AddValueLayer(int n, int kind, geometry::TextLabel::IconPainter icon) {
  auto layer = MakeValueLayer(kind, std::move(icon));
  labelLayers_.at(static_cast<std::size_t>(n - 1)) = layer;
  return layer;
}

// Index 3 is label layer 4. The new layer replaces the one the force view's constructor put there;
// with null, AllLayers leaves the slot out.
void SymbolView::SetAngleLayer(std::shared_ptr<DrawingLayer> layer) { labelLayers_.at(3) = std::move(layer); }

void SymbolView::RefreshEditor() const {
  const auto scene = Scene();
  // The scene is held weakly, so this is also reached when the scene was destroyed after Attach.
  if (!scene) throw services::NullReferenceError("a symbol view refreshes its scene's editor once attached");
  if (const auto editor = scene->Editor()) editor->Refresh();
}

std::vector<std::shared_ptr<SymbolValueLayer>> SymbolView::SymbolLayers() const {
  return {positionLayer_, endPositionLayer_};
}

std::vector<std::shared_ptr<SymbolValueLayer>> SymbolView::DrawingLayers() const {
  std::vector<std::shared_ptr<SymbolValueLayer>> layers = SymbolLayers();
  const auto scene = Scene();
  if (scene && scene->ValueRules()) {
    // The flag stays empty for a view that is no IValueRulesSource, so a missing switch differs
    // from one that is off.
    std::optional<bool> flag;
    if (const auto* source = dynamic_cast<const IValueRulesSource*>(this)) flag = source->ValueRulesFlag();
    scene->ValueRules()->PrepareLayers(layers, flag);
  }
  return layers;
}

std::vector<std::shared_ptr<DrawingLayer>> SymbolView::AllLayers() const {
  std::vector<std::shared_ptr<DrawingLayer>> layers;
  // The eighth layer is drawn last of the label layers.
  for (const int n : {1, 2, 3, 4, 5, 6, 7, 9, 8}) {
    if (const auto& layer = LabelLayer(n)) layers.push_back(layer);
  }
  // This runs the scene's value rules on the position layers, so collecting the layers is more
  // than a lookup.
  for (const auto& layer : DrawingLayers()) layers.push_back(layer);
  return layers;
}

std::string SymbolView::KindCaption(std::int32_t kind) {
  static constexpr std::array<std::string_view, 10> kKindNames = {
      "Force", "Moment", "RangeLoad", "Support3", "Support4", "Support5", "Support6", "Spring", "VerticalGuide",
      "HorizontalGuide"};
  // The kind is the index into the names, so their order must follow the kind numbers: 3 looks up
  // "SymbolKind.Support3" and 7 "SymbolKind.Spring".
  if (kind < 0 || kind >= static_cast<std::int32_t>(kKindNames.size())) return {};
  std::string key = "SymbolKind.";
  key += kKindNames[static_cast<std::size_t>(kind)];
  return util::LocalizedText::GetText(util::TextRegistry::Default().GetOrEmpty(key));
}

void SymbolView::Layout() {
  const auto item = Item();
  const auto scene = Scene();
  if (!item || !scene) throw services::NullReferenceError("a symbol view is laid out once attached to its item");
  const auto element = item->Item();
  if (!element) throw services::NullReferenceError("the symbol's item has no element");
  const auto selected = scene->SelectedElement();
  if (selected && selected->Item()) {
    // Element keys are compared here, while selected_ below compares the items themselves: another
    // item whose element has the same key is Edited without being selected.
    if (selected->Item()->Key() == element->Key()) {
      state_ = SymbolViewState::Edited;
    } else {
      state_ = scene->DimUnselected() ? SymbolViewState::Dimmed : SymbolViewState::Normal;
    }
  } else {
    state_ = SymbolViewState::Normal;
  }
  const auto editor = scene->Editor();
  selected_ = selected == item;
  // The item is converted to ITouchTarget first, so that both pointers refer to the same base when
  // they are compared.
  active_ = editor && editor->ActiveItem().get() == static_cast<const ITouchTarget*>(item.get());
  bandOffset_ = kBandOffset;
  symbolSize_ = scene->SymbolSize();
  // Another view attached to the same item is not configured. The call follows the resets above,
  // so a size or state it sets is not overwritten by them.
  if (item->View().get() == this) item->ConfigureView(item->View());
  highlighted_ = editor && editor->HighlightsItem(*item);
  if (highlighted_) {
    // A highlighted item comes here even while KeepArrow is set, and its geometry is not refreshed
    // first.
    ResetArrow();
    if (emphasised_) {
      // A pressed symbol stands on the member line under it.
      const auto onMember = [&](const numeric::DoubleVector& p) {
        // x stays and y is replaced: with the centre at 100 and a curve value of 4 the point
        // stands at y = 104, whatever it was before.
        return numeric::DoubleVector::CreateXY(p.X(), scene->MemberCentreY() + scene->CurveValueAt(p.X()));
      };
      arrow_->Start = onMember(arrow_->Start);
      arrow_->End = onMember(arrow_->End);
    }
  } else if (!keepArrow_) {
    // ResetArrow copies BaseArrow, so what the refresh writes there reaches the drawn arrow only
    // in this order.
    item->RefreshGeometry();
    ResetArrow();
  }
  const double position = element->Position().BaseValue();
  // With a length of 0, an element at 0 is at the start and at the end at once.
  atStart_ = position <= 0.0;
  // A scene without a length still lays out (and draws nothing).
  atEnd_ = position >= scene->LengthOrZero();
  // The outline gets points of its own, taken after the shift onto the member line, so a view can
  // move it apart from the symbol, as ForceSymbolView::Layout does.
  arrow_->OutlineStart = numeric::DoubleVector::CreateXY(arrow_->Start.X(), arrow_->Start.Y());
  arrow_->OutlineEnd = numeric::DoubleVector::CreateXY(arrow_->End.X(), arrow_->End.Y());
  const DrawingStyleSet& style = scene->Style();
  // The order of the tests decides: a bound value takes the faint pen even if selectable, and a
  // selectable self-weight takes the line pen. A pen given to SetPen lasts only until the next
  // layout.
  if (element->AsBoundInputValue() != nullptr) {
    pen_ = style.CreateFaintInkPen();
  } else if (item->Selectable()) {
    pen_ = style.CreateLinePen();
  } else if (const auto* range = element->AsRangeInputValue()) {
    pen_ = range->IsSelfWeight ? style.CreateSecondaryLinePen() : style.CreateInkPen();
  } else {
    pen_ = style.CreateInkPen();
  }
}

bool SymbolView::IsEditedInScene() const {
  const auto scene = Scene();
  return state_ == SymbolViewState::Edited && scene && scene->EmphasizeSelection();
}

numeric::DoubleVector SymbolView::StartPoint() const { return arrow_->Start; }

numeric::DoubleVector SymbolView::EndPoint() const { return arrow_->End; }

geometry::Box2D SymbolView::TouchBounds() const {
  // 44 / 3 rounds to 15, so a scale of 2 asks for 30 on each side.
  const double margin = arrow_->Scale * std::round(kFingerSize / 3.0);
  const geometry::Box2D bounds = Bounds();
  // The sides grow separately: a fixed support at scale 1 has width 0, which grows by 22 at each
  // end to 44, while its height of 77.25 only gains the margin of 15 at each end.
  return bounds.Inflate(TouchMargin(bounds.Width(), margin), TouchMargin(bounds.Height(), margin));
}

numeric::DoubleVector SymbolView::Position() const {
  const geometry::Box2D box = TouchBounds();
  const numeric::DoubleVector p = StartPoint();
  // With the start point at (100, 50) and the box starting at (78, 28) this is (22, 22);
  // RenderFramed moves the target by (78, 28), so the symbol lands on its scene point again.
  return numeric::DoubleVector::CreateXY(p.X() - box.Start().X(), p.Y() - box.Start().Y());
}

numeric::DoubleVector SymbolView::EndPosition() const {
  const geometry::Box2D box = TouchBounds();
  const numeric::DoubleVector p = EndPoint();
  return numeric::DoubleVector::CreateXY(p.X() - box.Start().X(), p.Y() - box.Start().Y());
}

std::string SymbolView::StrokeTag() const {
  const auto item = Item();
  if (!item) return kStrokeTagText;
  const auto element = item->Item();
  if (!element) throw services::NullReferenceError("the symbol's item has no element");
  const std::optional<std::string> key = RecordKey(*element);
  if (!key) return kStrokeTagText;
  char number[16];
  // Leading zeros keep the tags equally long, and eight digits with the terminator fit the buffer.
  // Two keys can share a number, so the tag does not prove which record it came from.
  std::snprintf(number, sizeof number, "%08x", StableKeyHash(*key));
  return std::string(kStrokeTagText) + "-" + number;
}

std::shared_ptr<geometry::Pen> SymbolView::DrawPen() const {
  const auto theme = AppTheme::Current();
  // The view has no pen until Layout or SetPen gives it one; the theme's line colour at width 1
  // stands in.
  const std::shared_ptr<geometry::Pen> own = pen_ ? pen_ : std::make_shared<geometry::Pen>(theme->LineColor(), 1.0);
  std::shared_ptr<geometry::Pen> base = own;
  if (state_ == SymbolViewState::Edited) {
    const auto scene = Scene();
    if (!scene) throw services::NullReferenceError("an edited symbol needs its scene's style set");
    base = scene->Style().CreateAccentPen();
  } else if (state_ == SymbolViewState::Dimmed) {
    base = own->WithColor(own->Color().MultiplyAlpha(0.5));
  }
  std::shared_ptr<geometry::Pen> pen;
  // The next two branches keep only the width of the base pen: an edited symbol that is hidden
  // shows the warning colour at 1.4 times the accent pen's width.
  if (!emphasised_) {
    pen = std::make_shared<geometry::Pen>(geometry::ColorShades::Shade(theme->AccentRamp(), 0.7), base->Width() * 1.4);
  } else if (hidden_) {
    pen = std::make_shared<geometry::Pen>(theme->WarningColor().MultiplyAlpha(0.8), base->Width() * 1.4);
  } else {
    pen = base;
  }
  return pen->Scaled(arrow_->Scale)
      ->WithStyleReference(std::make_shared<const std::vector<std::string>>(
          std::vector<std::string>{kStrokeGroup, StrokeTag()}));
}

void SymbolView::RenderTo(geometry::IDrawingTarget& target) const {
  const std::shared_ptr<geometry::Pen> pen = DrawPen();
  const double press = arrow_->Shape ? arrow_->Shape->PressAmount : 0.0;
  const auto halo = [&] {
    if (!emphasised_ || press == 0.0) return;
    const geometry::ColorRgba base = AppTheme::Current()->AccentRamp().Base;
    DrawSymbol(target, *pen->WithColor(base.MultiplyAlpha(0.5))->WithStyleReference(pen->ExtraAttributes()));
  };
  RenderFramed(target, halo, [&] { DrawSymbol(target, *pen); });
}

void SymbolView::RenderFramed(geometry::IDrawingTarget& target, const std::function<void()>& halo,
                              const std::function<void()>& symbol) const {
  target.SaveState();
  const geometry::Box2D box = TouchBounds();
  target.Translate(box.Start().X(), box.Start().Y());
  if (highlighted_) {
    // The halo is drawn before the scale is applied, so it keeps its size while the symbol
    // stretches over it.
    if (halo) halo();
    const double press = arrow_->Shape ? arrow_->Shape->PressAmount : 0.0;
    const double direction = arrow_->Shape ? arrow_->Shape->PressDirection : 0.0;
    // The sign of the press is ignored: 0.4 and -0.4 both stretch the height by 1.2. The direction
    // alone chooses the edge that stays.
    const double f = 1.0 + std::fabs(press) * 0.5;
    if (direction >= 0.0) {
      target.Scale(1.0, f);
    } else {
      // Pressed from below: the bottom edge stays where it is.
      const double h = box.Height();
      // The three steps map y to h + f * (y - h): for h = 60 and f = 1.2 the bottom stays at 60
      // and the top moves from 0 to -12.
      target.Translate(0.0, h);
      target.Scale(1.0, f);
      target.Translate(0.0, -h);
    }
  }
  if (symbol) symbol();
  target.RestoreState();
}

}  // namespace ui::symbols
