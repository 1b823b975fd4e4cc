// ShapeFamilyCatalog: the shape families the section browser offers and the catalogues it lists
// by default, taken from the section catalogue once at start-up and published to every thread.
// EnabledCatalogues: the catalogues the browser lists sections from.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::project {
class SectionCatalog;
}

namespace ui::screens {

class ShapeFamilyCatalog {
 public:
  // The shape kinds that have sections, in the catalogue's fixed kind order.
  std::vector<std::string> Families;
  // Every catalogue (region code) of the sections, in the order they first appear.
  std::vector<std::string> DefaultCatalogues;

  // The published holder; null until Publish.
  [[nodiscard]] static std::shared_ptr<const ShapeFamilyCatalog> Current();
  // Empty removes it.
  static void SetCurrent(std::shared_ptr<const ShapeFamilyCatalog> catalog);
  // The families and catalogues of the section catalogue.
  [[nodiscard]] static std::shared_ptr<const ShapeFamilyCatalog> From(const engine::project::SectionCatalog& sections);
  // From(SectionCatalog::Current()) made current and returned; services::NullReferenceError when no
  // section catalogue is current.
  static std::shared_ptr<const ShapeFamilyCatalog> Publish();
};

class EnabledCatalogues {
 public:
  // The user's selection when it holds a catalogue, else the published default list (empty when
  // nothing is published).
  [[nodiscard]] static std::vector<std::string> Get(const std::vector<std::string>& selection = {});
};

}  // namespace ui::screens
