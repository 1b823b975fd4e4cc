// What the facade's tests share: a design source that holds one member summary and counts how
// often the summary was replaced, and the solid rectangle b x h = 0.1 m x 0.3 m.
#pragma once

#include <memory>
#include <utility>

#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/UnitDefinitions.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::screens::servicestest {

class RecordingSource final : public DesignSource {
 public:
  explicit RecordingSource(std::shared_ptr<const engine::records::MemberSummary> summary)
      : summary_(std::move(summary)) {}

  [[nodiscard]] std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const override {
    return summary_;
  }
  void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary> summary) override {
    summary_ = std::move(summary);
    ++Replacements;
  }

  int Replacements = 0;

 private:
  std::shared_ptr<const engine::records::MemberSummary> summary_;
};

// A new 0.1 m x 0.3 m solid rectangle: A = 0.03 m², Ixx = bh³/12 = 2.25e-4 m⁴ upright and
// hb³/12 = 2.5e-5 m⁴ on its side.
inline std::unique_ptr<engine::codes::ParametricShape> RectangleItem() {
  auto item = engine::codes::ShapeModel::CreateForItem(engine::codes::ShapeKinds::Rectangle);
  auto& rectangle = dynamic_cast<engine::codes::RectangleShape&>(*item);
  rectangle.Width = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 0.1);
  rectangle.Height = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 0.3);
  return item;
}

}  // namespace ui::screens::servicestest
