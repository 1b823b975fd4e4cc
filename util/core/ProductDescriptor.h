// The product identity record that the platform's bootstrap receives at launch, and its slot.
//
// The application reads one field of it, the product text: usage records carry it and screens
// name the product with it.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace util {

struct ProductDescriptor {
  std::optional<std::string> ProductText;

  // The record the bootstrap published; empty before it.
  [[nodiscard]] static std::shared_ptr<const ProductDescriptor> Current();
  // Stores without checks (empty removes it).
  static void SetCurrent(std::shared_ptr<const ProductDescriptor> descriptor);

  friend bool operator==(const ProductDescriptor&, const ProductDescriptor&) = default;
};

}  // namespace util
