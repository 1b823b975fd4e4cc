// The 21 designs a new design can start from: the default design and twenty classic beam cases
// under a unit point force, point moment or distributed load acting downwards.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/records/DesignInput.h"

namespace engine::project {

struct TemplateEntry {
  std::string_view Key;
  std::function<std::shared_ptr<records::DesignInput>()> Factory;
};

class DesignTemplates {
 public:
  static constexpr std::size_t kCount = 21;

  // The table in its fixed order, new on every call; each factory makes a new default design
  // (DesignDefaults::CreateDefault) and adds its elements.
  [[nodiscard]] static std::vector<TemplateEntry> CreateTable(bool withSection);
  // The design of the entry with that key; nullptr for an unknown key.
  [[nodiscard]] static std::shared_ptr<records::DesignInput> Create(std::string_view key, bool withSection);
  // The design of an entry drawn uniformly from 1 to 20 (never the empty default design); the
  // generator is seeded from std::random_device unless a seed is given.
  [[nodiscard]] static std::shared_ptr<records::DesignInput> PickRandom(bool withSection,
                                                                        std::optional<std::uint32_t> seed = std::nullopt);
  // The index PickRandom draws for the seed.
  [[nodiscard]] static std::size_t DrawIndex(std::optional<std::uint32_t> seed);

  // The factories of the table, in table order.
  [[nodiscard]] static std::vector<std::function<std::shared_ptr<records::DesignInput>()>> ListFactories(
      bool withSection);
  [[nodiscard]] static std::shared_ptr<records::DesignInput> CreateDefaultDesign(bool withSection);
  [[nodiscard]] static std::shared_ptr<records::DesignInput> PickRandomDesign(bool withSection);
};

}  // namespace engine::project
