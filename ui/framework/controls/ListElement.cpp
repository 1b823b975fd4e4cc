#include "ui/framework/controls/ListElement.h"

#include <string>

#include "services/guard/Exceptions.h"
#include "ui/framework/elements/IPlatformHost.h"

namespace ui::framework {

bool ListElementBase::AcceptsPeer(const INativeView& view) const {
  const auto* list = dynamic_cast<const IListPeer*>(&view);
  return list != nullptr && list->SectionType() == SectionType() && list->ItemType() == ItemType();
}

void ListElementBase::PostItems(ListRows::Sections sections, bool scrollToTop) {
  // Posted even on the main thread: nobody waits for the reload, and a caller on a worker must
  // not wait for the main thread. The posted step then waits for the peer like every peer call.
  auto rows = std::make_shared<ListRows::Sections>(std::move(sections));
  std::weak_ptr<Element> weak = weak_from_this();
  DispatcherAccess::Required()->RunOnMainThread([weak, rows, scrollToTop] {
    const auto self = std::static_pointer_cast<ListElementBase>(weak.lock());
    if (!self) return;
    self->Forward([rows, scrollToTop](IListPeer& peer) {
      peer.SetItems(*rows);
      peer.ReloadItems();
      if (scrollToTop) peer.ScrollToTop();
    });
  });
}

void ListElementBase::ForwardScrollTo(ListValue rowKey, bool animated) {
  Forward([rowKey = std::move(rowKey), animated](IListPeer& peer) { peer.ScrollToItem(rowKey, animated); });
}

std::shared_ptr<Element> ListElementBase::MakeTextHeader(const std::string& text) {
  auto header = std::make_shared<CompositeView>();
  header->Label()->ForwardObject(text);
  return header;
}

std::shared_ptr<Element> ListElementBase::MakeEmptyFooter() { return std::make_shared<PlainView>(); }

void ListElementBase::FailValueType(std::type_index held, std::type_index wanted) {
  throw services::InvalidCastError(std::string("a list value of type ") + held.name() + " where the list holds " +
                                   wanted.name());
}

void ListElementBase::FailNoCallback(const char* name) {
  throw services::NullReferenceError(std::string("the list element's ") + name + " callback is none");
}

}  // namespace ui::framework
