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
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::symbols {

namespace {

// A touch box is never narrower or lower than a finger.
constexpr double kFingerSize = 44.0;

// 32-bit FNV-1a: the same number for the same key on every run and platform.
std::uint32_t StableKeyHash(std::string_view text) {
  std::uint32_t hash = 2166136261U;
  for (const char c : text) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619U;
  }
  return hash;
}

std::optional<std::string> RecordKey(IInputValue& element) {
  if (auto* value = element.AsInputValue()) return value->Id;
  if (auto* range = element.AsRangeInputValue()) return range->Id;
  if (auto* bound = element.AsBoundInputValue()) return bound->Id;
  return std::nullopt;
}

// How far the touch box reaches beyond the symbol along one side of length `size`.
double TouchMargin(double size, double margin) {
  const double d = kFingerSize - size;
  double grow = d > 0.0 ? d * 0.5 : (std::isnan(d) ? d : 0.0);
  if (margin > grow || std::isnan(margin)) grow = margin;
  return grow;
}

}  // namespace

SymbolView::SymbolView() : arrow_(std::make_shared<ArrowSpec>()), baseArrow_(std::make_shared<ArrowSpec>()) {}

void SymbolView::Attach(const std::shared_ptr<SceneElement>& item, const std::shared_ptr<SymbolScene>& scene) {
  item_ = item;
  scene_ = scene;
}

void SymbolView::Layout() {
  const auto item = Item();
  const auto scene = Scene();
  if (!item || !scene) throw services::NullReferenceError("a symbol view is laid out once attached to its item");
  const auto element = item->Item();
  if (!element) throw services::NullReferenceError("the symbol's item has no element");
  const auto selected = scene->SelectedElement();
  if (selected && selected->Item()) {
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
  active_ = editor && editor->ActiveItem().get() == static_cast<const ITouchTarget*>(item.get());
  bandOffset_ = kBandOffset;
  symbolSize_ = scene->SymbolSize();
  if (item->View().get() == this) item->ConfigureView(item->View());
  highlighted_ = editor && editor->HighlightsItem(*item);
  if (highlighted_) {
    ResetArrow();
    if (emphasised_) {
      // A pressed symbol stands on the member line under it.
      const auto onMember = [&](const numeric::DoubleVector& p) {
        return numeric::DoubleVector::CreateXY(p.X(), scene->MemberCentreY() + scene->CurveValueAt(p.X()));
      };
      arrow_->Start = onMember(arrow_->Start);
      arrow_->End = onMember(arrow_->End);
    }
  } else if (!keepArrow_) {
    item->RefreshGeometry();
    ResetArrow();
  }
  const double position = element->Position().BaseValue();
  atStart_ = position <= 0.0;
  // A scene without a length still lays out (and draws nothing).
  atEnd_ = position >= scene->LengthOrZero();
  arrow_->OutlineStart = numeric::DoubleVector::CreateXY(arrow_->Start.X(), arrow_->Start.Y());
  arrow_->OutlineEnd = numeric::DoubleVector::CreateXY(arrow_->End.X(), arrow_->End.Y());
  const DrawingStyleSet& style = scene->Style();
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
  const double margin = arrow_->Scale * std::round(kFingerSize / 3.0);
  const geometry::Box2D bounds = Bounds();
  return bounds.Inflate(TouchMargin(bounds.Width(), margin), TouchMargin(bounds.Height(), margin));
}

numeric::DoubleVector SymbolView::Position() const {
  const geometry::Box2D box = TouchBounds();
  const numeric::DoubleVector p = StartPoint();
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
  std::snprintf(number, sizeof number, "%08x", StableKeyHash(*key));
  return std::string(kStrokeTagText) + "-" + number;
}

std::shared_ptr<geometry::Pen> SymbolView::DrawPen() const {
  const auto theme = AppTheme::Current();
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
    if (halo) halo();
    const double press = arrow_->Shape ? arrow_->Shape->PressAmount : 0.0;
    const double direction = arrow_->Shape ? arrow_->Shape->PressDirection : 0.0;
    const double f = 1.0 + std::fabs(press) * 0.5;
    if (direction >= 0.0) {
      target.Scale(1.0, f);
    } else {
      // Pressed from below: the bottom edge stays where it is.
      const double h = box.Height();
      target.Translate(0.0, h);
      target.Scale(1.0, f);
      target.Translate(0.0, -h);
    }
  }
  if (symbol) symbol();
  target.RestoreState();
}

}  // namespace ui::symbols
