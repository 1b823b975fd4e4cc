// The three choice panes of a calculation page's side column, each a thin frame
// around the screen it shows: the shape pane around the section picker, the
// material pane around the material selection screen, and the subject pane, a
// titled screen whose inner view shows the page's current subject. The pane
// switcher owns them, shows one at a time and wires their handlers.
//
// Each pane fills its frame with its screen. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/core/LockedSection.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/catalogue/SectionQueries.h"
#include "ui/screens/materials/MaterialSelectionScreen.h"
#include "ui/screens/routing/RouteTarget.h"
#include "ui/screens/sections/SectionPickerScreen.h"
#include "ui/screens/services/UnitContext.h"
#include "ui/screens/settings/DisplaySettingsScreen.h"

namespace ui::navigation {
class PageController;
}

namespace ui::screens {
struct PageSubject;
}

namespace ui::calculation {

class ShapePane : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using Action = std::function<void()>;
  using ShapeChosenCallback = screens::SectionPickerScreen::ChosenCallback;

  ShapePane();

  [[nodiscard]] const std::shared_ptr<screens::SectionPickerScreen>& Screen() const { return screen_; }
  // Set by the switcher before the build: the pane is shown in a page's side
  // column.
  [[nodiscard]] bool Flag() const { return flag_; }
  void SetFlag(bool flag) { flag_ = flag; }
  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  // The page's lock, handed to the picker as its context.
  [[nodiscard]] const std::shared_ptr<services::LockedSection>& LockSection() const { return lockSection_; }
  void SetLockSection(std::shared_ptr<services::LockedSection> section);
  // The picker's own background.
  void SetInnerBackground(const geometry::ColorRgba& colour) { screen_->SetBackgroundColor(colour); }

  // The picker's panel laid out again as the pane comes into view.
  virtual void ActivatePane();
  // The picker's lists filled again.
  virtual void RefreshPane();
  // The picker's units, with its properties shown again in them.
  void SetUnits(const screens::UnitContext& units) { screen_->SetUnitContext(units); }
  // The design's section kind: the shape editor starts from it.
  void ShowSection(const std::optional<std::string>& shapeKind) { screen_->ShowShapeKey(shapeKind, shapeKind); }

  // The picker's back button; nothing while unset.
  // Run by the screen's back button; held here because the screen makes its
  // header only when it is built.
  void SetDoneAction(Action action);
  [[nodiscard]] const Action& DoneAction() const { return doneAction_; }
  // Told the chosen section and its angle in whole degrees.
  void SetShapeChosen(ShapeChosenCallback callback) { screen_->SetSectionChosen(std::move(callback)); }
  [[nodiscard]] const ShapeChosenCallback& ShapeChosen() const { return screen_->SectionChosen(); }
  // The picker's shape editor, its optional sub-view: told a parametric shape chosen whole. Held
  // here and handed on once the editor exists.
  using ParametricChosenCallback = screens::ParametricShapeEditor::ShapeChosenCallback;
  void SetParametricChosen(ParametricChosenCallback callback);
  [[nodiscard]] const ParametricChosenCallback& ParametricChosen() const { return parametricChosen_; }
  // The shape editor once the picker has built it; null before.
  [[nodiscard]] screens::ParametricShapeEditor* SubView() const;

 protected:
  void BuildContent() override;
  void LayoutChildren() override;

 private:
  std::shared_ptr<screens::SectionPickerScreen> screen_;
  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<services::LockedSection> lockSection_;
  Action doneAction_;
  ParametricChosenCallback parametricChosen_;
  bool flag_ = false;
};

class MaterialPane : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using Action = std::function<void()>;
  using ItemChosenCallback = screens::MaterialSelectionScreen::ItemChosenCallback;

  MaterialPane();

  [[nodiscard]] const std::shared_ptr<screens::MaterialSelectionScreen>& Screen() const { return screen_; }
  // Set by the switcher before the build: embedded, so no insets and the
  // header's caption.
  [[nodiscard]] bool Flag() const { return screen_->EmbeddedMode(); }
  void SetFlag(bool flag) { screen_->SetEmbeddedMode(flag); }
  [[nodiscard]] const screens::PageAddress& Route() const { return route_; }
  void SetRoute(screens::PageAddress route) { route_ = std::move(route); }
  [[nodiscard]] const std::shared_ptr<services::LockedSection>& LockSection() const { return lockSection_; }
  void SetLockSection(std::shared_ptr<services::LockedSection> section) { lockSection_ = std::move(section); }
  // A small holder of the page's controller, which outlives the pane.
  [[nodiscard]] const std::shared_ptr<navigation::PageController*>& ControllerHolder() const { return holder_; }
  void SetControllerHolder(std::shared_ptr<navigation::PageController*> holder) { holder_ = std::move(holder); }
  // The list's background.
  void SetListBackground(const geometry::ColorRgba& colour) { screen_->List()->SetBackgroundColor(colour); }

  // The list scrolled to the selected material as the pane comes into view.
  virtual void ActivatePane();
  // The list filtered again; `mode` 0 asks for it at once.
  virtual void RefreshList(std::int32_t mode);
  // What the rows are calculated with and the material the design holds now (none when it holds
  // no catalogue material), marked in the list.
  void Update(screens::CalculationSource source, const std::optional<std::string>& selectedKey);

  // Run by the screen's back button; held here because the screen makes its
  // header only when it is built.
  void SetDoneAction(Action action);
  [[nodiscard]] const Action& DoneAction() const { return doneAction_; }
  void SetItemChosen(ItemChosenCallback callback) { screen_->SetItemChosen(std::move(callback)); }
  [[nodiscard]] const ItemChosenCallback& ItemChosen() const { return screen_->ItemChosen(); }

 protected:
  void BuildContent() override;
  void LayoutChildren() override;

 private:
  std::shared_ptr<screens::MaterialSelectionScreen> screen_;
  screens::PageAddress route_;
  std::shared_ptr<services::LockedSection> lockSection_;
  std::shared_ptr<navigation::PageController*> holder_;
  Action doneAction_;
};

// The subject pane's inner view: the name of the page's current subject (nothing
// without one) over the display settings of the page: the property groups shown,
// the number format, the settings' flag and the units. The sections change their
// own values and tell the handlers set here, which the view hands to them once
// they are built.
class SubjectView : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using UnitsCallback = screens::UnitsSection::PreferencesCallback;
  using FormatCallback = screens::NumberFormatSection::ChangedCallback;
  using FlagCallback = screens::FlagSection::FlagCallback;
  using GroupsCallback = screens::PropertyGroupPicker::SelectionCallback;

  SubjectView();

  [[nodiscard]] const std::shared_ptr<const screens::PageSubject>& Subject() const { return subject_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& NameView() const { return name_; }
  [[nodiscard]] const std::shared_ptr<screens::DisplaySettingsPanel>& Settings() const { return settings_; }
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  // Also the settings sections' style.
  void SetStyle(const framework::ControlStyle& style);

  // The page's subject (none for no subject); shown at the next Apply.
  void SetSubject(std::shared_ptr<const screens::PageSubject> subject) { subject_ = std::move(subject); }
  // The page's units, number format and digits, and flag; loaded into the sections at the next
  // Apply or layout pass once they are built.
  void SetValues(const screens::DisplayValues& values);
  [[nodiscard]] const std::optional<screens::DisplayValues>& Values() const { return values_; }
  // Shows the stored subject and values and asks for a layout pass.
  virtual void Apply();

  // --- The sub-controls' handlers; empty ones are handed on as they are.
  [[nodiscard]] const UnitsCallback& UnitsChanged() const { return unitsChanged_; }
  void SetUnitsChanged(UnitsCallback callback);
  [[nodiscard]] const FormatCallback& FormatChanged() const { return formatChanged_; }
  void SetFormatChanged(FormatCallback callback);
  [[nodiscard]] const FlagCallback& FlagChanged() const { return flagChanged_; }
  void SetFlagChanged(FlagCallback callback);
  [[nodiscard]] const GroupsCallback& GroupsChanged() const { return groupsChanged_; }
  void SetGroupsChanged(GroupsCallback callback);

 protected:
  void LayoutChildren() override;

 private:
  // Hands the handlers and pending values to the sections when they exist.
  void SyncSections();

  std::shared_ptr<framework::PeerControlC> name_;
  std::shared_ptr<screens::DisplaySettingsPanel> settings_;
  std::shared_ptr<const screens::PageSubject> subject_;
  std::optional<screens::DisplayValues> values_;
  framework::ControlStyle style_;
  UnitsCallback unitsChanged_;
  FormatCallback formatChanged_;
  FlagCallback flagChanged_;
  GroupsCallback groupsChanged_;
  bool valuesPending_ = false;
};

// A titled header above the subject view.
class SubjectPane : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using Action = std::function<void()>;

  SubjectPane();

  [[nodiscard]] const std::shared_ptr<screens::TitledScreen>& Header() const { return header_; }
  [[nodiscard]] const std::shared_ptr<SubjectView>& InnerView() const { return inner_; }
  [[nodiscard]] bool Flag() const { return flag_; }
  void SetFlag(bool flag) { flag_ = flag; }
  void SetTitleText(std::string title) { header_->SetTitle(std::move(title)); }
  // Run by the header's back button; nothing while unset.
  [[nodiscard]] const Action& DoneAction() const { return header_->LeftAction(); }
  void SetDoneAction(Action action) { header_->SetLeftAction(std::move(action)); }

 protected:
  void BuildContent() override;
  void OnTreeChanged() override;
  void OnDetached() override;
  void LayoutChildren() override;

 private:
  std::shared_ptr<screens::TitledScreen> header_;
  std::shared_ptr<SubjectView> inner_;
  bool flag_ = false;
};

}  // namespace ui::calculation
