// CodeOption: one selectable option of a list screen, with the design codes it applies to, and
// the fixed table of the fifteen options (All), from which a list screen offers those of the
// current design code.
//
// Records compare by value, except for their code lists: two records are equal only when they
// hold the same list object, so a record copied from the table equals it while one given an equal
// but new list does not.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui::sketch {

class CodeOption {
 public:
  // The design-code keys (engine::checks::DesignCodeKey) an option applies to.
  using CodeList = std::shared_ptr<const std::vector<std::string>>;
  static constexpr std::size_t kCount = 15;

  // Nothing set: id 0, empty texts, no code list.
  CodeOption() = default;
  CodeOption(std::int32_t id, std::string title, std::string key, CodeList codes)
      : id_(id), title_(std::move(title)), key_(std::move(key)), codes_(std::move(codes)) {}

  [[nodiscard]] std::int32_t Id() const { return id_; }
  void SetId(std::int32_t id) { id_ = id; }
  // In the language that was current when the table was built.
  [[nodiscard]] const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  [[nodiscard]] const std::string& Key() const { return key_; }
  void SetKey(std::string key) { key_ = std::move(key); }
  [[nodiscard]] const CodeList& Codes() const { return codes_; }
  void SetCodes(CodeList codes) { codes_ = std::move(codes); }

  [[nodiscard]] CodeOption Clone() const { return *this; }
  // Whether the option applies to the design code.
  [[nodiscard]] bool AppliesTo(std::string_view designCode) const;
  [[nodiscard]] std::size_t GetHashCode() const;
  // "CodeOption { Id = 1, Title = ..., Key = ..., Codes = [ASD, LRFD, EU] }".
  [[nodiscard]] std::string ToString() const;

  // The table, built on first use with the titles of the current language.
  [[nodiscard]] static const std::array<CodeOption, kCount>& All();

  friend bool operator==(const CodeOption& a, const CodeOption& b) {
    return a.id_ == b.id_ && a.title_ == b.title_ && a.key_ == b.key_ && a.codes_ == b.codes_;
  }

 private:
  std::int32_t id_ = 0;
  std::string title_;
  std::string key_;
  CodeList codes_;
};

}  // namespace ui::sketch
