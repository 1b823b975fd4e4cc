/*
 * Hands touch, press and motion events up the responder chain. Each default handler passes its
 * event unchanged to NextResponder, and an event that finds no next responder is dropped silently.
 * A subclass that overrides a handler without calling the base version therefore stops the event
 * there.
 */
#include "platform/views/Responder.h"

#include "platform/runtime/MainThread.h"
#include "platform/views/View.h"

namespace platform {

Responder::~Responder() = default;

Point Touch::LocationIn(const View* view) const {
  // A null source in ConvertPointFrom stands for window points, the space in which the touch keeps
  // its locations.
  return view == nullptr ? location_ : view->ConvertPointFrom(location_, nullptr);
}

Point Touch::PreviousLocationIn(const View* view) const {
  return view == nullptr ? previous_ : view->ConvertPointFrom(previous_, nullptr);
}

void Responder::TouchesBegan(const TouchSet& touches, const TouchEvent& event) {
  PLATFORM_ASSERT_MAIN("Responder::TouchesBegan");
  // The call is virtual, so an override further up decides whether the event travels on from
  // there.
  if (auto* next = NextResponder()) next->TouchesBegan(touches, event);
}
void Responder::TouchesMoved(const TouchSet& touches, const TouchEvent& event) {
  PLATFORM_ASSERT_MAIN("Responder::TouchesMoved");
  if (auto* next = NextResponder()) next->TouchesMoved(touches, event);
}
void Responder::TouchesEnded(const TouchSet& touches, const TouchEvent& event) {
  PLATFORM_ASSERT_MAIN("Responder::TouchesEnded");
  if (auto* next = NextResponder()) next->TouchesEnded(touches, event);
}
void Responder::TouchesCancelled(const TouchSet& touches, const TouchEvent& event) {
  PLATFORM_ASSERT_MAIN("Responder::TouchesCancelled");
  if (auto* next = NextResponder()) next->TouchesCancelled(touches, event);
}
void Responder::PressesBegan(const PressSet& presses) {
  PLATFORM_ASSERT_MAIN("Responder::PressesBegan");
  if (auto* next = NextResponder()) next->PressesBegan(presses);
}
void Responder::PressesEnded(const PressSet& presses) {
  PLATFORM_ASSERT_MAIN("Responder::PressesEnded");
  if (auto* next = NextResponder()) next->PressesEnded(presses);
}
void Responder::MotionEnded(MotionSubtype subtype) {
  PLATFORM_ASSERT_MAIN("Responder::MotionEnded");
  if (auto* next = NextResponder()) next->MotionEnded(subtype);
}

}  // namespace platform
