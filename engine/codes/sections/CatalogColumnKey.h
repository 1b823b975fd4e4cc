// The names the section catalogue's column table uses for the column of a property, with other
// columns for some shape kinds, and the flags it keeps per item and per entry.
//
// Key texts are member names of PropertyCode.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/codes/catalogue/PropertyCode.h"
#include "util/core/TextForm.h"

namespace engine::codes {

class CatalogColumnKey {
 public:
  // A key with no name and no kind keys.
  CatalogColumnKey() = default;

  // A key named after the code (its member name, or its number for a code without one).
  [[nodiscard]] static CatalogColumnKey ForCode(PropertyCode code);
  // A key named by the value's text form.
  template <class T>
  [[nodiscard]] static CatalogColumnKey FromObject(const T& value) {
    CatalogColumnKey key;
    key.name_ = util::TextFormOf(value);
    return key;
  }

  // Files the code's member name for the kind and returns this key, so that calls chain.
  // std::invalid_argument when the kind has a column already.
  CatalogColumnKey& WithKindCode(std::string_view kindName, PropertyCode code);

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Kind name -> key text.
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& KindKeys() const { return kindKeys_; }

  friend bool operator==(const CatalogColumnKey&, const CatalogColumnKey&) = default;

 private:
  std::map<std::string, std::string, std::less<>> kindKeys_;
  std::string name_;
};

// The three flags the section catalogue fills; it accepts an entry when the first is set and
// the other two are clear.
class CatalogFlags {
 public:
  [[nodiscard]] bool FirstFlag() const { return first_; }
  void SetFirstFlag(bool value) { first_ = value; }
  [[nodiscard]] bool SecondFlag() const { return second_; }
  void SetSecondFlag(bool value) { second_ = value; }
  [[nodiscard]] bool ThirdFlag() const { return third_; }
  void SetThirdFlag(bool value) { third_ = value; }
  [[nodiscard]] bool IsAccepted() const { return first_ && !second_ && !third_; }

  friend bool operator==(const CatalogFlags&, const CatalogFlags&) = default;

 private:
  bool first_ = false;
  bool second_ = false;
  bool third_ = false;
};

// Any catalogue item with the three flags added to its own members.
template <class Base>
class CatalogItemFlags : public Base, public CatalogFlags {
 public:
  using Base::Base;
};

// An entry of the catalogue's column table: the column key it stands for, with the three flags.
class CatalogColumnEntry : public CatalogFlags {
 public:
  [[nodiscard]] const std::shared_ptr<CatalogColumnKey>& Item() const { return item_; }
  void SetItem(std::shared_ptr<CatalogColumnKey> item) { item_ = std::move(item); }

 private:
  std::shared_ptr<CatalogColumnKey> item_;
};

}  // namespace engine::codes
