// The document picker: lists the allowed document types; the user picks a document (the picked
// event with its file URL) or cancels (the cancelled event), then the picker goes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/DialogController.h"
#include "platform/kit/HandlerList.h"
#include "platform/kit/Url.h"

namespace platform {

enum class DocumentPickerMode : int { Import = 0 };

class DocumentPicker : public DialogController {
 public:
  using CancelledHandler = std::function<void(DocumentPicker& picker)>;
  using PickedHandler = std::function<void(DocumentPicker& picker, const std::vector<Url>& urls)>;

  // A type identifier may be none (a type the caller could not name); it is listed as such.
  DocumentPicker(std::vector<std::optional<std::string>> allowedTypes, DocumentPickerMode mode);
  ~DocumentPicker() override;

  [[nodiscard]] const std::vector<std::optional<std::string>>& AllowedTypes() const { return types_; }
  [[nodiscard]] DocumentPickerMode Mode() const { return mode_; }

  std::uint64_t AddCancelledHandler(CancelledHandler handler) { return cancelled_.Add(std::move(handler)); }
  void RemoveCancelledHandler(std::uint64_t id) { cancelled_.Remove(id); }
  std::uint64_t AddPickedHandler(PickedHandler handler) { return picked_.Add(std::move(handler)); }
  void RemovePickedHandler(std::uint64_t id) { picked_.Remove(id); }
  void RaiseCancelled();
  void RaisePicked(const std::vector<Url>& urls);

 protected:
  [[nodiscard]] double PanelWidth(double available) const override;
  [[nodiscard]] std::vector<DialogGroup> Groups() const override;

 private:
  std::vector<std::optional<std::string>> types_;
  DocumentPickerMode mode_;
  HandlerList<CancelledHandler> cancelled_;
  HandlerList<PickedHandler> picked_;
};

}  // namespace platform
