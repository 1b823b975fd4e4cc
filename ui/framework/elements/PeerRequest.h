// PeerRequest: which native peer an element asks the platform host's view factory for.
//
// PeerRequest::Of<TPeer>() records at compile time which of the framework's peer interfaces TPeer
// is or derives from, and, for a generic peer interface, its type arguments as type-erased
// values. The host's factory walks its own ordered table against the request (Is), so nothing in
// the framework names a native class. A new peer interface of the framework is entered in
// PeerKind and in detail::KindsOf below.
//
// A generic peer interface declares its type arguments as a member alias:
//   template <class S, class I> class IListPeerOf : public IListPeer {
//    public: using PeerTypeArguments = std::tuple<S, I>; };
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ui/framework/elements/ControlPeers.h"
#include "ui/framework/elements/ListPeer.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace ui::framework {

// The framework's peer interfaces that a view factory tells apart.
enum class PeerKind : std::uint8_t {
  PlainView,
  DrawnView,
  Cell,
  Scroll,
  ScreenScroll,
  Label,
  Search,
  TextBox,
  TextView,
  Paged,
  PageIndicator,
  StrongView,
  List,
};

// One type argument of a generic peer interface.
class PeerTypeArgument {
 public:
  explicit PeerTypeArgument(std::type_index type) : type_(type) {}
  [[nodiscard]] std::type_index Type() const { return type_; }
  template <class T>
  [[nodiscard]] bool Is() const {
    return type_ == std::type_index(typeid(T));
  }

 private:
  std::type_index type_;
};

namespace detail {

template <class TPeer>
constexpr std::uint32_t KindsOf() {
  std::uint32_t kinds = 0;
  const auto add = [&kinds](bool derives, PeerKind kind) {
    if (derives) kinds |= 1U << static_cast<unsigned>(kind);
  };
  add(std::is_base_of_v<IPlainViewPeer, TPeer>, PeerKind::PlainView);
  add(std::is_base_of_v<IDrawnViewPeer, TPeer>, PeerKind::DrawnView);
  add(std::is_base_of_v<ICellPeer, TPeer>, PeerKind::Cell);
  add(std::is_base_of_v<IScrollPeer, TPeer>, PeerKind::Scroll);
  add(std::is_base_of_v<IScreenScrollPeer, TPeer>, PeerKind::ScreenScroll);
  add(std::is_base_of_v<ILabelPeer, TPeer>, PeerKind::Label);
  add(std::is_base_of_v<ISearchPeer, TPeer>, PeerKind::Search);
  add(std::is_base_of_v<ITextBoxPeer, TPeer>, PeerKind::TextBox);
  add(std::is_base_of_v<ITextViewPeer, TPeer>, PeerKind::TextView);
  add(std::is_base_of_v<IPagedPeer, TPeer>, PeerKind::Paged);
  add(std::is_base_of_v<IPageIndicatorPeer, TPeer>, PeerKind::PageIndicator);
  add(std::is_base_of_v<IStrongViewPeer, TPeer>, PeerKind::StrongView);
  add(std::is_base_of_v<IListPeer, TPeer>, PeerKind::List);
  return kinds;
}

template <class Tuple>
struct TypeArgumentList;
template <class... A>
struct TypeArgumentList<std::tuple<A...>> {
  static std::vector<PeerTypeArgument> Make() { return {PeerTypeArgument(typeid(A))...}; }
};

template <class TPeer>
std::vector<PeerTypeArgument> TypeArgumentsOf() {
  if constexpr (requires { typename TPeer::PeerTypeArguments; }) {
    return TypeArgumentList<typename TPeer::PeerTypeArguments>::Make();
  } else {
    return {};
  }
}

}  // namespace detail

class PeerRequest {
 public:
  template <class TPeer>
  [[nodiscard]] static PeerRequest Of() {
    static_assert(std::is_base_of_v<INativeView, TPeer>, "a peer type implements INativeView");
    return PeerRequest(typeid(TPeer), detail::KindsOf<TPeer>(), detail::TypeArgumentsOf<TPeer>());
  }

  // The requested peer type itself.
  [[nodiscard]] std::type_index Requested() const { return requested_; }
  // True when the requested type is the peer interface of that kind or derives from it.
  [[nodiscard]] bool Is(PeerKind kind) const { return (kinds_ & (1U << static_cast<unsigned>(kind))) != 0; }
  // The type arguments of a generic peer interface, in order; empty for any other.
  [[nodiscard]] const std::vector<PeerTypeArgument>& TypeArguments() const { return typeArguments_; }
  // The requested type's name as the compiler gives it, for failure messages.
  [[nodiscard]] std::string Name() const { return requested_.name(); }

 private:
  PeerRequest(std::type_index requested, std::uint32_t kinds, std::vector<PeerTypeArgument> typeArguments)
      : requested_(requested), kinds_(kinds), typeArguments_(std::move(typeArguments)) {}

  std::type_index requested_;
  std::uint32_t kinds_;
  std::vector<PeerTypeArgument> typeArguments_;
};

}  // namespace ui::framework
