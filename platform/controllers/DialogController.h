// The base of the presented dialogs: a panel of text rows over a dimmed backdrop, at the bottom
// of the screen (a sheet) or in its centre (a box); on the pad, a dialog that asks for a popover
// is shown as a framed panel next to its source rectangle instead, with an arrow towards it.
//
// A dialog lists its rows in groups; each group of a sheet is a panel of its own (the cancel
// action apart, below the others), the groups of a box or a popover share one panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controllers/ViewController.h"

namespace platform {

class Bitmap;

enum class DialogRowKind : int {
  Title = 0,    // bold, centred
  Message = 1,  // small, grey, centred
  Button = 2,   // tinted, centred
  Cancel = 3,   // tinted, bold, centred
  Item = 4,     // left-aligned, with an optional image before the text
  Heading = 5,  // small, grey, left-aligned
};

struct DialogRow {
  DialogRowKind kind = DialogRowKind::Item;
  std::string text;
  std::shared_ptr<const Bitmap> image;
};

struct DialogGroup {
  std::vector<DialogRow> rows;
  // Buttons side by side in one line (an alert box's two buttons).
  bool sideBySide = false;
};

enum class DialogPlacement : int { Bottom = 0, Centre = 1 };

class DialogController : public ViewController {
 public:
  // The panel's width at the bottom of the phone, in a box and in a popover.
  static constexpr double kBoxWidth = 270;
  static constexpr double kPopoverWidth = 320;
  static constexpr double kArrowHeight = 13;

  ~DialogController() override;

  [[nodiscard]] DialogPlacement Placement() const { return placement_; }
  // The class name of the panel (and of the popover's panel, "Popover").
  [[nodiscard]] const std::string& PanelClassName() const { return panelClass_; }

  // Lays the panels out in the dialog's view (its bounds are the window's).
  void LayoutDialog();

 protected:
  DialogController(DialogPlacement placement, std::string panelClassName);
  // The rows, top to bottom.
  [[nodiscard]] virtual std::vector<DialogGroup> Groups() const = 0;
  // The panel's width for the space the window gives; a box is kBoxWidth wide, a sheet fills the
  // width less its margins.
  [[nodiscard]] virtual double PanelWidth(double available) const;
  // Makes the panels again at the next layout (the content changed).
  void ContentChanged();
  void LoadView() override;

 private:
  void Build();

  DialogPlacement placement_;
  std::string panelClass_;
  bool built_ = false;
  std::vector<DialogGroup> groups_;
  std::vector<std::shared_ptr<View>> panels_;  // one per group, or one for all in a box or popover
  std::shared_ptr<View> arrow_;
};

}  // namespace platform
