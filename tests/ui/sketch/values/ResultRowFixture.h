// A page of input rows as the screens build it: three result rows (a length stored in metres and
// preferred in feet, a force limited to 0 < F <= 500 kN, an optional ratio) at the top and the
// keypad at the bottom, opened and closed by a keypad presenter that behaves as the screens' one:
// showing the keypad for a row first closes an open edit, and closing detaches the keypad, which
// ends the row's edit.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/LabelLayout.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "platform/views/View.h"
#include "services/core/TextRecord.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/IKeypadPresenter.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/KeypadView.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/symbols/theme/AppTheme.h"

namespace rowtest {

// Puts three rows and one keypad on a page, and records which rows were shown and what each handed
// over. A tap on an enabled row reaches the presenter, which attaches the keypad to that row's
// layer; closing detaches it, and a value the row accepts lands in that row's record. Both steps
// ask for a new layout, because the keypad's place depends on whether it is open. A test calls
// OpenPage() before it uses the fixture's other helpers, since they all go through the page it
// creates.
inline numeric::UnitKey Metres() { return numeric::UnitDefinitions::Metre().Key; }
inline numeric::UnitKey Feet() { return numeric::UnitDefinitions::Foot().Key; }
inline numeric::UnitKey Kilonewtons() { return numeric::UnitDefinitions::Kilonewton().Key; }
inline numeric::UnitKey Unitless() { return numeric::UnitDefinitions::Unitless().Key; }

// The presenter of the screens in the small: one keypad, one target at a time.
class PagePresenter : public ui::sketch::IKeypadPresenter {
 public:
  explicit PagePresenter(std::shared_ptr<ui::sketch::KeypadView> keypad) : keypad_(std::move(keypad)) {
    preferences_.SetUnit(numeric::QuantityKindTags::Length, Feet());
    preferences_.SetUnit(numeric::QuantityKindTags::Force, Kilonewtons());
    preferences_.SetUnit(numeric::QuantityKindTags::Dimensionless, Unitless());
  }

  void Show(ui::framework::Element& owner, const std::optional<geometry::Box2D>& /*anchor*/,
            const std::shared_ptr<ui::symbols::DrawingLayer>& target, const std::any& /*argument*/) override {
    // The open edit ends first, as on close: its row commits or restores before the next opens.
    Close();
    // Attaching while another edit is still open ends the program, so Close() has to come first.
    keypad_->Attach(target, preferences_);
    open_ = true;
    // Plain addresses that keep no row alive: a row can be destroyed after it was shown, so
    // compare these and do not dereference them.
    shows.push_back(&owner);
    if (onChange) onChange();
  }
  void Close() override {
    // Closing twice does nothing, which lets Show() and the fixture's destructor call this without
    // asking first.
    if (!open_) return;
    // Cleared before the detach, because detaching ends the row's edit and runs its callbacks:
    // they already see a closed keypad, and a nested Close() returns at once.
    open_ = false;
    keypad_->Detach();
    // Taking over from an open row notifies twice, once here and once at the end of Show().
    if (onChange) onChange();
  }
  std::optional<numeric::Quantity> GetKeypadValue() override { return keypad_->CurrentValue(); }
  [[nodiscard]] bool IsOpen() const override { return open_; }
  [[nodiscard]] numeric::UnitPreferences Preferences() const override { return preferences_; }
  // Four significant digits: 6 m is 19.685 ft, shown as 19.69 ft, and with fixed digits off a
  // third of a kilonewton reads 0.3333.
  [[nodiscard]] services::TextRecord NumberFormat() const override { return {"Significant", 4}; }

  std::function<void()> onChange;
  std::vector<const ui::framework::Element*> shows;

 private:
  std::shared_ptr<ui::sketch::KeypadView> keypad_;
  numeric::UnitPreferences preferences_;
  bool open_ = false;
};

// What a row handed to its owner.
struct Commits {
  // An empty optional in the list is a commit of "no value"; an edit that was dropped adds no
  // entry at all.
  std::vector<std::optional<numeric::Quantity>> values;
  int opened = 0;
};

class RowPageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  static constexpr double kRowTop = 80.0;
  static constexpr double kRowHeight = 44.0;

  RowPageContent() {
    using numeric::Quantity;
    using numeric::QuantityKindTags;
    length->SetUnitKind(std::string(QuantityKindTags::Length));
    length->SetCaption(geometry::LabelLayout::InitWithContent("L"));
    auto lengthState = std::make_shared<ui::sketch::ValueEditState>();
    lengthState->SetKindTag(std::string(QuantityKindTags::Length));
    lengthState->SetQuantity(Quantity(Metres(), 6.0));
    length->SetEditState(lengthState);

    force->SetUnitKind(std::string(QuantityKindTags::Force));
    force->SetCaption(geometry::LabelLayout::InitWithContent("F"));
    auto forceState = std::make_shared<ui::sketch::ValueEditState>();
    forceState->SetKindTag(std::string(QuantityKindTags::Force));
    forceState->SetLowerLimit(Quantity(Kilonewtons(), 0.0));
    // Makes 0 itself invalid: typing 0 and closing commits nothing and brings the last valid value
    // back.
    forceState->SetIsLowerLimitExclusive(true);
    forceState->SetUpperLimit(Quantity(Kilonewtons(), 500.0));
    forceState->SetQuantity(Quantity(Kilonewtons(), 120.0));
    force->SetEditState(forceState);

    ratio->SetUnitKind(std::string(QuantityKindTags::Dimensionless));
    ratio->SetCaption(geometry::LabelLayout::InitWithContent("k"));
    // Clearing this row and closing commits an empty value, where the force row would restore its
    // old one.
    ratio->SetOptionalEntry(true);
    ratio->SetEmptyText("not set");
    auto ratioState = std::make_shared<ui::sketch::ValueEditState>();
    ratioState->SetKindTag(std::string(QuantityKindTags::Dimensionless));
    ratioState->SetQuantity(Quantity(Unitless(), 0.85));
    ratio->SetEditState(ratioState);

    for (const auto& row : Rows()) {
      // The looks the input panels give their rows.
      row->SetEnteredStyle(ui::symbols::AppTheme::CreateBorderedRowStyle());
      row->SetPlainStyle(ui::symbols::AppTheme::CreateRoundedRowStyle());
      row->SetPresenter(presenter);
      // The callbacks below keep this reference. Adding the other rows does not move it, because a
      // std::map leaves its elements in place on insertion.
      Commits& record = commits[row.get()];
      row->SetValueCommitted([&record](const std::optional<numeric::Quantity>& value) {
        record.values.push_back(value);
        return true;
      });
      row->SetKeypadOpened([&record] { ++record.opened; });
    }
    presenter->onChange = [this] { InvalidateLayout(); };
  }

  [[nodiscard]] std::vector<std::shared_ptr<ui::sketch::ResultRow>> Rows() const { return {length, force, ratio}; }

  std::shared_ptr<ui::sketch::KeypadView> keypad = std::make_shared<ui::sketch::KeypadView>();
  // Built from the keypad, so it must stay declared after it: members are initialised in
  // declaration order.
  std::shared_ptr<PagePresenter> presenter = std::make_shared<PagePresenter>(keypad);
  std::shared_ptr<ui::sketch::ResultRow> length = std::make_shared<ui::sketch::ResultRow>();
  std::shared_ptr<ui::sketch::ResultRow> force = std::make_shared<ui::sketch::ResultRow>();
  std::shared_ptr<ui::sketch::ResultRow> ratio = std::make_shared<ui::sketch::ResultRow>();
  std::map<const ui::sketch::ResultRow*, Commits> commits;

 protected:
  void BuildContent() override { AddChildrenInOrder({length, force, ratio, keypad}); }
  void LayoutChildren() override {
    const geometry::Box2D box = Bounds();
    double y = kRowTop;
    for (const auto& row : Rows()) {
      // Rows start at y = 80, 132 and 184, each 44 high with a gap of 8, and keep a margin of 16
      // on both sides.
      row->SetFrame(geometry::Box2D::Init(16, y, box.Width() - 32, kRowHeight));
      y += kRowHeight + 8;
    }
    ui::sketch::KeypadLayout::PlaceInFrame(*keypad, box, presenter->IsOpen(), false, false);
  }
};

class RowPage : public ui::framework::PageBase {
 public:
  RowPage() { SetContent(content); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  std::shared_ptr<RowPageContent> content = std::make_shared<RowPageContent>();
};

// The resources base comes first, so it is set up before the harness fixture and torn down after
// it.
class RowPageFixture : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  // Closes the keypad while page and harness still exist, so an edit left open by a test ends
  // here. The page is null if OpenPage() was never called.
  ~RowPageFixture() override {
    if (page_) page_->content->presenter->Close();
    harness_.RunUntilIdle();
  }

  void OpenPage() {
    page_ = std::make_shared<RowPage>();
    Host().PushPage(page_, std::any(), std::nullopt, 1, [](const std::any&) {});
    harness_.Advance(std::chrono::milliseconds(1000));
  }
  [[nodiscard]] RowPageContent& Content() const { return *page_->content; }
  [[nodiscard]] ui::sketch::KeypadView& Keypad() const { return *Content().keypad; }
  [[nodiscard]] Commits& CommitsOf(const std::shared_ptr<ui::sketch::ResultRow>& row) const {
    // A row that is not on the page gets a fresh, empty record here instead of an error.
    return Content().commits[row.get()];
  }

  // Digits and points on the keypad; '<' is backspace.
  void Type(const std::string& keys) {
    for (const char c : keys) {
      if (c == '.') {
        Tap(*Keypad().PointKey());
      } else if (c == '<') {
        Tap(*Keypad().BackspaceKey());
      } else {
        // '7' gives key 7; any character besides digits, '.' and '<' would give an index outside 0
        // to 9.
        Tap(*Keypad().DigitKey(c - '0'));
      }
    }
  }
  // Backspace until the entry is empty.
  void Clear() {
    // Stops once no number is left, so 120 takes three taps; the bound of 16 ends the loop if the
    // entry never empties.
    for (int i = 0; i < 16 && Keypad().Entry().ToValue().Number.has_value(); ++i) {
      Tap(*Keypad().BackspaceKey());
    }
  }
  void CloseKeypad() {
    Content().presenter->Close();
    harness_.Advance(std::chrono::milliseconds(50));
  }

  std::shared_ptr<RowPage> page_;
};

}  // namespace rowtest
