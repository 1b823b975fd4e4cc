// The trailing swipe actions of a table row: contextual actions and the configuration that offers
// them.
//
// A chosen action's handler receives the action, the button that shows it, the row's position as
// it is when the action is chosen (rows inserted or deleted above it since the swipe have moved
// it), and a completion; the row closes when the completion is called.
//
// Every member runs on the main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/Color.h"
#include "platform/kit/RowPath.h"

namespace platform {

class Bitmap;
class View;

enum class ContextualActionStyle : int { Normal = 0, Destructive = 1 };

class ContextualAction {
 public:
  using Completion = std::function<void(bool performed)>;
  using Handler = std::function<void(ContextualAction& action, View& sourceView, RowPath path, Completion completion)>;

  ContextualAction(ContextualActionStyle style, std::string title, Handler handler)
      : style_(style), title_(std::move(title)), handler_(std::move(handler)) {}

  [[nodiscard]] ContextualActionStyle Style() const { return style_; }
  [[nodiscard]] const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // Absent: grey for a normal action, red for a destructive one.
  [[nodiscard]] std::optional<Color> BackgroundColor() const { return background_; }
  void SetBackgroundColor(std::optional<Color> color) { background_ = color; }
  [[nodiscard]] const std::shared_ptr<const Bitmap>& Image() const { return image_; }
  void SetImage(std::shared_ptr<const Bitmap> image) { image_ = std::move(image); }
  [[nodiscard]] const Handler& GetHandler() const { return handler_; }

 private:
  ContextualActionStyle style_;
  std::string title_;
  Handler handler_;
  std::optional<Color> background_;
  std::shared_ptr<const Bitmap> image_;
};

class SwipeConfiguration {
 public:
  explicit SwipeConfiguration(std::vector<std::shared_ptr<ContextualAction>> actions)
      : actions_(std::move(actions)) {}

  // The first action is the one nearest the row's trailing edge.
  [[nodiscard]] const std::vector<std::shared_ptr<ContextualAction>>& Actions() const { return actions_; }
  [[nodiscard]] bool PerformsFirstActionWithFullSwipe() const { return fullSwipe_; }
  void SetPerformsFirstActionWithFullSwipe(bool performs) { fullSwipe_ = performs; }

 private:
  std::vector<std::shared_ptr<ContextualAction>> actions_;
  bool fullSwipe_ = true;
};

}  // namespace platform
