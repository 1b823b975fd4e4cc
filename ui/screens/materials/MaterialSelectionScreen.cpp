// The material selection screen: building, wiring, layout, the queued filter and the detail.
#include "ui/screens/materials/MaterialSelectionScreen.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/project/catalogue/MaterialCatalog.h"
#include "platform/runtime/Runtime.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/INativeView.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/base/MainLoopAction.h"
#include "ui/screens/base/PanelTransitions.h"

namespace ui::screens {

namespace {

framework::ControlStyle DefaultStyleOfTheme() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the material selection needs the current theme");
  return theme->DefaultStyle();
}

// The handler that runs the action on the screen while it lives.
template <class Action>
auto OnScreen(const std::weak_ptr<framework::Element>& weak, Action action) {
  // The handler keeps the screen weakly: the screen owns the controls that store it, so a strong
  // pointer would form a cycle. The cast is unchecked, so the weak pointer must come from a
  // MaterialSelectionScreen; once locked, it keeps the screen alive until the action returns.
  return [weak, action](auto&&... args) {
    if (const auto self = std::static_pointer_cast<MaterialSelectionScreen>(weak.lock())) {
      action(*self, std::forward<decltype(args)>(args)...);
    }
  };
}

}  // namespace

MaterialSelectionScreen::MaterialSelectionScreen(RowCalculations::Calculate calculate)
    : calculate_(std::move(calculate)),
      style_(DefaultStyleOfTheme()),
      filterQueue_(services::WorkQueue::Create(kQueueName, 1)) {
  filterQueue_->SetFlushDelay(kFilterDelayMs);
}

MaterialSelectionScreen::~MaterialSelectionScreen() = default;

// Before BuildContent both pointers are null and the source is just stored; BuildContent then
// hands it to the list and the detail.
void MaterialSelectionScreen::SetSource(CalculationSource source) {
  source_ = std::move(source);
  if (list_) list_->Source() = source_;
  if (detail_) detail_->SetSource(source_);
}

bool MaterialSelectionScreen::ShowsTrailingButton() const { return !noTrailingButton_ && !embeddedMode_; }

framework::SafeInsets MaterialSelectionScreen::Insets() const {
  return embeddedMode_ ? framework::SafeInsets{} : TitledScreen::HostInsets();
}

// Reads the owner's settings as they stand now: a later SetSelection does not reach the list, and
// a later SetEmbeddedMode changes neither the caption nor the detail's mode.
void MaterialSelectionScreen::BuildContent() {
  header_ = std::make_shared<TitledScreen>();
  if (embeddedMode_) header_->SetLeftCaption(LocalizedMaterialText(std::string(kEmbeddedCaptionKey)));
  header_->SetShowRightButton(ShowsTrailingButton());
  header_->BuildHeader();

  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    auto tab = std::make_shared<framework::LabeledControl>();
    tab->SetText(LocalizedMaterialText(std::string(kTabKeys[i])).value_or(std::string()));
    tab->Refresh();
    tab->SetPadding(framework::Margins(kTabPadding));
    tabs_[i] = std::move(tab);
  }

  searchField_ = std::make_shared<framework::PeerControlD>();
  searchField_->ForwardPairFor(style_.Text.Main);
  searchField_->ForwardValueFor(style_.TextSecondary.Main);
  searchField_->ForwardTarget(LocalizedMaterialText(std::string(kSearchPlaceholderKey)).value_or(std::string()));

  list_ = std::make_shared<MaterialListControl>(platform::Runtime::Pool(), platform::Runtime::Main(),
                                                RowCalculations::DefaultLimit(), calculate_);
  list_->Source() = source_;
  list_->SetSelectedKey(selection_.SelectedKey);
  list_->AttachCallbacks();
  list_->ReloadItems();

  detail_ = std::make_shared<MaterialDetailScreen>(calculate_);
  detail_->SetEmbeddedMode(embeddedMode_);
  detail_->SetSource(source_);

  // In drawing order: the search field above the header band it sits in, the detail over all.
  AddChildrenInOrder({header_, tabs_[0], tabs_[1], tabs_[2], searchField_, list_, detail_});
}

void MaterialSelectionScreen::OnAttached() {
  Element::OnAttached();
  // BuildContent makes all children together, so a set header_ also vouches for the tabs, the
  // search field, the list and the detail.
  if (!header_) return;
  AttachHandlers();
  ApplyStyle();
}

void MaterialSelectionScreen::OnDetached() {
  if (header_) DetachHandlers();
  Element::OnDetached();
}

void MaterialSelectionScreen::AttachHandlers() {
  const std::weak_ptr<Element> weak = weak_from_this();
  header_->AttachHandler();
  searchField_->SetTextChanged(
      OnScreen(weak, [](MaterialSelectionScreen& s, const std::string& text) { s.SetSearchText(text); }));
  // A tab's index is its category: the last tab captures i = 2 by value, so its tap calls
  // SelectCategoryAndFilter(2).
  for (int i = 0; i < kTabCount; ++i) {
    tabs_[static_cast<std::size_t>(i)]->SetTapAction(
        OnScreen(weak, [i](MaterialSelectionScreen& s, framework::Element&) { s.SelectCategoryAndFilter(i); }));
  }
  list_->SetItemSelected(OnScreen(weak, [](MaterialSelectionScreen& s, const std::shared_ptr<framework::PeerControlA>&,
                                           const MaterialListItem& item) { s.OnRowSelected(item); }));
  detail_->SetCloseRequested(OnScreen(weak, [](MaterialSelectionScreen& s) { s.HideDetail(); }));
  detail_->SetChooseRequested(
      OnScreen(weak, [](MaterialSelectionScreen& s, const MaterialListItem& item) { s.ChooseItem(item); }));
}

void MaterialSelectionScreen::DetachHandlers() {
  header_->DetachHandler();
  searchField_->SetTextChanged(nullptr);
  for (const auto& tab : tabs_) tab->SetTapAction(nullptr);
  list_->SetItemSelected(nullptr);
  detail_->SetCloseRequested(nullptr);
  detail_->SetChooseRequested(nullptr);
}

void MaterialSelectionScreen::ApplyStyle() {
  if (!header_) return;
  header_->ApplyStyle();
  header_->LeftButton()->Refresh();
  // Every tab is themed again because a change touches two of them: going from category 0 to 2,
  // tab 0 loses Selected and tab 2 gains it. A category outside 0 to 2 marks no tab.
  for (int i = 0; i < kTabCount; ++i) {
    framework::ThemeStyleOptions options;
    options.Selected = category_ == i;
    options.AsItem = true;
    tabs_[static_cast<std::size_t>(i)]->ApplyTheme(style_, options);
  }
  // The detail covers the list: a translucent screen colour is laid over the style's background
  // so that no row shows through.
  const geometry::ColorRgba back = BackgroundColor();
  // The style's background may be translucent too, so its alpha is raised to 255 before the blend.
  // A screen colour with A = 255 is used as it is; one with A = 128 is blended.
  detail_->SetBackgroundColor(back.A >= 255 ? back : back.CompositeOverOpaque(style_.Background.WithAlpha(255)));
}

void MaterialSelectionScreen::OnTreeChanged() {
  Element::OnTreeChanged();
  if (!header_) return;
  // Replaces the whole style, so one given through SetStyle lasts until the next tree change. The
  // search field's two colours are forwarded again here because ApplyStyle does not touch them.
  style_ = DefaultStyleOfTheme();
  searchField_->ForwardPairFor(style_.Text.Main);
  searchField_->ForwardValueFor(style_.TextSecondary.Main);
  ApplyStyle();
}

void MaterialSelectionScreen::LayoutChildren() {
  if (!header_) return;
  const geometry::Box2D bounds = Bounds();
  const framework::SafeInsets insets = Insets();
  // Only the side insets narrow the content; the top one is already part of HeaderHeight. The
  // clamp keeps the width at 0 when the insets exceed the bounds.
  const geometry::Box2D c = geometry::Box2D::Init(bounds.X() + insets.Left, bounds.Y(),
                                                  std::max(0.0, bounds.Width() - insets.Left - insets.Right),
                                                  bounds.Height());
  const geometry::Box2D headerBox = geometry::Box2D::Init(c.X(), c.Y(), c.Width(), HeaderHeight());
  // Asked again at each layout, so a changed mode takes effect here; it must precede the search
  // field's frame, whose right margin depends on the button.
  header_->SetShowRightButton(ShowsTrailingButton());
  header_->SetFrame(headerBox);
  const double headerBottom = headerBox.Bottom();

  // The tabs share the width left between the two paddings: at 375 wide, w = (375 - 10) / 3, about
  // 121.7, so they start at about 5, 126.7 and 248.3 and end at 370.
  const double w = (c.Width() - kTabPadding - kTabPadding) / kTabCount;
  for (int i = 0; i < kTabCount; ++i) {
    tabs_[static_cast<std::size_t>(i)]->SetFrame(
        geometry::Box2D::Init(c.X() + kTabPadding + i * w, headerBottom, w, kTabHeight));
  }

  // The right margin leaves room for the trailing button if there is one: at 375 wide the field is
  // 375 - 49 - 49 = 277 with it and 375 - 49 - 5 = 321 without. With the header's bottom at 64,
  // the field runs from 16 to 60.
  const double r = header_->ShowRightButton() ? kStep : kTabPadding;
  searchField_->SetFrame(geometry::Box2D::Init(std::round(headerBox.X() + kStep),
                                               std::round(headerBottom - kControlSize - kSearchLift),
                                               std::round(headerBox.Width() - kStep - r), kControlSize));

  const double listTop = headerBottom + kTabHeight;
  list_->SetFrame(geometry::Box2D::Init(c.X(), listTop, c.Width(), std::max(0.0, c.Bottom() - listTop)));
  LayoutDetail();
}

// Works out its frame from the bounds itself, because ShowDetail and HideDetail call it outside a
// full layout. Without a native peer only the frame is set; detailShown_ keeps the state for the
// next layout that finds one.
void MaterialSelectionScreen::LayoutDetail() {
  if (!detail_) return;
  const geometry::Box2D bounds = Bounds();
  const framework::SafeInsets insets = Insets();
  detail_->SetFrame(geometry::Box2D::Init(bounds.X() + insets.Left, bounds.Y(),
                                          std::max(0.0, bounds.Width() - insets.Left - insets.Right),
                                          bounds.Height()));
  if (const auto peer = detail_->NativePeer()) PanelTransitions::ApplyState(detailShown_, *peer);
}

void MaterialSelectionScreen::SetSearchText(std::optional<std::string> text) {
  searchText_ = std::move(text);
  RequestFilter(false);
}

void MaterialSelectionScreen::SelectCategory(int category) {
  category_ = category;
  ApplyStyle();
}

void MaterialSelectionScreen::SelectCategoryAndFilter(int category) {
  SelectCategory(category);
  RequestFilter(true);
}

// The request copies the category and text of now, so later changes need a request of their own.
// The weak pointer is locked only inside the main-loop step, so the worker never holds the screen
// and cannot be the one to destroy it.
void MaterialSelectionScreen::RequestFilter(bool runNow) {
  const std::weak_ptr<Element> weak = weak_from_this();
  // The queue may flush on a worker: the filter itself is handed to the main loop, where the list
  // may be touched.
  filterQueue_->Post(
      [weak, category = category_, text = searchText_] {
        RunOnMainLoop([weak, category, text] {
          if (const auto self = std::static_pointer_cast<MaterialSelectionScreen>(weak.lock())) {
            self->ApplyFilter(category, text);
          }
        });
      },
      services::QueuePostOptions{.runNow = runNow});
}

void MaterialSelectionScreen::ApplyFilter(int category, const std::optional<std::string>& text) {
  if (list_) list_->ApplyFilter(category, text);
}

// Moves to the selected material's category before RequestFilter, which captures category_ when it
// is called; the other way round the list would be filtered by the old tab. The current search
// text stays in force. Without a selected key only the filter is requested.
void MaterialSelectionScreen::SyncToSelection() {
  if (!list_) return;
  const auto& key = list_->SelectedKey();
  if (key) {
    // The library refuses a key that cannot name a stored material; such a key, like one that
    // names nothing, leaves the category as it is.
    std::optional<engine::codes::MaterialRecord> material;
    try {
      material = engine::project::MaterialCatalog::FindOrDefault(*key).Material;
    } catch (const std::exception&) {
      material.reset();
    }
    if (material && material->Category) {
      category_ = MaterialCategory::Of(material->Category);
      ApplyStyle();
    }
  }
  RequestFilter(true);
  if (key) list_->ScrollToItem(key, false);
}

// Updates the list and the detail but not selection_, so Selection() still returns what the owner
// set. Before BuildContent it does nothing.
void MaterialSelectionScreen::SetSelectionKey(const std::optional<std::string>& key) {
  if (list_) list_->SetSelectedKey(key);
  if (detail_) detail_->Recalculate();
}

void MaterialSelectionScreen::OnRowSelected(const MaterialListItem& item) {
  if (!detail_) return;
  // The detail gets its item before it is shown, so it does not appear with the previous material.
  detail_->Select(item);
  ShowDetailAnimated();
}

void MaterialSelectionScreen::ShowDetailAnimated() {
  const std::weak_ptr<Element> weak = weak_from_this();
  PanelTransitions::RunStep([weak] {
    if (const auto self = std::static_pointer_cast<MaterialSelectionScreen>(weak.lock())) self->ShowDetail();
  });
}

void MaterialSelectionScreen::ShowDetail() {
  // The flag comes first, since LayoutDetail passes it on to the native peer.
  detailShown_ = true;
  LayoutDetail();
}

void MaterialSelectionScreen::HideDetail() {
  detailShown_ = false;
  LayoutDetail();
}

// Leaves the detail shown; closing it or the screen is up to the owner's callback.
void MaterialSelectionScreen::ChooseItem(const MaterialListItem& item) {
  if (itemChosen_) itemChosen_(item);
}

}  // namespace ui::screens
