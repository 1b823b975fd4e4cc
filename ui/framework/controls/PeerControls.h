// The thin controls that forward every property to a native peer: the two-line cell, the label,
// the search field and the two text inputs, over ForwardingControl.
//
// A forwarding control keeps none of the values it forwards. Each setter captures its values at
// the call and hands one peer call to Element::RunOnPeer: queued until the peer is attached (so
// the last of several writes of one property wins), run at once afterwards, dropped after the
// release. The only reads are GetPeerValue, which asks the peer directly and is absent without
// one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "geometry/drawing/FontSpec.h"
#include "geometry/values/ColorRgba.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/framework/elements/Element.h"

namespace ui::framework {

// The element base of the forwarding controls: TypedElement with the one forwarding step.
template <class TPeer>
class ForwardingControl : public TypedElement<TPeer> {
 protected:
  ForwardingControl() = default;

  // Runs the call on the peer through RunOnPeer; the call holds the values it forwards.
  template <class Call>
  void Forward(Call call) {
    this->RunOnPeer([this, call = std::move(call)] {
      if (const auto peer = this->Peer()) call(*peer);
    });
  }
};

// A callback given the whole new text after each change the user makes.
using TextChangedCallback = std::function<void(const std::string& text)>;

// Whether the user is editing a text input, and the callback that hears the end of an edit. The
// native peer reports the start (the input took the focus) and the end (return, Escape or the
// focus moving away); a screen that tidies a text up once the user is done listens to the end,
// and one that refreshes its inputs leaves an input being edited alone.
class TextEditingState {
 public:
  [[nodiscard]] bool IsEditing() const { return editing_; }
  // Given the whole text when the user ends editing.
  [[nodiscard]] const TextChangedCallback& Ended() const { return ended_; }
  void SetEnded(TextChangedCallback callback) { ended_ = std::move(callback); }

  // Called by the native peer.
  void NotifyBegan() { editing_ = true; }
  void NotifyEnded(const std::string& text);

 private:
  TextChangedCallback ended_;
  bool editing_ = false;
};

// The list cell with a title line and a detail line.
class PeerControlA : public ForwardingControl<ICellPeer> {
 public:
  PeerControlA() = default;

  void ForwardObject(std::string_view title);
  void ForwardObjectB(std::string_view detail);
  // The colour of both lines; a later ForwardPairB recolours the detail line alone.
  void ForwardPair(const geometry::ColorRgba& color);
  void ForwardPairB(const geometry::ColorRgba& color);
  void ForwardObjectC(const geometry::FontSpec& titleFont);
  void ForwardObjectD(const geometry::FontSpec& detailFont);
  // Both lines shrink their text to fit while set.
  void ForwardInt(bool shrinkToFit);
  // The theme's 14-point font for the title, then its 12-point font for the detail.
  // services::NullReferenceError without a current theme, before anything is forwarded.
  void ResetDefaults();

  // Called by the list view on every cell: back to the unbound look before each binding, and
  // the selected state. The base does nothing.
  virtual void ResetForBinding();
  virtual void SetSelected(bool selected);
};

// The one-line text label.
class PeerControlC : public ForwardingControl<ILabelPeer> {
 public:
  PeerControlC() = default;

  // The peer's text; absent without a peer.
  [[nodiscard]] std::optional<std::string> GetPeerValue() const;
  void ForwardObject(std::string_view text);
  void ForwardPair(const geometry::ColorRgba& color);
  void ForwardObjectB(const geometry::FontSpec& font);
  // 0 left, 1 centred, 2 right; passed on unchecked (the peer reports other values).
  void ForwardInt(std::int32_t alignment);
  void ForwardFlag(bool value);
  // RequestedSize when set, else (0, 22); services::NullReferenceError without a current theme.
  [[nodiscard]] numeric::DoubleVector Measure() const override;
};

// The search field.
class PeerControlD : public ForwardingControl<ISearchPeer> {
 public:
  PeerControlD() = default;

  // Called by the peer; also with the empty text when its cancel button clears the field.
  [[nodiscard]] const TextChangedCallback& TextChanged() const { return textChanged_; }
  void SetTextChanged(TextChangedCallback callback) { textChanged_ = std::move(callback); }

  // The search text's colour and the bar's tint.
  void ForwardPairFor(const geometry::ColorRgba& color);
  // The placeholder's colour.
  void ForwardValueFor(const geometry::ColorRgba& color);
  // The placeholder text.
  void ForwardTarget(std::string_view text);
  // The search text.
  void ForwardTargetB(std::string_view text);

 private:
  TextChangedCallback textChanged_;
};

// The single-line text input.
class PeerControlE : public ForwardingControl<ITextBoxPeer> {
 public:
  PeerControlE() = default;

  [[nodiscard]] const TextChangedCallback& TextChanged() const { return textChanged_; }
  void SetTextChanged(TextChangedCallback callback) { textChanged_ = std::move(callback); }

  // The peer's text; absent without a peer.
  [[nodiscard]] std::optional<std::string> GetPeerValue() const;
  void ForwardText(std::string_view text);
  void ForwardColor(const geometry::ColorRgba& color);
  void ForwardObject(const geometry::FontSpec& font);
  // The placeholder text and its colour (callers halve the alpha; it is passed on unchanged).
  void ForwardObjectB(std::string_view hint);
  void ForwardPair(const geometry::ColorRgba& hintColor);
  // Space around the text: top, bottom, left, right.
  void ForwardInset(double top, double bottom, double left, double right);

  [[nodiscard]] TextEditingState& Editing() { return editing_; }
  [[nodiscard]] const TextEditingState& Editing() const { return editing_; }

 private:
  TextChangedCallback textChanged_;
  TextEditingState editing_;
};

// The multi-line text input.
class PeerControlF : public ForwardingControl<ITextViewPeer> {
 public:
  PeerControlF() = default;

  [[nodiscard]] const TextChangedCallback& TextChanged() const { return textChanged_; }
  void SetTextChanged(TextChangedCallback callback) { textChanged_ = std::move(callback); }

  // The peer's text; absent without a peer.
  [[nodiscard]] std::optional<std::string> GetPeerValue() const;
  void ForwardObject(std::string_view text);
  void ForwardPair(const geometry::ColorRgba& color);
  void ForwardObjectB(const geometry::FontSpec& font);
  // The placeholder text and its colour (passed on unchanged).
  void ForwardObjectC(std::string_view hint);
  void ForwardPairB(const geometry::ColorRgba& hintColor);
  // Whether the user can edit the text.
  void ForwardInt(bool editable);
  // Space around the text: top, bottom, left, right.
  void ForwardInset(double top, double bottom, double left, double right);
  void ForwardCollapsed(bool collapsed);

  [[nodiscard]] TextEditingState& Editing() { return editing_; }
  [[nodiscard]] const TextEditingState& Editing() const { return editing_; }

 private:
  TextChangedCallback textChanged_;
  TextEditingState editing_;
};

}  // namespace ui::framework
