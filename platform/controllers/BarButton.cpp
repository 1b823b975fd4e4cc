/*
 * Holds what a bar button shows and the handler that Press calls with the button itself.
 */
#include "platform/controllers/BarButton.h"

#include "platform/views/View.h"

namespace platform {

BarButton::BarButton(std::string title, BarButtonStyle style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

// Leaves the title and handler empty, so Press does nothing for such a button.
BarButton::BarButton(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

BarButton::~BarButton() = default;

void BarButton::SetTitleTextAttributes(TitleTextAttributes attributes, ControlState state) {
  // Replaces the state's earlier attributes as a whole; nothing is merged.
  attributes_[state] = std::move(attributes);
}

TitleTextAttributes BarButton::TitleTextAttributesFor(ControlState state) const {
  const auto it = attributes_.find(state);
  return it == attributes_.end() ? TitleTextAttributes{} : it->second;
}

void BarButton::Press() {
  if (handler_) handler_(*this);
}

}  // namespace platform
