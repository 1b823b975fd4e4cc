// ShapeModel: the stored form of a parametric cross-section, a document with a design's header
// followed by what the section is rebuilt from.
//
// A plain class, not a value record: it has no equality, so two shape models are the same only
// when they are the same object (the records that hold one compare the reference). The section
// side (making a model from a parametric section and rebuilding the section) belongs to the
// parametric shapes; the store fills the header.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numeric/Quantity.h"

namespace engine::records {

// One named parameter of a parametric section, as the section's parameter list gives it.
struct ShapeParameter {
  std::string Name;
  numeric::Quantity Value;

  friend bool operator==(const ShapeParameter&, const ShapeParameter&) = default;
};

// An ordered list of named parameters, shared and never changed once made.
using ShapeParameterList = std::shared_ptr<const std::vector<ShapeParameter>>;

class ShapeModel {
 public:
  // Every field at its zero value: absent texts, lists and item values, times 0.
  ShapeModel() = default;

  // The document header. Kind is DocumentKinds::Shape for every model made or loaded.
  [[nodiscard]] const std::optional<std::string>& Kind() const { return kind_; }
  void SetKind(std::optional<std::string> kind) { kind_ = std::move(kind); }
  [[nodiscard]] const std::optional<std::string>& Id() const { return id_; }
  void SetId(std::optional<std::string> id) { id_ = std::move(id); }
  [[nodiscard]] const std::optional<std::string>& Text1() const { return text1_; }
  void SetText1(std::optional<std::string> text) { text1_ = std::move(text); }
  [[nodiscard]] const std::optional<std::string>& Text2() const { return text2_; }
  void SetText2(std::optional<std::string> text) { text2_ = std::move(text); }
  // UTC milliseconds since 1970-01-01.
  [[nodiscard]] std::int64_t CreatedAt() const { return createdAt_; }
  void SetCreatedAt(std::int64_t milliseconds) { createdAt_ = milliseconds; }
  [[nodiscard]] std::int64_t ModifiedAt() const { return modifiedAt_; }
  void SetModifiedAt(std::int64_t milliseconds) { modifiedAt_ = milliseconds; }

  // The section's shape-kind name (as a member summary's ShapeKind), from which the section and
  // its parameter descriptors are found again.
  [[nodiscard]] const std::optional<std::string>& ShapeKind() const { return shapeKind_; }
  void SetShapeKind(std::optional<std::string> kind) { shapeKind_ = std::move(kind); }
  // The section's parameter values, in the order of its descriptor table.
  [[nodiscard]] const ShapeParameterList& ParameterEntries() const { return parameterEntries_; }
  void SetParameterEntries(ShapeParameterList entries) { parameterEntries_ = std::move(entries); }
  // The section's named parameter list, handed back with the parameter entries when the section
  // is rebuilt.
  [[nodiscard]] const ShapeParameterList& DescriptorData() const { return descriptorData_; }
  void SetDescriptorData(ShapeParameterList data) { descriptorData_ = std::move(data); }
  // The root radius, the toe radius and the flange slope of sections that have them; absent for
  // the others, and given back on rebuilding only to a section that has them.
  [[nodiscard]] const std::optional<numeric::Quantity>& ItemQuantity1() const { return itemQuantity1_; }
  void SetItemQuantity1(std::optional<numeric::Quantity> value) { itemQuantity1_ = std::move(value); }
  [[nodiscard]] const std::optional<numeric::Quantity>& ItemQuantity2() const { return itemQuantity2_; }
  void SetItemQuantity2(std::optional<numeric::Quantity> value) { itemQuantity2_ = std::move(value); }
  [[nodiscard]] std::optional<double> ItemValue() const { return itemValue_; }
  void SetItemValue(std::optional<double> value) { itemValue_ = value; }

  // The class name: the text a record holding a shape model prints for it.
  [[nodiscard]] std::string ToString() const { return "ShapeModel"; }

 private:
  std::optional<std::string> kind_;
  std::optional<std::string> id_;
  std::optional<std::string> text1_;
  std::optional<std::string> text2_;
  std::int64_t createdAt_ = 0;
  std::int64_t modifiedAt_ = 0;
  std::optional<std::string> shapeKind_;
  ShapeParameterList parameterEntries_;
  ShapeParameterList descriptorData_;
  std::optional<numeric::Quantity> itemQuantity1_;
  std::optional<numeric::Quantity> itemQuantity2_;
  std::optional<double> itemValue_;
};

}  // namespace engine::records
