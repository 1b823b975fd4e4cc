// The design an incoming application link is applied to: the screens' design editor implements
// it, so that the link handler, which lies below the screens, can open a shape in it or add a
// quantity to it.
#pragma once

#include <memory>
#include <string_view>

namespace engine::codes {
struct PropertySet;
}
namespace engine::records {
struct MemberSummary;
}
namespace numeric {
class Quantity;
}

namespace services {

class IDesignTarget {
 public:
  virtual ~IDesignTarget() = default;

  // The section of the parametric shape the key names; null when it names none.
  [[nodiscard]] virtual std::shared_ptr<const engine::codes::PropertySet> FindParametricShape(
      std::string_view key) const = 0;
  // The design takes the summary's section.
  virtual void TakeSummary(const engine::records::MemberSummary& summary) = 0;
  // The design gains a quantity item holding the quantity (positive and finite).
  virtual void AddQuantityItem(const numeric::Quantity& quantity) = 0;
};

}  // namespace services
