// NavigationCommands: the edits of the frame sketch as new pages on the navigation host. Each
// command takes the host's current page and member designs, makes the next page (a modified copy
// or a frame edit), and pushes it; as a rule with storing, so the step is stored and enters the
// history, whose back and forward are the sketch's undo and redo. Node-drag previews and a
// detached member end during a drag are pushed without storing.
//
// The owner list keeps one design per member filed under the member's key: deleting a member
// drops the designs of keys that no longer name a member, and a renewed or replaced design takes
// the place of every entry of its key.
//
// Every command needs a current page (services::NullReferenceError without one). Main thread only.
#pragma once

#include <any>
#include <optional>
#include <string>

#include "engine/records/DesignSettingsBlock.h"
#include "engine/records/PointValues.h"
#include "numeric/UnitPreferences.h"
#include "ui/navigation/sketch/FrameEdits.h"

namespace ui::navigation {

class NavigationHost;

class NavigationCommands {
 public:
  using Key = std::optional<std::string>;

  explicit NavigationCommands(NavigationHost& host) : host_(host) {}

  [[nodiscard]] NavigationHost& Host() const { return host_; }

  // A copy of the page with its argument (the child it opens) set; the owner stays.
  void OpenChild(const Key& argument);
  // The page's settings merged with the given parts (absent parts stay as they are).
  void ApplySettings(const std::optional<numeric::UnitPreferences>& units,
                     const std::optional<engine::records::DesignSettingsBlock::TextAndCode>& textAndCode,
                     std::optional<std::uint8_t> flag);
  void SetUnits(const numeric::UnitPreferences& units);
  void SetCode(const std::optional<std::string>& text, std::int32_t code);
  void SetFlag(std::uint8_t flag);

  // A member drawn from `start` to `end`, starting from the project's own design (its shape, when
  // it has one, under a new identity the member's design names), its design appended to the
  // owner. False, and nothing pushed, when the frame edits refuse the draw (both ends on one node
  // or at one place).
  bool AddMember(const engine::records::DrawAnchor& start, const engine::records::DrawAnchor& end, bool released);
  // The member removed (the node with every member at it), and with it every owner entry whose
  // key no longer names a member.
  void DeleteMember(const Key& memberKey);
  void DeleteNode(const Key& nodeKey);

  // The node shown at the point with its members' models rebuilt, neither stored nor in the
  // history; nothing is pushed when the node is already there.
  void PreviewNodeMove(const Key& nodeKey, const engine::records::QuantityTriple& point);
  // The end of a drag. Without a target the node stays where the last preview put it and the
  // designs of its members are rebuilt and stored. With a target the node is merged into it. When
  // the frame edits refuse the merge (the two nodes share a member, or are one), `origin`, the
  // state before the drag, is pushed again with storing and false is returned; without an origin
  // the current state is stored as it is.
  bool CommitNodeMove(const Key& nodeKey, const Key& target, const FrameState& origin = nullptr);
  // The member's end pulled off its node to the point; the key of the node the drag goes on
  // with. Stored when `store` is set.
  std::string DetachMemberEnd(const Key& memberKey, const Key& endNodeKey,
                              const engine::records::QuantityTriple& point, bool store);

  // The release of the member's end at the node toggled.
  void ApplyMemberEnd(const Key& memberKey, const Key& endNodeKey);
  // The node's restraint in x, in y and in rotation toggled.
  void ApplyNodeRule1(const Key& nodeKey);
  void ApplyNodeRule2(const Key& nodeKey);
  void ApplyNodeRule3(const Key& nodeKey);

  // Every design of the member's key stored again; the first one stored takes the place of every
  // entry of that key, and the member names its revision.
  void UpdateMember(const Key& memberKey);
  // The design (std::shared_ptr<const engine::records::DesignInput>) and its shape
  // (std::shared_ptr<const engine::records::ShapeModel>, or empty) take the place of every owner
  // entry of the design's key, and the members of that key name its revision. Any other type is
  // services::InvalidCastError, and nothing changes.
  void ReplaceItem(const std::any& item, const std::any& value);

 private:
  [[nodiscard]] const FrameState& Current() const;
  void PushPage(const FramePage& page, bool store);
  void PushState(const FrameState& state, bool store);
  // The page with the owner entries of the members it still has, stored.
  void PushWithoutDeleted(const FrameState& state, const FramePage& page);

  NavigationHost& host_;
};

}  // namespace ui::navigation
