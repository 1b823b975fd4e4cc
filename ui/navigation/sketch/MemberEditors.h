// MemberEditors: the symbol editors of the members of one navigation state of the frame, one per
// member in the frame's member order. A rebuild keeps the editor of every member that is still
// there (the same object, so it keeps its selection and interaction), makes editors only for new
// members and lets the editors of removed members go. Every editor gets its member's length and
// direction from the end nodes, and the member's design.
//
// The set is a value: Build and Update make new sets. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/DocumentPackage.h"
#include "ui/navigation/sketch/SymbolPageEditor.h"

namespace ui::sketch {
class IKeypadPresenter;
}
namespace ui::framework {
class Element;
}

namespace ui::navigation {

class SketchTouchRouter;

struct MemberEditorEntry {
  std::optional<std::string> Member;
  std::shared_ptr<IMemberEditor> Editor;

  friend bool operator==(const MemberEditorEntry&, const MemberEditorEntry&) = default;
};

// One member's values of the calculation set-up.
struct EditorContextItem {
  std::optional<std::string> Member;
  std::vector<double> Values;

  friend bool operator==(const EditorContextItem&, const EditorContextItem&) = default;
};

// The set-up value the navigation host computes for the current state, as the member editors
// read it. Without a value, Tag and Items are absent.
struct EditorContext {
  bool HasValue = false;
  std::shared_ptr<const void> Tag;
  std::optional<std::vector<EditorContextItem>> Items;
  std::shared_ptr<const void> Source;
};

// Makes the symbol editor of a new member (read-only or not).
using MemberEditorFactory = std::function<std::shared_ptr<IMemberEditor>()>;

// What a build shares among the editors it makes.
struct MemberEditorServices {
  // The symbol editors' maker; the real symbol scene editor when none is given.
  MemberEditorFactory Factory;
  // The keypad a tapped value opens, and the element it is shown over; none: values are not
  // entered through a keypad.
  std::shared_ptr<sketch::IKeypadPresenter> Keypad;
  framework::Element* KeypadOwner = nullptr;
  // The router that takes the editors' edits and redraws; none for a static sketch.
  SketchTouchRouter* Router = nullptr;
};

struct MemberEditors {
  using State = std::shared_ptr<const engine::records::NavigationState>;

  State NavigationState;
  std::vector<MemberEditorEntry> Entries;
  // HasValue, Tag and Items of the last context (absent until the first update).
  std::optional<EditorContext> Context;
  std::shared_ptr<const void> ContextSource;

  // services::NullReferenceError without a state or a page.
  [[nodiscard]] static MemberEditors Build(const State& state, const MemberEditors* previous, bool readOnly,
                                           const MemberEditorServices& services);
  [[nodiscard]] static MemberEditors Update(const MemberEditors& set, const EditorContext& context);

  // The editor of the first entry of the member; null when there is none.
  [[nodiscard]] std::shared_ptr<IMemberEditor> Find(const std::optional<std::string>& member) const;

  // The real symbol editor of a member: its own animation map, all four options off.
  [[nodiscard]] static std::shared_ptr<IMemberEditor> MakeSymbolEditor();
};

}  // namespace ui::navigation
