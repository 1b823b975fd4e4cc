// The span dimension, its value layer and the angle handle layer.
#include "ui/symbols/editor/SpanDimension.h"

#include "geometry/drawing/IDrawingTarget.h"
#include "numeric/UnitKey.h"
#include "services/guard/Exceptions.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/editor/AngleEditing.h"
#include "ui/symbols/editor/SpanGeometry.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::symbols {

namespace {

// Draws the member's length as a dimension line with a label, and turns typed entries for that
// length or for a load's angle into edits. Layout has to run before Draw and Layers, because it
// sets the visibility, the line ends and the label they read. A typed length is not stored here:
// it is checked against the limits and passed to the editor's callback. A typed angle goes
// straight into the owner's record, which the owner then commits. Scenes and owners are held
// weakly, so each use locks them and either throws or falls back when they are gone.
std::shared_ptr<SymbolSceneEditor> EditorOf(const SymbolScene& scene) {
  return std::dynamic_pointer_cast<SymbolSceneEditor>(scene.Editor());
}

std::shared_ptr<const geometry::Pen> LinePen() {
  const auto theme = AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the span dimension takes the theme's line colour");
  return std::make_shared<geometry::Pen>(theme->LineColor(), 1.0);
}

}  // namespace

// --- The span value layer ---

std::optional<numeric::Quantity> SpanValueLayer::Quantity() const {
  const auto scene = Owner();
  return scene ? scene->Length() : std::nullopt;
}

// A missing length counts as 0, so the label row can order this item without a check of its own.
numeric::Quantity SpanValueLayer::Position() const {
  return Quantity().value_or(numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, 0.0));
}

std::shared_ptr<sketch::ValueEditState> SpanValueLayer::EditState() {
  auto state = std::make_shared<sketch::ValueEditState>();
  const auto scene = Owner();
  if (const auto editor = scene ? EditorOf(*scene) : nullptr) state->SetLowerLimit(editor->PendingQuantity());
  if (const auto q = Quantity()) {
    // Loaded as a quantity already in its display unit, so the number is the exact conversion,
    // not one rounded for showing.
    const numeric::UnitKey& unit = q->EffectiveDisplayUnit();
    state->SetQuantity(numeric::Quantity::Of(unit, numeric::UnitKey::Convert(q->Unit(), unit, q->Value())));
  }
  return state;
}

bool SpanValueLayer::ApplyEnteredValue(std::optional<double> /*entered*/, double number, const numeric::UnitKey& unit) {
  const auto scene = Owner();
  const auto editor = scene ? EditorOf(*scene) : nullptr;
  if (!editor) throw services::NullReferenceError("a typed span length goes to the scene's editor");
  const numeric::Quantity length = numeric::Quantity::Of(unit, number);
  // The edit state is built anew, so the limit is the editor's pending quantity at this moment and
  // not the one from when the keypad was opened.
  if (EditState()->ViolatesLimits(length)) return false;
  const auto& edited = editor->Callbacks().SpanLengthEdited;
  if (!edited) throw services::NullReferenceError("the editor's owner set no SpanLengthEdited callback");
  edited(length);
  return true;
}

void SpanValueLayer::Invalidate() {
  const auto scene = Owner();
  if (const auto editor = scene ? scene->Editor() : nullptr) editor->Refresh();
}

// --- The span dimension ---

SpanDimension::SpanDimension(const std::shared_ptr<SymbolScene>& scene)
    : layer_(std::make_shared<SpanValueLayer>(scene)), scene_(scene) {
  // The theme is asked only here, so a dimension that outlives a theme change keeps the pen it was
  // built with.
  line_.SetPen(LinePen());
}

SymbolScene& SpanDimension::RequireScene() const {
  const auto scene = scene_.lock();
  if (!scene) throw services::NullReferenceError("a span dimension is laid out in its scene");
  return *scene;
}

bool SpanDimension::LabelFits() const {
  const double w = layer_->Label().Geometry().Size().X();
  // A label 40 wide needs a line of at least 60. Ends given in reverse make the length negative,
  // and a label with a width then does not fit.
  return !(1.5 * w > line_.X2() - line_.X1());
}

void SpanDimension::Layout(double startX, double endX, double y) {
  SymbolScene& scene = RequireScene();
  const auto editor = EditorOf(scene);
  // The dimension makes way for a selected symbol's own distances.
  visible_ = !editor || !editor->ValidSelection();
  line_.SetX1(startX);
  line_.SetX2(endX);
  line_.SetY(y);
  double mid = (startX + endX) * 0.5;
  // The editor's second creation flag, stored on the scene as LabelsBelowMember: it also makes
  // the span editable.
  const bool editable = scene.LabelsBelowMember();
  ValueLabel& label = layer_->Label();
  const auto length = layer_->Quantity();
  // Only the label is hidden here. The visibility and the line ends are already set, so an
  // editable span without a length still draws its line.
  if (!scene.Fonts() || !length) {
    label.SetShown(false);
    return;
  }
  const bool edited = editor && editor->EditedLayer() == layer_;
  const bool active = editor && editor->ActiveElement() == layer_;
  const util::VisualStyle style = editable ? scene.Style().ResolveItemStyle(edited, active) : scene.Style().TextStyle;
  // The text has to be in place before LabelFits is asked below, since that reads the label's size
  // together with the line ends set above.
  SpanLabelRow::SetItemLabel(*scene.Fonts(), *layer_, *length, mid, style, SpanGeometry::LabelFormat(scene),
                             /*fixedDigits=*/false, startX, endX - startX);
  label.Geometry().Placement().Anchor = numeric::DoubleVector::CreateXY(mid, y);
  // A label that is not drawn is not hit either.
  label.SetShown(visible_ && LabelFits());
  if (!label.Shown()) label.MakeTransparent();
}

void SpanDimension::Draw(geometry::IDrawingTarget& target) {
  if (!visible_) return;
  if (RequireScene().LabelsBelowMember()) line_.Draw(target);
  if (layer_->Label().Shown()) layer_->Label().Draw(target);
}

std::vector<std::shared_ptr<DrawingLayer>> SpanDimension::Layers() const {
  // The layer is offered even when its label does not fit; the transparent label set by Layout is
  // what keeps it from being hit.
  if (!visible_ || !RequireScene().LabelsBelowMember()) return {};
  return {layer_};
}

// --- The angle handle layer ---

SceneElement& AngleHandleLayer::RequireOwner() const {
  const auto owner = owner_.lock();
  if (!owner) throw services::NullReferenceError("an angle handle edits its owner's angle");
  return *owner;
}

std::shared_ptr<sketch::ValueEditState> AngleHandleLayer::EditState() {
  const auto& item = RequireOwner().Item();
  if (!item) throw services::NullReferenceError("an angle handle's owner holds no record");
  return AngleEditing::CreateAngleRow(*item);
}

bool AngleHandleLayer::ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit) {
  SceneElement& owner = RequireOwner();
  const auto& item = owner.Item();
  if (!item) throw services::NullReferenceError("an angle handle's owner holds no record");
  // An empty entry passes no angle rather than 0, and SpanGeometry::AngleOf draws a load without
  // an angle as perpendicular. The record has to be changed before CommitValue runs.
  AngleEditing::SetAngle(*item, entered ? std::optional(numeric::Quantity::Of(unit, number)) : std::nullopt);
  return owner.CommitValue();
}

void AngleHandleLayer::Invalidate() {
  if (changed_) changed_();
}

}  // namespace ui::symbols
