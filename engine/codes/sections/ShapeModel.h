// The shape model table: a new parametric shape by kind name, empty or with its defaults.
#pragma once

#include <memory>
#include <string_view>

#include "engine/codes/sections/ParametricShape.h"

namespace numeric {
class UnitPreferences;
}

namespace engine::codes {

struct ShapeModel {
  // A new, empty shape of the kind whose name equals the text exactly (ordinal); null when no
  // kind has that name. Each call makes a fresh object the caller owns and may change.
  [[nodiscard]] static std::unique_ptr<ParametricShape> ResolveItem(std::string_view kindName);

  // A new shape of the kind with its default dimensions in the preferences' section-dimension
  // unit. std::invalid_argument for a name that is no kind's.
  [[nodiscard]] static std::unique_ptr<ParametricShape> CreateForItem(std::string_view kindName,
                                                                      const numeric::UnitPreferences& preferences);
  // The same without preferences: every dimension in metres.
  [[nodiscard]] static std::unique_ptr<ParametricShape> CreateForItem(std::string_view kindName);
};

}  // namespace engine::codes
