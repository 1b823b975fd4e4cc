// A list element of members in sections, shown by the native list view on the visible page, with
// cell elements that log their resets and selected states.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/controls/ListElement.h"
#include "ui/ios/host/NativeIosCellView.h"
#include "ui/ios/host/NativeIosListView.h"

namespace hosttests {

struct Member {
  std::string Name;
  std::string Grade;
  friend bool operator==(const Member&, const Member&) = default;
};

using MemberList = ui::framework::ListElement<std::string, Member>;
using MemberSections = MemberList::Sections<std::string>;

// A cell element numbered in the order cells were made; it logs "reset <n>" and "selected <n> 0|1"
// and shows its selected state as a light blue background.
class LoggingCell : public ui::framework::PeerControlA {
 public:
  LoggingCell(int number, std::shared_ptr<std::vector<std::string>> log) : number_(number), log_(std::move(log)) {}

  [[nodiscard]] int Number() const { return number_; }
  [[nodiscard]] bool Selected() const { return selected_; }
  [[nodiscard]] int TreeChanges() const { return treeChanges_; }

  void ResetForBinding() override { log_->push_back("reset " + std::to_string(number_)); }
  void SetSelected(bool selected) override {
    selected_ = selected;
    log_->push_back("selected " + std::to_string(number_) + (selected ? " 1" : " 0"));
    SetBackgroundColor(selected ? geometry::ColorRgba(255, 214, 232, 255) : geometry::ColorRgba(0, 0, 0, 0));
  }
  void OnTreeChanged() override {
    ++treeChanges_;
    PeerControlA::OnTreeChanged();
  }

 private:
  int number_;
  std::shared_ptr<std::vector<std::string>> log_;
  bool selected_ = false;
  int treeChanges_ = 0;
};

class ListFixture : public PeerFixture {
 protected:
  static MemberSections TwoSections() {
    return {{"Beams", {{"IPE 200", {"IPE 200", "S235"}}, {"IPE 240", {"IPE 240", "S355"}}}},
            {"Columns", {{"HEB 200", {"HEB 200", "S355"}}}}};
  }

  // A list whose cells are LoggingCells bound to the member's name and grade; rows named in
  // selectedNames_ bind as selected. Every bind logs "bind <cell> <name> <row>".
  std::shared_ptr<MemberList> MakeList() {
    auto list = std::make_shared<MemberList>();
    list->SetCreateCellElement([this](MemberList&, const Member&) {
      auto cell = std::make_shared<LoggingCell>(static_cast<int>(cells_.size()), log_);
      cells_.push_back(cell);
      return cell;
    });
    list->SetBindCell([this](const std::shared_ptr<ui::framework::PeerControlA>& element, const Member& item,
                             std::int32_t row) {
      const auto cell = std::dynamic_pointer_cast<LoggingCell>(element);
      log_->push_back("bind " + (cell ? std::to_string(cell->Number()) : std::string("none")) + " " + item.Name + " " +
                      std::to_string(row));
      if (element) {
        element->ForwardObject(item.Name);
        element->ForwardObjectB(item.Grade);
      }
      return selectedNames_.contains(item.Name);
    });
    return list;
  }

  // Shown at the frame, with the rows given and reloaded.
  std::shared_ptr<ui::ios::NativeIosListView> ShowList(const std::shared_ptr<MemberList>& list,
                                                       const MemberSections& sections,
                                                       platform::Rect frame = {0, 100, 390, 600}) {
    auto view = Show<ui::ios::NativeIosListView>(list, frame);
    list->SetItems(sections, false);
    harness_.RunUntilIdle();
    return view;
  }

  // The cell element of a visible row.
  std::shared_ptr<LoggingCell> CellOf(const ui::ios::NativeIosListView& view, int section, int row) const {
    const auto cell = std::dynamic_pointer_cast<ui::ios::NativeIosCellView>(view.CellAt(platform::RowPath(row, section)));
    return cell ? std::dynamic_pointer_cast<LoggingCell>(cell->CellOwner()) : nullptr;
  }

  int SelectedCount() const {
    int count = 0;
    for (const auto& cell : cells_) count += cell->Selected() ? 1 : 0;
    return count;
  }

  std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
  std::vector<std::shared_ptr<LoggingCell>> cells_;
  std::set<std::string> selectedNames_;
};

}  // namespace hosttests
