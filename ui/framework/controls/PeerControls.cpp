// The forwarding cell, label, search field and text inputs.
#include "ui/framework/controls/PeerControls.h"

#include "numeric/DoubleVector.h"
#include "ui/framework/theme/Theme.h"

namespace ui::framework {

namespace {
// Fixed for every label without a requested size, so a larger font sent through ForwardObjectB
// leaves the measured height at 22.
constexpr double kTextLineHeight = 22.0;
}  // namespace

// --- PeerControlA ---

void PeerControlA::ForwardObject(std::string_view title) {
  // The view is copied into an owned string because the call may wait in the queue for a peer, and
  // by then the caller's buffer may be gone. The other text setters copy for the same reason.
  Forward([text = std::string(title)](ICellPeer& peer) { peer.SetTitle(text); });
}
void PeerControlA::ForwardObjectB(std::string_view detail) {
  Forward([text = std::string(detail)](ICellPeer& peer) { peer.SetDetail(text); });
}
void PeerControlA::ForwardPair(const geometry::ColorRgba& color) {
  Forward([color](ICellPeer& peer) { peer.SetTitleColor(color); });
}
void PeerControlA::ForwardPairB(const geometry::ColorRgba& color) {
  Forward([color](ICellPeer& peer) { peer.SetDetailColor(color); });
}
// Captured by value, so a change to the caller's font after this call does not reach the peer; it
// takes another forward.
void PeerControlA::ForwardObjectC(const geometry::FontSpec& titleFont) {
  Forward([font = titleFont](ICellPeer& peer) { peer.SetTitleFont(font); });
}
void PeerControlA::ForwardObjectD(const geometry::FontSpec& detailFont) {
  Forward([font = detailFont](ICellPeer& peer) { peer.SetDetailFont(font); });
}
void PeerControlA::ForwardInt(bool shrinkToFit) {
  Forward([shrinkToFit](ICellPeer& peer) { peer.SetCellFlag(shrinkToFit); });
}
// Replaces fonts forwarded earlier, so a cell that wants its own fonts forwards them after this
// call. The theme is read at the call, and a later theme change reaches the cell only when this
// runs again.
void PeerControlA::ResetDefaults() {
  ForwardObjectC(Theme::Current()->Font14());
  ForwardObjectD(Theme::Current()->Font12());
}
// Does nothing here, so a title, detail or colour forwarded for one binding stays on the peer
// until the next one overwrites it. A derived cell that sets something only for some items has to
// undo it in its override.
void PeerControlA::ResetForBinding() {}
void PeerControlA::SetSelected(bool /*selected*/) {}

// --- PeerControlC ---

std::optional<std::string> PeerControlC::GetPeerValue() const {
  const auto peer = Peer();
  if (!peer) return std::nullopt;
  return peer->Text();
}
void PeerControlC::ForwardObject(std::string_view text) {
  Forward([value = std::string(text)](ILabelPeer& peer) { peer.SetText(value); });
}
void PeerControlC::ForwardPair(const geometry::ColorRgba& color) {
  Forward([color](ILabelPeer& peer) { peer.SetTextColor(color); });
}
void PeerControlC::ForwardObjectB(const geometry::FontSpec& font) {
  Forward([font](ILabelPeer& peer) { peer.SetFont(font); });
}
// Takes a number, unlike the ForwardInt of the cell and the multi-line input, which take a bool
// and turn any non-zero argument into true.
void PeerControlC::ForwardInt(std::int32_t alignment) {
  Forward([alignment](ILabelPeer& peer) { peer.SetTextAlignment(alignment); });
}
void PeerControlC::ForwardFlag(bool value) {
  Forward([value](ILabelPeer& peer) { peer.SetFitFlag(value); });
}
numeric::DoubleVector PeerControlC::Measure() const {
  // Returned before the theme is touched, so a label with a requested size can be measured without
  // a current theme.
  if (RequestedSize()) return RequestedSize();
  (void)Theme::Current();
  // The zero width means the text is not measured, so whoever lays the label out has to supply the
  // width.
  return numeric::DoubleVector::CreateXY(0.0, kTextLineHeight);
}

// --- PeerControlD ---

void PeerControlD::ForwardPairFor(const geometry::ColorRgba& color) {
  Forward([color](ISearchPeer& peer) { peer.SetColorA(color); });
}
void PeerControlD::ForwardValueFor(const geometry::ColorRgba& color) {
  Forward([color](ISearchPeer& peer) { peer.SetColorB(color); });
}
void PeerControlD::ForwardTarget(std::string_view text) {
  Forward([value = std::string(text)](ISearchPeer& peer) { peer.SetTextA(value); });
}
void PeerControlD::ForwardTargetB(std::string_view text) {
  Forward([value = std::string(text)](ISearchPeer& peer) { peer.SetTextB(value); });
}

// --- TextEditingState ---

void TextEditingState::NotifyEnded(const std::string& text) {
  // Cleared before the callback runs, so a screen that refreshes its inputs from inside the
  // callback finds IsEditing false and does not skip this one.
  editing_ = false;
  // Calling an empty std::function throws, hence the test for an input nobody listens to.
  if (ended_) ended_(text);
}

// --- PeerControlE ---

std::optional<std::string> PeerControlE::GetPeerValue() const {
  const auto peer = Peer();
  if (!peer) return std::nullopt;
  return peer->Text();
}
// Does not look at Editing, so it can replace what the user is typing; a caller that refreshes
// inputs checks IsEditing first.
void PeerControlE::ForwardText(std::string_view text) {
  Forward([value = std::string(text)](ITextBoxPeer& peer) { peer.SetText(value); });
}
void PeerControlE::ForwardColor(const geometry::ColorRgba& color) {
  Forward([color](ITextBoxPeer& peer) { peer.SetTextColor(color); });
}
void PeerControlE::ForwardObject(const geometry::FontSpec& font) {
  Forward([font](ITextBoxPeer& peer) { peer.SetFont(font); });
}
void PeerControlE::ForwardObjectB(std::string_view hint) {
  Forward([value = std::string(hint)](ITextBoxPeer& peer) { peer.SetHint(value); });
}
void PeerControlE::ForwardPair(const geometry::ColorRgba& hintColor) {
  Forward([hintColor](ITextBoxPeer& peer) { peer.SetHintColor(hintColor); });
}
// Both vertical values come first, then both horizontal ones. All four are doubles, so a swapped
// pair still compiles: (4, 4, 10, 10) means 4 above and below and 10 at each side.
void PeerControlE::ForwardInset(double top, double bottom, double left, double right) {
  Forward([top, bottom, left, right](ITextBoxPeer& peer) { peer.SetInset(top, bottom, left, right); });
}

// --- PeerControlF ---

std::optional<std::string> PeerControlF::GetPeerValue() const {
  const auto peer = Peer();
  if (!peer) return std::nullopt;
  return peer->Text();
}
void PeerControlF::ForwardObject(std::string_view text) {
  Forward([value = std::string(text)](ITextViewPeer& peer) { peer.SetText(value); });
}
void PeerControlF::ForwardPair(const geometry::ColorRgba& color) {
  Forward([color](ITextViewPeer& peer) { peer.SetTextColor(color); });
}
void PeerControlF::ForwardObjectB(const geometry::FontSpec& font) {
  Forward([font](ITextViewPeer& peer) { peer.SetFont(font); });
}
void PeerControlF::ForwardObjectC(std::string_view hint) {
  Forward([value = std::string(hint)](ITextViewPeer& peer) { peer.SetHint(value); });
}
void PeerControlF::ForwardPairB(const geometry::ColorRgba& hintColor) {
  Forward([hintColor](ITextViewPeer& peer) { peer.SetHintColor(hintColor); });
}
void PeerControlF::ForwardInt(bool editable) {
  Forward([editable](ITextViewPeer& peer) { peer.SetEditable(editable); });
}
void PeerControlF::ForwardInset(double top, double bottom, double left, double right) {
  Forward([top, bottom, left, right](ITextViewPeer& peer) { peer.SetInset(top, bottom, left, right); });
}
void PeerControlF::ForwardCollapsed(bool collapsed) {
  Forward([collapsed](ITextViewPeer& peer) { peer.SetCollapsed(collapsed); });
}

}  // namespace ui::framework
