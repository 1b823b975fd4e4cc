// The kind texts of entered loads and nodes, and of the free end the span split adds.
//
// The texts are stored in documents and compared ordinally (case-sensitive), so they never
// change once chosen. Force and Moment are the quantity-kind texts of the same name.
#pragma once

#include <array>
#include <string_view>

#include "numeric/QuantityKindTags.h"

namespace engine::records {

struct ElementKindTags {
  // Loads.
  static constexpr std::string_view Force = numeric::QuantityKindTags::Force;
  static constexpr std::string_view Moment = numeric::QuantityKindTags::Moment;
  static constexpr std::string_view Distributed = "Distributed";

  // Nodes: supports and the hinge.
  static constexpr std::string_view Fixed = "Fixed";
  static constexpr std::string_view HingedSupport = "HingedSupport";
  static constexpr std::string_view Pinned = "Pinned";
  static constexpr std::string_view AxialSupport = "AxialSupport";
  static constexpr std::string_view Roller = "Roller";
  static constexpr std::string_view Hinge = "Hinge";
  static constexpr std::string_view Spring = "Spring";

  // A member end without an entered node; never entered by the user.
  static constexpr std::string_view FreeEnd = "FreeEnd";

  // The seven node kinds a user can enter, in table order.
  static constexpr std::array<std::string_view, 7> NodeKinds = {Fixed, HingedSupport, Pinned, AxialSupport,
                                                                Roller, Hinge, Spring};
};

}  // namespace engine::records
