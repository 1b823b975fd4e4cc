// BoundDesign: the design input a page binds, reachable both as the stored record (the update's
// snapshot reads it as one) and as the design source the binders write through. Each write
// replaces one field; the records it holds are never changed in place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/records/DesignInput.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::navigation {

class BoundDesign : public screens::DesignSource, public engine::records::DesignInput {
 public:
  BoundDesign() = default;
  explicit BoundDesign(const engine::records::DesignInput& design) : engine::records::DesignInput(design) {}

  [[nodiscard]] std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const override {
    return Summary;
  }
  void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary> summary) override {
    Summary = std::move(summary);
  }
  [[nodiscard]] std::optional<engine::records::DesignSettingsBlock> UnitSettings() const override { return Settings; }

  [[nodiscard]] std::optional<numeric::Quantity> GetMemberLength() const override { return Length; }
  void SetExtentInput(std::optional<numeric::Quantity> length) override { Length = std::move(length); }
  [[nodiscard]] std::optional<numeric::Quantity> GetAngleInput() const override { return Inclination; }
  void SetAngleInput(std::optional<numeric::Quantity> angle) override { Inclination = std::move(angle); }
  [[nodiscard]] bool GetOption() const override { return IncludeSelfWeight; }
  void SetOption(bool option) override { IncludeSelfWeight = option; }
  [[nodiscard]] std::shared_ptr<const engine::records::MemberModel> GetMemberModel() const override { return Model; }
  void SetMemberModel(std::shared_ptr<const engine::records::MemberModel> model) override { Model = std::move(model); }
  [[nodiscard]] std::shared_ptr<const engine::records::DesignParameters> GetDesignParameters() const override {
    return Parameters;
  }
  void SetDesignParameters(std::shared_ptr<const engine::records::DesignParameters> parameters) override {
    Parameters = std::move(parameters);
  }
  [[nodiscard]] std::shared_ptr<engine::records::PointLoadSet> GetElements1() const override { return PointLoads; }
  [[nodiscard]] std::shared_ptr<engine::records::DistributedLoadSet> GetElements2() const override {
    return DistributedLoads;
  }
  [[nodiscard]] std::shared_ptr<engine::records::NodeSet> GetElements3() const override { return Nodes; }
  // The design's unit and option settings, the route settings its page carries.
  virtual void SetUnitSettings(std::optional<engine::records::DesignSettingsBlock> settings) {
    Settings = std::move(settings);
  }
  // The name, description and third text are the design's three free texts (Text1 and Text2
  // are the revision stamps the store keeps).
  [[nodiscard]] std::optional<std::string> GetText1() const override { return Text3; }
  [[nodiscard]] std::optional<std::string> GetText2() const override { return Text4; }
  [[nodiscard]] std::optional<std::string> GetText3() const override { return Text5; }
  [[nodiscard]] std::int64_t ChangedAtMilliseconds() const override { return ModifiedAt; }
  void SetText1(std::optional<std::string> text) override { Text3 = std::move(text); }
  void SetText2(std::optional<std::string> text) override { Text4 = std::move(text); }
  void SetText3(std::optional<std::string> text) override { Text5 = std::move(text); }
};

}  // namespace ui::navigation
