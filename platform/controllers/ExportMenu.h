// The export menu: the options menu for a file, offering the applications it can go to. It is
// shown from a rectangle in a view (in a popover next to it on the pad, as a sheet on the phone);
// its dismissed event tells whether the user chose an application.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/DialogController.h"
#include "platform/kit/HandlerList.h"
#include "platform/kit/Rect.h"
#include "platform/kit/Url.h"

namespace platform {

class ExportMenu;

// The menu as it is shown: a sheet that knows its export menu.
class ExportMenuSheet : public DialogController {
 public:
  explicit ExportMenuSheet(const std::shared_ptr<ExportMenu>& menu);
  ~ExportMenuSheet() override;
  [[nodiscard]] std::shared_ptr<ExportMenu> Menu() const { return menu_.lock(); }
  [[nodiscard]] bool PresentsInPopoverOnPad() const override { return true; }

 protected:
  [[nodiscard]] std::vector<DialogGroup> Groups() const override;

 private:
  std::weak_ptr<ExportMenu> menu_;
  std::string fileName_;
};

class ExportMenu : public std::enable_shared_from_this<ExportMenu> {
 public:
  using DismissedHandler = std::function<void(ExportMenu& menu, bool applicationChosen)>;
  using PreviewPresenter = std::function<std::shared_ptr<ViewController>()>;

  // Made with std::make_shared; the URL must be a file URL (else a std::invalid_argument).
  explicit ExportMenu(Url fileUrl);
  ExportMenu(const ExportMenu&) = delete;
  ExportMenu& operator=(const ExportMenu&) = delete;

  // The applications every menu offers, in order.
  [[nodiscard]] static const std::vector<std::string>& TargetApplications();

  [[nodiscard]] const Url& FileUrl() const { return url_; }
  // The file's name: the last segment of its path.
  [[nodiscard]] std::string FileName() const;
  [[nodiscard]] const std::optional<std::string>& TypeIdentifier() const { return type_; }
  void SetTypeIdentifier(std::optional<std::string> type) { type_ = std::move(type); }
  [[nodiscard]] const PreviewPresenter& GetPreviewPresenter() const { return previewPresenter_; }
  void SetPreviewPresenter(PreviewPresenter presenter) { previewPresenter_ = std::move(presenter); }

  // Shows the menu from the rectangle (in the view's bounds space), from the topmost controller
  // of the view's window; answers whether it is shown. A view in no window, or a menu that is
  // shown already, is a std::logic_error.
  bool PresentOptionsMenu(Rect rect, const std::shared_ptr<View>& view, bool animated);
  [[nodiscard]] std::shared_ptr<ExportMenuSheet> ShownSheet() const { return sheet_; }

  // The dismissed event: told once per showing, after the menu has gone.
  std::uint64_t AddDismissedHandler(DismissedHandler handler) { return dismissed_.Add(std::move(handler)); }
  void RemoveDismissedHandler(std::uint64_t id) { dismissed_.Remove(id); }
  // Whether the user chose an application when the menu last went.
  [[nodiscard]] bool ApplicationChosen() const { return chosen_; }
  // Closes the menu, recording the user's choice; the dismissed event follows once it has gone.
  // Nothing shown: nothing happens.
  void DismissOptionsMenu(bool applicationChosen, bool animated);

 private:
  Url url_;
  std::optional<std::string> type_;
  PreviewPresenter previewPresenter_;
  std::shared_ptr<ExportMenuSheet> sheet_;
  bool chosen_ = false;
  HandlerList<DismissedHandler> dismissed_;
};

}  // namespace platform
