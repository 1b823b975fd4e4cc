// SymbolEditing: the elements of a symbol drawing rebuilt from the member's inputs after every
// change. The rebuild reuses the element (with its view, its drag and fall state and its
// selection identity) of every input that is still there, matched by the input's Id and symbol
// kind, so a selection and a drag survive a recalculation. The scene's SymbolModel is the working
// copy of the inputs that drags and the editor's commands change; the owner writes it back into
// the design and binds again.
//
// SymbolDesignBinding carries the two operations with which the page controller pushes a new
// design state into a drawing: the member context and the inputs.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "numeric/Quantity.h"
#include "ui/symbols/scene/MemberContext.h"

namespace engine::records {
class IDesignDocument;
}

namespace ui::symbols {

class IInputValue;
class SceneElement;
class SpanGeometry;
class SymbolModel;
class SymbolScene;
class SymbolSceneEditor;

using InputList = std::vector<std::shared_ptr<IInputValue>>;

class SymbolEditing {
 public:
  // Binds the scene: a model and the geometry service over it, and the element of the member's
  // own weight.
  explicit SymbolEditing(std::shared_ptr<SymbolScene> scene);

  [[nodiscard]] const std::shared_ptr<SymbolScene>& Scene() const { return scene_; }
  [[nodiscard]] const std::shared_ptr<SymbolModel>& Model() const { return model_; }
  [[nodiscard]] const std::shared_ptr<SpanGeometry>& Geometry() const { return geometry_; }
  // The design the last bind drew; null before the first.
  [[nodiscard]] const std::shared_ptr<const engine::records::IDesignDocument>& Design() const { return design_; }
  // Drawn across the member while its item (the member's own-weight load) is set.
  [[nodiscard]] const std::shared_ptr<SceneElement>& SelfWeightElement() const { return selfWeight_; }
  // The scene's member context.
  [[nodiscard]] const SymbolMemberContext& MemberContext() const;
  void SetMemberContext(SymbolMemberContext context);

  // Rebuilds the elements from the design: the scene takes q as its member length and nq as its
  // angle; the model becomes the design's point loads, distributed loads and nodes (in that
  // order), each one selectable element; then the dragged item when no model item has its Id;
  // then the extra items, drawn only. An element of the last build is reused for an item of the
  // same Id and kind (the first one wins); an item whose Id an earlier model item has is drawn
  // but not selectable and is reported once per design through the soft guard. The own-weight
  // element follows last while the member has an own-weight load, from 0 to the design's length.
  // An item whose kind names no symbol fails through the strict guard.
  void BindElementEditor(std::shared_ptr<const engine::records::IDesignDocument> target, const numeric::Quantity& q,
                         const std::optional<numeric::Quantity>& nq, const InputList* extra,
                         const std::shared_ptr<IInputValue>& dragged);
  // The same from the model's current items (after one was changed in place) and the last design;
  // nothing before the first bind.
  void Rebind(const numeric::Quantity& q, const std::optional<numeric::Quantity>& nq,
              const std::shared_ptr<IInputValue>& dragged);
  // Appends the element (until the next bind) and adds its item to the model.
  void AddElement(const std::shared_ptr<SceneElement>& element);
  // Readies every element to be thrown: not placed, and a random kick: x in [-1.2, 1.2), y in
  // (-1.8, -0.8] (upwards). Two draws per element in element order from one generator seeded
  // with `seed`, else from the platform's random source.
  void ScatterElements(std::optional<std::uint64_t> seed = std::nullopt);

 private:
  void Bind(const InputList& inputs, const InputList& ranges, const InputList& bounds, const numeric::Quantity& q,
            const std::optional<numeric::Quantity>& nq, const InputList* extra,
            const std::shared_ptr<IInputValue>& dragged);
  void ReportDuplicate(const std::string& id);
  void BindSelfWeight();

  std::shared_ptr<SymbolScene> scene_;
  std::shared_ptr<SymbolModel> model_;
  std::shared_ptr<SpanGeometry> geometry_;
  std::shared_ptr<SceneElement> selfWeight_;
  std::shared_ptr<const engine::records::IDesignDocument> design_;
  // The kind each current element's symbol was made for: an input's kind may change in place (the
  // support chooser), and its element must then be made anew.
  std::map<const SceneElement*, std::string> viewKinds_;
  // The design the duplicate Ids below were reported for, and those Ids.
  std::optional<std::string> reportedDesign_;
  std::set<std::string> reportedIds_;
};

struct SymbolDesignBinding {
  // The editor's PendingQuantity = p; then ApplyDesignContext over the editor's scene with the
  // editor's selected item as the dragged one while it drags.
  static void ApplyDesign(SymbolSceneEditor& editor, std::shared_ptr<const SupportTable> table,
                          std::shared_ptr<const void> firstDetail, std::optional<std::array<double, 2>> extent,
                          std::shared_ptr<const void> secondDetail, std::optional<numeric::Quantity> p,
                          const InputList* fallback, std::shared_ptr<const engine::records::IDesignDocument> design,
                          const numeric::Quantity& q, const std::optional<numeric::Quantity>& nq);
  // Replaces the member context first; the extra items are the table's entries' items in order
  // when there is a table, else the fallback items (none when null); then BindElementEditor.
  static void ApplyDesignContext(std::shared_ptr<const engine::records::IDesignDocument> design, SymbolEditing& editing,
                                 std::shared_ptr<const SupportTable> table, std::shared_ptr<const void> firstDetail,
                                 std::optional<std::array<double, 2>> extent, std::shared_ptr<const void> secondDetail,
                                 const InputList* fallback, const numeric::Quantity& q,
                                 const std::optional<numeric::Quantity>& nq,
                                 const std::shared_ptr<IInputValue>& dragged);
};

}  // namespace ui::symbols
