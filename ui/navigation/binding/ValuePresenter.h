// ValuePresenter: the navigation and document state of one page: the subject kind, the owner and
// selection of the navigation, the bound design and its companion, and the unit settings the
// navigation gave. Its controller writes it only inside the controller's gate (checked in debug
// builds); readers on the main thread read it as it stands.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/records/DesignSettingsBlock.h"
#include "ui/screens/services/PageSubject.h"

namespace engine::records {
class ShapeModel;
}
namespace services {
class SemaphoreGate;
}
namespace ui::screens {
class DesignSource;
}

namespace ui::navigation {

// The document of a navigation's selection: the subject it caches and its two unit parts.
struct SelectionDocument {
  std::shared_ptr<const screens::PageSubject> CachedSubject;
  std::shared_ptr<numeric::UnitPreferenceMap> Units;
  std::optional<std::string> UnitText;

  // The unit settings built from the two unit parts; absent when the document has neither.
  [[nodiscard]] std::optional<engine::records::DesignSettingsBlock> UnitSettings() const;
};

// The second item of a navigation's selection pair: a document view or entry.
class PageSelection {
 public:
  virtual ~PageSelection() = default;
  [[nodiscard]] virtual bool IsEmpty() const = 0;
  // Null when the selection has no document.
  [[nodiscard]] virtual std::shared_ptr<const SelectionDocument> Document() const = 0;

 protected:
  PageSelection() = default;
  PageSelection(const PageSelection&) = default;
  PageSelection& operator=(const PageSelection&) = default;
};

// The page a calculation page's child pages open on: the navigation's owner and its selection
// document's two unit parts. All empty when the page shows no selection.
struct CurrentPageValue {
  std::shared_ptr<const void> Owner;
  std::shared_ptr<numeric::UnitPreferenceMap> Units;
  std::optional<std::string> UnitText;

  friend bool operator==(const CurrentPageValue&, const CurrentPageValue&) = default;
};

class ValuePresenter {
 public:
  // Without a gate nothing is checked; with one every setter must run inside it.
  explicit ValuePresenter(const services::SemaphoreGate* gate = nullptr) : gate_(gate) {}

  [[nodiscard]] const std::shared_ptr<const void>& Owner() const { return owner_; }
  void SetOwner(std::shared_ptr<const void> owner);
  [[nodiscard]] const std::shared_ptr<const screens::PageSubject>& Kind() const { return kind_; }
  void SetKind(std::shared_ptr<const screens::PageSubject> kind);
  [[nodiscard]] const std::shared_ptr<screens::DesignSource>& Source() const { return source_; }
  void SetSource(std::shared_ptr<screens::DesignSource> source);
  // The shape model of the member's section when the section is made from a shape; null for a
  // catalogue section or a section entered by hand.
  [[nodiscard]] const std::shared_ptr<const engine::records::ShapeModel>& Companion() const { return companion_; }
  void SetCompanion(std::shared_ptr<const engine::records::ShapeModel> companion);
  [[nodiscard]] const std::shared_ptr<const PageSelection>& Selection() const { return selection_; }
  void SetSelection(std::shared_ptr<const PageSelection> selection);
  [[nodiscard]] const std::optional<engine::records::DesignSettingsBlock>& UnitSettings() const {
    return unitSettings_;
  }
  void SetUnitSettings(std::optional<engine::records::DesignSettingsBlock> settings);

  // Empty without a selection, or when the selection reports itself empty (whatever Owner holds);
  // without a selection document only the owner is set.
  [[nodiscard]] CurrentPageValue GetCurrentValue() const;

 private:
  void CheckInsideGate() const;

  const services::SemaphoreGate* gate_;
  std::shared_ptr<const void> owner_;
  std::shared_ptr<const screens::PageSubject> kind_;
  std::shared_ptr<screens::DesignSource> source_;
  std::shared_ptr<const engine::records::ShapeModel> companion_;
  std::shared_ptr<const PageSelection> selection_;
  std::optional<engine::records::DesignSettingsBlock> unitSettings_;
};

}  // namespace ui::navigation
