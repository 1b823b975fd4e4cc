// SymbolScene: the document of one member drawing: the member drawn as a horizontal band across a
// frame, the load and support items drawn over it by their views, the value scales of a result
// curve at both ends, the span dimension, the labels and the editing handles. It holds what
// drawing, touch handling and value editing share: the frame and the geometry derived from it,
// the style set, the unit settings, the member length and angle, the items, the selection and the
// touch regions of the last layout.
//
// A scene is made with Create (it hands itself to its default item). It owns its items, views,
// scales and parts; the editor that pairs with it owns the scene, so the scene holds the editor
// weakly. The geometry queries describe the last layout: PlaceMember sets the frame and the band,
// BuildRegions the touch regions, and both are redone on every layout, so touch handling between
// layouts works on what was last drawn.
//
// Two pairs of member points: MemberStart and MemberEnd are the band's corners (top-left and
// bottom-right, the band MemberThickness high), AxisStart and AxisEnd the member's ends on its
// centre line (MemberCentreY).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/LabelLanes.h"
#include "ui/symbols/scene/MemberContext.h"
#include "ui/symbols/scene/SceneHitTest.h"
#include "ui/symbols/scene/ValueScale.h"

namespace geometry {
class IDrawingTarget;
class ITextMeasurer;
}  // namespace geometry

namespace ui::symbols {

class ElementValueRules;
class IDesignEntry;
class IHandleSet;
class ISceneEditor;
class ISpanDimension;
class SceneElement;

// A curve along the member: positions from 0 at the member start to 1 at its end, ascending, and
// the value at each.
struct SceneCurve {
  numeric::DoubleVector Positions;
  numeric::DoubleVector Values;
};

// The curves and the value range shown with the member; the editing side replaces it.
struct SceneDiagramData {
  // Copied into the scene's Curve by each layout.
  std::optional<SceneCurve> PrimaryCurve;
  // The member's section outline, turned as the member is placed, in the member's length unit;
  // the section figure extrudes it along the band. None draws the band's profile line only.
  std::optional<geometry::MarkedOutline> Outline;
  // What the data was made from, kept for the editing side.
  std::shared_ptr<const void> Source;
  std::optional<ValueRange> Range;
};

class SymbolScene : public std::enable_shared_from_this<SymbolScene> {
  struct Passkey {};

 public:
  using ItemList = std::vector<std::shared_ptr<SceneElement>>;

  // --- Constants of the drawing (points) ---

  static constexpr double MemberThickness = 15.0;
  static constexpr double HalfMemberThickness = 7.5;
  // Offsets from the frame's centre line of the rows the layout places.
  static constexpr double HandleRowOffset = -154.0;
  static constexpr double UpperLabelOffset = -99.0;
  static constexpr double LowerLabelOffset = 66.0;
  static constexpr double ItemRowOffset = 121.0;
  static constexpr double SpanDimensionLowOffset = 132.0;
  static constexpr double SpanDimensionHighOffset = 11.0;
  // The label lanes above and below the member.
  static constexpr int LabelLaneCount = 3;
  static constexpr double LabelLaneHeight = 22.0;
  // How far the end lines reach beyond the band, and the extended ends beyond the member.
  static constexpr double EndLineReach = 66.0;
  static constexpr double EndExtension = 22.0;

  // A new scene: an empty frame, no length, no items, every flag set, symbol size 44. Needs the
  // current application theme (services::NullReferenceError without one).
  [[nodiscard]] static std::shared_ptr<SymbolScene> Create();
  explicit SymbolScene(Passkey);
  ~SymbolScene();
  SymbolScene(const SymbolScene&) = delete;
  SymbolScene& operator=(const SymbolScene&) = delete;

  // --- Fields ---

  [[nodiscard]] std::shared_ptr<ISceneEditor> Editor() const { return editor_.lock(); }
  void SetEditor(const std::shared_ptr<ISceneEditor>& editor) { editor_ = editor; }
  // The user's unit for each quantity kind; null shows values in their own units.
  [[nodiscard]] const std::shared_ptr<const numeric::UnitPreferences>& UnitPreferences() const { return units_; }
  void SetUnitPreferences(std::shared_ptr<const numeric::UnitPreferences> units) { units_ = std::move(units); }
  [[nodiscard]] const services::TextRecord& NumberFormat() const { return numberFormat_; }
  void SetNumberFormat(services::TextRecord format) { numberFormat_ = std::move(format); }
  // Measures the label texts.
  [[nodiscard]] const std::shared_ptr<geometry::ITextMeasurer>& Fonts() const { return fonts_; }
  void SetFonts(std::shared_ptr<geometry::ITextMeasurer> fonts) { fonts_ = std::move(fonts); }
  // The value rules of distributed loads; set by the editing side.
  [[nodiscard]] const std::shared_ptr<const ElementValueRules>& ValueRules() const { return valueRules_; }
  void SetValueRules(std::shared_ptr<const ElementValueRules> rules) { valueRules_ = std::move(rules); }
  // The items in model order.
  [[nodiscard]] const ItemList& Elements() const { return elements_; }
  void SetElements(ItemList elements) { elements_ = std::move(elements); }
  // Takes part in the drawing only while its element is set.
  [[nodiscard]] const std::shared_ptr<SceneElement>& DefaultItem() const { return defaultItem_; }
  // What the page controller gave with the inputs; the support labels read its support table.
  [[nodiscard]] const SymbolMemberContext& MemberContext() const { return memberContext_; }
  void SetMemberContext(SymbolMemberContext context) { memberContext_ = std::move(context); }
  [[nodiscard]] const std::shared_ptr<const IDesignEntry>& DesignEntry() const { return designEntry_; }
  void SetDesignEntry(std::shared_ptr<const IDesignEntry> entry) { designEntry_ = std::move(entry); }
  [[nodiscard]] const DrawingStyleSet& Style() const { return style_; }
  void SetStyle(DrawingStyleSet style) { style_ = std::move(style); }
  [[nodiscard]] ValueScale& StartScale() { return startScale_; }
  [[nodiscard]] ValueScale& EndScale() { return endScale_; }
  // The editing side's parts; null until it sets them.
  [[nodiscard]] const std::shared_ptr<IHandleSet>& PrimaryHandles() const { return primaryHandles_; }
  void SetPrimaryHandles(std::shared_ptr<IHandleSet> handles) { primaryHandles_ = std::move(handles); }
  [[nodiscard]] const std::shared_ptr<IHandleSet>& SecondaryHandles() const { return secondaryHandles_; }
  void SetSecondaryHandles(std::shared_ptr<IHandleSet> handles) { secondaryHandles_ = std::move(handles); }
  [[nodiscard]] const std::shared_ptr<ISpanDimension>& SpanDimension() const { return spanDimension_; }
  void SetSpanDimension(std::shared_ptr<ISpanDimension> dimension) { spanDimension_ = std::move(dimension); }
  // The items of the last layout in drawing order, and those of them whose view is shown.
  [[nodiscard]] const ItemList& Items() const { return items_; }
  void SetItems(ItemList items) { items_ = std::move(items); }
  [[nodiscard]] const ItemList& VisibleItems() const { return visibleItems_; }
  void SetVisibleItems(ItemList items) { visibleItems_ = std::move(items); }
  [[nodiscard]] SceneDiagramData& Diagram() { return diagram_; }
  [[nodiscard]] const SceneDiagramData& Diagram() const { return diagram_; }
  void SetDiagram(SceneDiagramData diagram) { diagram_ = std::move(diagram); }
  [[nodiscard]] LabelLanes& UpperLabels() { return upperLabels_; }
  [[nodiscard]] LabelLanes& LowerLabels() { return lowerLabels_; }
  void SetLabelLanes(LabelLanes upper, LabelLanes lower);
  [[nodiscard]] const geometry::Box2D& Bounds() const { return bounds_; }
  void SetBounds(geometry::Box2D bounds) { bounds_ = std::move(bounds); }
  [[nodiscard]] const std::optional<numeric::DoubleVector>& FrameSize() const { return frameSize_; }
  void SetFrameSize(std::optional<numeric::DoubleVector> size) { frameSize_ = std::move(size); }
  // Where the frame's centre is placed and the drawing turned about; absent: the frame's centre.
  [[nodiscard]] const std::optional<numeric::DoubleVector>& Centre() const { return centre_; }
  void SetCentre(std::optional<numeric::DoubleVector> centre) { centre_ = std::move(centre); }
  // The band's top-left and bottom-right corners.
  [[nodiscard]] const numeric::DoubleVector& MemberStart() const { return memberStart_; }
  void SetMemberStart(numeric::DoubleVector point) { memberStart_ = std::move(point); }
  [[nodiscard]] const numeric::DoubleVector& MemberEnd() const { return memberEnd_; }
  void SetMemberEnd(numeric::DoubleVector point) { memberEnd_ = std::move(point); }
  [[nodiscard]] const RegionTable& LabelRegions() const { return labelRegions_; }
  [[nodiscard]] const RegionTable& SelectionRegions() const { return selectionRegions_; }
  [[nodiscard]] const RegionTable& HandleRegions() const { return handleRegions_; }
  [[nodiscard]] const RegionTable& ItemRegions() const { return itemRegions_; }
  [[nodiscard]] const std::optional<SceneCurve>& Curve() const { return curve_; }
  void SetCurve(std::optional<SceneCurve> curve) { curve_ = std::move(curve); }
  // The member's length; nothing is drawn while it is absent or not positive.
  [[nodiscard]] const std::optional<numeric::Quantity>& Length() const { return length_; }
  void SetLength(std::optional<numeric::Quantity> length) { length_ = std::move(length); }
  // The member's angle; the drawing is turned by minus it.
  [[nodiscard]] const std::optional<numeric::Quantity>& Angle() const { return angle_; }
  void SetAngle(std::optional<numeric::Quantity> angle) { angle_ = std::move(angle); }
  [[nodiscard]] const std::shared_ptr<SceneElement>& Selected() const { return selected_; }
  void SetSelected(std::shared_ptr<SceneElement> item) { selected_ = std::move(item); }
  [[nodiscard]] double SymbolSize() const { return symbolSize_; }
  void SetSymbolSize(double size) { symbolSize_ = size; }
  [[nodiscard]] bool UseContentMargins() const { return useContentMargins_; }
  void SetUseContentMargins(bool value) { useContentMargins_ = value; }
  [[nodiscard]] const std::optional<double>& MarginOverride() const { return marginOverride_; }
  void SetMarginOverride(std::optional<double> margin) { marginOverride_ = margin; }
  [[nodiscard]] bool ShowPrimaryHandles() const { return showPrimaryHandles_; }
  void SetShowPrimaryHandles(bool value) { showPrimaryHandles_ = value; }
  // The span dimension under the lower labels (SpanDimensionLowOffset below the centre line)
  // instead of close under the member (SpanDimensionHighOffset).
  [[nodiscard]] bool LabelsBelowMember() const { return labelsBelowMember_; }
  void SetLabelsBelowMember(bool value) { labelsBelowMember_ = value; }
  [[nodiscard]] bool IncludeAllElements() const { return includeAllElements_; }
  void SetIncludeAllElements(bool value) { includeAllElements_ = value; }
  [[nodiscard]] bool DimUnselected() const { return dimUnselected_; }
  void SetDimUnselected(bool value) { dimUnselected_ = value; }
  [[nodiscard]] bool EmphasizeSelection() const { return emphasizeSelection_; }
  void SetEmphasizeSelection(bool value) { emphasizeSelection_ = value; }

  // Passes ShowPrimaryHandles to the primary handle set (when there is one).
  void ApplyHandleOption();

  // --- Geometry of the last layout ---

  // The theme's standard row height, 44.
  [[nodiscard]] static double DefaultSymbolSize();
  // The theme's tall row height rounded: 66.
  [[nodiscard]] static double TallRowHeight();
  [[nodiscard]] numeric::DoubleVector BoundsSize() const;
  [[nodiscard]] double MemberCentreY() const;
  [[nodiscard]] double BoundsCentreY() const;
  // The length in SI units; std::logic_error when the length is unset.
  [[nodiscard]] double LengthValue() const;
  // The length in SI units, 0 when unset.
  [[nodiscard]] double LengthOrZero() const;
  // The angle in radians, 0 when unset.
  [[nodiscard]] double RotationAngle() const;
  // The frame less the margin on the left and the right when UseContentMargins, else the frame.
  [[nodiscard]] geometry::Box2D ContentBounds() const;
  [[nodiscard]] double ContentWidth() const;
  // Model length per drawing unit.
  [[nodiscard]] double UnitsPerPoint() const;
  // (drawn length, x of the member start).
  [[nodiscard]] std::pair<double, double> MemberSpan() const;
  // The drawing x of a position along the member (SI length).
  [[nodiscard]] double ToDrawingX(double position) const;
  [[nodiscard]] double ToRelative(double position) const;
  // The position along the member (SI length) of a drawing x, from the member start.
  [[nodiscard]] double ToPosition(double x) const;
  [[nodiscard]] double ToPositionOf(const numeric::DoubleVector& point) const;
  [[nodiscard]] static std::pair<double, double> ExtendedEnds(double a, double b);
  // EndExtension outside the member's ends on its centre line.
  [[nodiscard]] numeric::DoubleVector ExtendedStart() const;
  [[nodiscard]] numeric::DoubleVector ExtendedEnd() const;
  // The member's ends on its centre line.
  [[nodiscard]] numeric::DoubleVector AxisStart() const;
  [[nodiscard]] numeric::DoubleVector AxisEnd() const;
  // MarginOverride, else the theme's frame margin for the box's width, 15 more in the compact
  // (phone landscape) layout.
  [[nodiscard]] double Margin(const geometry::Box2D& box) const;
  [[nodiscard]] geometry::Box2D MarginBox(const geometry::Box2D& box) const;
  // The y of the rows the layout places, from the frame's centre line.
  [[nodiscard]] double HandleRowY() const { return BoundsCentreY() + HandleRowOffset; }
  [[nodiscard]] double UpperLabelY() const { return BoundsCentreY() + UpperLabelOffset; }
  [[nodiscard]] double LowerLabelY() const { return BoundsCentreY() + LowerLabelOffset; }
  [[nodiscard]] double ItemRowY() const { return BoundsCentreY() + ItemRowOffset; }
  [[nodiscard]] double SpanDimensionY() const;
  // The end lines' reach: from MemberStart's y less EndLineReach to MemberEnd's y plus it.
  [[nodiscard]] std::pair<double, double> EndLineSpan() const;
  // The curve's value under a drawing x, interpolated linearly between its positions; 0 without a
  // curve, for an empty curve, a band of no length or an x that gives no number.
  // std::invalid_argument when the curve's two vectors differ in length.
  [[nodiscard]] double CurveValueAt(double x) const;

  // --- Items ---

  // Selected when it is one of the Elements, else null.
  [[nodiscard]] std::shared_ptr<SceneElement> SelectedElement() const;
  [[nodiscard]] bool IsNotSelected(const SceneElement& item) const;
  // Every item when IncludeAllElements; else selectable items and the member's own weight.
  [[nodiscard]] bool IsIncluded(const SceneElement& item) const;
  // Items whose element is not a point load or moment, then the selectable point loads and
  // moments, then the others; each group in the order given.
  [[nodiscard]] static ItemList OrderItems(std::span<const std::shared_ptr<SceneElement>> items);

  // --- Layout steps and touches ---

  // The first steps of a layout: the frame and centre, the curve copied from the diagram data and
  // the member band across the content box on the frame's centre line.
  void PlaceMember(const numeric::DoubleVector& start, const numeric::DoubleVector& end,
                   std::optional<numeric::DoubleVector> centre);
  // Lays the scene out for the frame from start to end and draws it: the frame's centre on
  // `centre` (the frame's own centre when absent), turned by minus `angle` (the scene's angle when
  // absent), the content, then the editor's handles. One SaveState / RestoreState pair brackets it.
  void Render(geometry::IDrawingTarget& target, const numeric::DoubleVector& start, const numeric::DoubleVector& end,
              std::optional<numeric::DoubleVector> centre, std::optional<double> angle, bool drawLabels);
  // Render into a box: the frame from the box's start corner to its end corner.
  void Render(geometry::IDrawingTarget& target, const geometry::Box2D& box,
              std::optional<numeric::DoubleVector> centre = std::nullopt, std::optional<double> angle = std::nullopt,
              bool drawLabels = true);
  // The layout of Render: the member, the items taking part and their views, the value scales, the
  // span dimension and the touch regions.
  void Layout(const numeric::DoubleVector& start, const numeric::DoubleVector& end,
              std::optional<numeric::DoubleVector> centre);
  void ApplyFrameTransform(geometry::IDrawingTarget& target, std::optional<double> angle) const;
  // Nothing while the length is unset or not positive.
  void DrawContent(geometry::IDrawingTarget& target, bool drawLabels);
  // The member's section figure extruded along the band from the design entry's appearance and
  // the diagram's outline, bent by the curve, at the band's points per metre. Nothing without a
  // design entry (a scene of the editing side that shows no section). Needs the graphics service
  // (services::NullReferenceError without one) and the current application theme.
  void DrawMemberFigure(geometry::IDrawingTarget& target) const;
  void DrawOverlay(geometry::IDrawingTarget& target);
  // Draws the selection over an already drawn scene: the frame transform with the scene's own
  // angle, the selected item with its caption and backdrop unless the content pass decorated it
  // (the two passes agree through the editor's flags), then the editor's extra items. No layout
  // and no saved state. services::NullReferenceError without an editor.
  void RenderSelection(geometry::IDrawingTarget& target);
  // The backdrops of the shown selectable items other than the active one, unless the selected
  // element's kind hides them.
  void DrawInteractiveFrames(geometry::IDrawingTarget& target, const std::shared_ptr<SceneElement>& active);
  // The caption (when the scene has fonts) and backdrop of the item's view, then the item.
  void DrawSelectedItem(geometry::IDrawingTarget& target, SceneElement& item);
  // Lays out the span label row of every item's view with its position layers, showing the
  // distances of the selected item. Needs Fonts.
  void LayOutLabelRows();
  // Rebuilds the four region tables from the last layout.
  void BuildRegions();
  // What lies under a point in scene coordinates (SymbolSceneHitTest::Find).
  [[nodiscard]] HitResult HitTest(const numeric::DoubleVector& point) const;

 private:
  std::weak_ptr<ISceneEditor> editor_;
  std::shared_ptr<const numeric::UnitPreferences> units_;
  services::TextRecord numberFormat_;
  std::shared_ptr<geometry::ITextMeasurer> fonts_;
  std::shared_ptr<const ElementValueRules> valueRules_;
  ItemList elements_;
  std::shared_ptr<SceneElement> defaultItem_;
  std::shared_ptr<const IDesignEntry> designEntry_;
  SymbolMemberContext memberContext_;
  DrawingStyleSet style_;
  ValueScale startScale_;
  ValueScale endScale_;
  std::shared_ptr<IHandleSet> primaryHandles_;
  std::shared_ptr<IHandleSet> secondaryHandles_;
  std::shared_ptr<ISpanDimension> spanDimension_;
  ItemList items_;
  ItemList visibleItems_;
  SceneDiagramData diagram_;
  LabelLanes upperLabels_{LabelLaneCount, LabelLaneHeight};
  LabelLanes lowerLabels_{LabelLaneCount, LabelLaneHeight};
  geometry::Box2D bounds_;
  std::optional<numeric::DoubleVector> frameSize_;
  std::optional<numeric::DoubleVector> centre_;
  numeric::DoubleVector memberStart_;
  numeric::DoubleVector memberEnd_;
  RegionTable labelRegions_;
  RegionTable selectionRegions_;
  RegionTable handleRegions_;
  RegionTable itemRegions_;
  std::optional<SceneCurve> curve_;
  std::optional<numeric::Quantity> length_;
  std::optional<numeric::Quantity> angle_;
  std::shared_ptr<SceneElement> selected_;
  double symbolSize_ = 44.0;
  bool useContentMargins_ = true;
  std::optional<double> marginOverride_;
  bool showPrimaryHandles_ = true;
  bool labelsBelowMember_ = true;
  bool includeAllElements_ = true;
  bool dimUnselected_ = true;
  bool emphasizeSelection_ = true;
};

}  // namespace ui::symbols
