// The refresh members of the input panels, as the binders reach them. The binders lie below the
// panels, so the panels implement these interfaces rather than the binders knowing the panels:
// the angle, positive-values and the factor panels implement IInputPanel; the material, shape and
// single-value panels, which show what the design holds, implement ISourcePanel.
#pragma once

#include <memory>

namespace ui::screens {
class DesignSource;
}

namespace ui::navigation {

class IInputPanel {
 public:
  virtual ~IInputPanel() = default;
  // Shows the values the panel's rows hold now.
  virtual void Refresh() = 0;

 protected:
  IInputPanel() = default;
  IInputPanel(const IInputPanel&) = default;
  IInputPanel& operator=(const IInputPanel&) = default;
};

class ISourcePanel {
 public:
  virtual ~ISourcePanel() = default;
  // Shows what the design holds now.
  virtual void Refresh(const std::shared_ptr<screens::DesignSource>& source) = 0;

 protected:
  ISourcePanel() = default;
  ISourcePanel(const ISourcePanel&) = default;
  ISourcePanel& operator=(const ISourcePanel&) = default;
};

}  // namespace ui::navigation
