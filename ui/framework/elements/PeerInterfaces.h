// The framework's plain-view peer interfaces: the peer types that the platform shows with its
// general native view.
//
// A control names the peer interface it needs (TypedElement<IDrawnViewPeer>); the platform
// host's view factory makes the native object for it (PeerRequest). Peer interfaces derive from
// INativeView virtually, so that one type may implement several of them.
#pragma once

#include "ui/framework/elements/INativeView.h"

namespace ui::framework {

// The peer of a container of child views that draws nothing of its own.
class IPlainViewPeer : public virtual INativeView {};

// The peer of a self-drawn element: styled controls, images, sketches and diagrams.
class IDrawnViewPeer : public virtual INativeView {};

// The general native view for an element that nothing else keeps alive: the view holds its owner
// strongly until the owner's release step lets go of it.
class IStrongViewPeer : public virtual INativeView {};

}  // namespace ui::framework
