// SketchEditorController: the touch logic of the frame sketch editor. It turns the four touch
// phases of the editor's view into edit-state steps (SketchEditActions) and frame edits through
// the navigation host's commands: in draw mode a gesture draws a member, in select mode touches
// select nodes, members and member ends and drag nodes and member ends, and in the view-only form
// touches only press and select. It converts between view points and sketch points, snaps sketch
// points to the grid, answers the toolbar's enabled-state questions and runs its commands.
//
// What lies under a finger is decided by HitTest, which orders the sketch's own probes
// (ui::sketch::SketchHitTest); this class adds no geometry of its own.
//
// Main thread only; every step replaces the edit state with a new one, so a state read at the
// start of a phase stays as it was while the phase runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/records/DocumentPackage.h"
#include "engine/records/EditorModel.h"
#include "engine/records/PointValues.h"
#include "engine/records/ProjectDocument.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/navigation/sketch/FrameEdits.h"
#include "ui/navigation/sketch/SketchEditActions.h"
#include "ui/sketch/frame/SketchComposer.h"
#include "ui/sketch/frame/SketchHitTest.h"

namespace ui::navigation {

class IPageDocuments;

class NavigationCommands;
class NavigationHost;

// What opening a page from the editor asks of the screen's lock section: the store target, the
// project (route argument) and, for a member's page, that member's design entry.
struct SketchOpenRequest {
  std::string Target;
  std::optional<std::string> RouteArgument;
  std::optional<engine::records::DesignWithShape> Entry;
  // The document code of the frame's members (set by the screen that runs the request): a page
  // opened for the entry stores its edits through it, into the frame.
  std::shared_ptr<IPageDocuments> Documents;
};

// What the controller reads of and calls on the editor's view.
class ISketchView : public ISketchEditView {
 public:
  [[nodiscard]] virtual NavigationHost& Host() = 0;
  // Model (metres) to view points, in the row-vector convention.
  [[nodiscard]] virtual numeric::TransformMatrix ViewTransform() const = 0;
  // The grid step in the display unit of each coordinate.
  [[nodiscard]] virtual double GridStep() const = 0;
  // The members' drawn bands of the last drawing.
  [[nodiscard]] virtual const sketch::MemberBands& Composition() const = 0;
  // The view is the editor's preview form: touches only press and select.
  [[nodiscard]] virtual bool IsPreview() const = 0;
  // Whether a newly drawn member starts with both ends released.
  [[nodiscard]] virtual bool DrawOption() const = 0;
  virtual void RefreshModeButtons() = 0;
  // The view's appearance (colours and tool states) refreshed as a whole.
  virtual void RefreshAppearance() = 0;
  // A tap on empty space in select or view-only mode, after the edit state is reset.
  virtual void EmptyTap() = 0;
  // Hands the request to the screen's lock section, which opens the page it names.
  virtual void RunLocked(const SketchOpenRequest& request) = 0;
};

enum class SketchEditMode : std::int32_t { ViewOnly = 0, Draw = 1, Select = 2 };

// What lies under a finger.
struct SketchHit {
  std::optional<engine::records::SketchNode> Node;
  // The member hit, or the member the hit node ends.
  std::optional<engine::records::SketchMember> Member;
  // The node is taken as an end of Member (an end handle was hit).
  bool IsEnd = false;
  // Where the hit node or handle is drawn (view points).
  std::optional<numeric::DoubleVector> Position;
};

class SketchEditorController {
 public:
  using Key = std::optional<std::string>;
  using NodeItems = sketch::NodeTable;
  using MemberItems = std::map<std::optional<std::string>, engine::records::SketchMember>;

  // A gesture must be drawn longer than this (view points) to make a member.
  static constexpr double kDrawThreshold = 11.0;

  // Select mode for an editing view, view-only for the preview form.
  explicit SketchEditorController(ISketchView& view);

  [[nodiscard]] SketchEditActions& Actions() { return actions_; }
  [[nodiscard]] const engine::records::EditorModel& Model() const { return actions_.State(); }
  [[nodiscard]] SketchEditMode Mode() const { return mode_; }
  // Any other value than the three modes makes the controller take no touch.
  void SetMode(SketchEditMode mode) { mode_ = mode; }
  [[nodiscard]] const numeric::DoubleVector& GrabOffset() const { return grabOffset_; }

  // ---- Modes.
  void EnterDrawMode();
  void EnterSelectMode();

  // ---- Toolbar predicates.
  [[nodiscard]] bool CanDeleteSelection() const;
  [[nodiscard]] bool HasSelectedMemberEnd() const;
  [[nodiscard]] bool HasSelectedNode() const;
  [[nodiscard]] bool HasSelectedMember() const;
  [[nodiscard]] bool IsDrawIdle() const;

  // ---- Toolbar commands.
  // The selected node removed, else the selected member; false when nothing is selected.
  bool DeleteSelection();
  void ApplyMemberEndCommand();
  void ApplyNodeRule1();
  void ApplyNodeRule2();
  void ApplyNodeRule3();
  void OpenSelectionPage();
  void OpenModelPage();

  // ---- Touch phases (only the input's position, in view points, is read).
  bool TouchesBegan(const framework::PointerInput& input);
  void TouchesMoved(const framework::PointerInput& input);
  SketchHit TouchesEnded(const framework::PointerInput& input);
  void TouchesCancelled();

  // ---- Conversions.
  [[nodiscard]] numeric::DoubleVector ModelToView(const engine::records::QuantityTriple& point) const;
  // None when the view transform has no inverse (a view of size 0).
  [[nodiscard]] std::optional<engine::records::QuantityTriple> ViewToModel(const numeric::DoubleVector& point) const;
  // Each coordinate rounded to the grid in its own display unit, a half to the even step.
  [[nodiscard]] engine::records::QuantityTriple SnapToGrid(const engine::records::QuantityTriple& point) const;
  [[nodiscard]] std::optional<engine::records::QuantityTriple> ViewToSnappedModel(
      const numeric::DoubleVector& point) const;

  // ---- Hit testing.
  [[nodiscard]] std::optional<sketch::NearestNodeHit> NearestNode(const numeric::DoubleVector& point,
                                                                  bool touchTolerance, const Key& excluded) const;
  // What lies under the point, in this order: the selected node again; the selected member's end
  // handle (with the finger's reach); an end node of the selected member; the nearest end handle
  // of any member (drawn reach); a plain node; the selected member's band; the nearest member's
  // band; nothing.
  [[nodiscard]] SketchHit HitTest(const framework::PointerInput& input, const NodeItems& nodes,
                                  const MemberItems& members, bool touchTolerance,
                                  const engine::records::EditorSelection& selection) const;

  // The current page's nodes and members by key.
  [[nodiscard]] NodeItems NodeDictionary() const;
  [[nodiscard]] MemberItems MemberDictionary() const;

 private:
  [[nodiscard]] NavigationHost& Host() const;
  [[nodiscard]] const engine::records::ProjectDocument& Page() const;
  void RefreshForMode();
  // The restraint toggle on the selected node, then the node tools refreshed.
  void ApplyNodeRule(void (NavigationCommands::*rule)(const Key&));
  // The point of a dragged end's node when its handle is at `handle`.
  [[nodiscard]] numeric::DoubleVector HandleToNode(const numeric::DoubleVector& handle, const Key& memberKey,
                                                   const Key& endNodeKey) const;
  void EndSelect(const engine::records::EditorModel& start, const SketchHit& hit);
  void EndDraw(const engine::records::EditorModel& start);

  ISketchView& view_;
  SketchEditActions actions_;
  numeric::DoubleVector grabOffset_;
  SketchEditMode mode_;
  // The sketch before the touch: where a refused drop returns to.
  FrameState dragOrigin_;
};

}  // namespace ui::navigation
