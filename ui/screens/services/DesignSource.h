// DesignSource: the design a page edits, as the screen operations, the page controllers and the
// value binders reach it. Its records are read and replaced whole (a record is never changed in
// place), so a replacement is one step.
//
// The members past the member summary have defaults that fail with services::NotImplementedError:
// a design that does not hold a record cannot take it, and saying so is better than dropping an
// edit. The one design class the pages bind overrides them all.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/records/DesignSettingsBlock.h"
#include "numeric/Quantity.h"
#include "ui/screens/services/PageSubject.h"

namespace engine::records {
template <class T>
class ItemSet;
struct BoundInputValue;
struct DesignParameters;
struct InputValue;
struct RangeInputValue;
struct MemberModel;
struct MemberSummary;
}  // namespace engine::records

namespace ui::screens {

class DesignSource {
 public:
  virtual ~DesignSource() = default;

  // The design's member summary; null when the design has none.
  [[nodiscard]] virtual std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const = 0;
  // Makes the summary the design's member summary.
  virtual void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary> summary) = 0;
  // The kind of member the design describes; null when the design does not say.
  [[nodiscard]] virtual std::shared_ptr<const PageSubject> Subject() const { return nullptr; }
  // The unit settings the design carries; absent when it carries none.
  [[nodiscard]] virtual std::optional<engine::records::DesignSettingsBlock> UnitSettings() const {
    return std::nullopt;
  }

  // The member's length as entered (absent: not given); SetExtentInput replaces it.
  [[nodiscard]] virtual std::optional<numeric::Quantity> GetMemberLength() const;
  virtual void SetExtentInput(std::optional<numeric::Quantity> length);
  // The member's inclination as entered (absent: none); SetAngleInput replaces it.
  [[nodiscard]] virtual std::optional<numeric::Quantity> GetAngleInput() const;
  virtual void SetAngleInput(std::optional<numeric::Quantity> angle);
  // Whether the member's own weight is applied as a load.
  [[nodiscard]] virtual bool GetOption() const;
  virtual void SetOption(bool option);
  // A whole-number setting of the design's model.
  virtual void SetModelOption(std::int32_t value);
  // The member's material model; null when the design has none.
  [[nodiscard]] virtual std::shared_ptr<const engine::records::MemberModel> GetMemberModel() const;
  virtual void SetMemberModel(std::shared_ptr<const engine::records::MemberModel> model);
  // The user's overrides of the design's factors and parameters; null when the design has none.
  [[nodiscard]] virtual std::shared_ptr<const engine::records::DesignParameters> GetDesignParameters() const;
  virtual void SetDesignParameters(std::shared_ptr<const engine::records::DesignParameters> parameters);
  // The design's three element lists: point loads, distributed loads and positions. Each set is
  // shared with the design's copies, so emptying it empties it for every holder.
  [[nodiscard]] virtual std::shared_ptr<engine::records::ItemSet<engine::records::InputValue>> GetElements1() const;
  [[nodiscard]] virtual std::shared_ptr<engine::records::ItemSet<engine::records::RangeInputValue>> GetElements2()
      const;
  [[nodiscard]] virtual std::shared_ptr<engine::records::ItemSet<engine::records::BoundInputValue>> GetElements3()
      const;
  // The design's name and description as stored; none when the design has none (the base).
  [[nodiscard]] virtual std::optional<std::string> GetText1() const { return std::nullopt; }
  [[nodiscard]] virtual std::optional<std::string> GetText2() const { return std::nullopt; }
  // The design's third free text, the page's own notes; none when the design has none (the base).
  [[nodiscard]] virtual std::optional<std::string> GetText3() const { return std::nullopt; }
  // When the design was last changed, in UTC milliseconds since 1970-01-01; 0 when the design
  // does not say (the base). Read from a stored document, so any value may come back.
  [[nodiscard]] virtual std::int64_t ChangedAtMilliseconds() const { return 0; }
  // The design's name, description and third free text; none clears a text (none, not "").
  virtual void SetText1(std::optional<std::string> text);
  virtual void SetText2(std::optional<std::string> text);
  virtual void SetText3(std::optional<std::string> text);

 protected:
  DesignSource() = default;
  DesignSource(const DesignSource&) = default;
  DesignSource& operator=(const DesignSource&) = default;
};

}  // namespace ui::screens
