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

  // The picker's back button; nothing while unset.
  // Run by the screen's back button; held here because the screen makes its
  // header only when it is built.
  void SetDoneAction(Action action);
  [[nodiscard]] const Action& DoneAction() const { return doneAction_; }
  // Told the chosen section and its angle in whole degrees.
  void SetShapeChosen(ShapeChosenCallback callback) { screen_->SetSectionChosen(std::move(callback)); }
  [[nodiscard]] const ShapeChosenCallback& ShapeChosen() const { return screen_->SectionChosen(); }

 protected:
  void BuildContent() override;
  void LayoutChildren() override;

 private:
  std::shared_ptr<screens::SectionPickerScreen> screen_;
  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<services::LockedSection> lockSection_;
  Action doneAction_;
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

// The subject pane's inner view: the name of the page's current subject, or
// nothing without one.
class SubjectView : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  SubjectView();

  [[nodiscard]] const std::shared_ptr<const screens::PageSubject>& Subject() const { return subject_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlC>& NameView() const { return name_; }
  [[nodiscard]] const framework::ControlStyle& Style() const { return style_; }
  void SetStyle(const framework::ControlStyle& style) { style_ = style; }

  // The page's subject (none for no subject); shown at the next Apply.
  void SetSubject(std::shared_ptr<const screens::PageSubject> subject) { subject_ = std::move(subject); }
  // Shows the stored subject and asks for a layout pass.
  virtual void Apply();

 protected:
  void LayoutChildren() override;

 private:
  std::shared_ptr<framework::PeerControlC> name_;
  std::shared_ptr<const screens::PageSubject> subject_;
  framework::ControlStyle style_;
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
