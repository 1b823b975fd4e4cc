// DesignInput: the stored design of one member, the document that the design store keeps, the
// screens edit and the calculation reads; and IDesignDocument, the interface through which
// screens, templates and the gathering of a calculation's input reach a design.
//
// A copy is a clone: it shares the summary, model, parameters and the three item sets with its
// source. The item sets are objects with identity (ItemSet), so an entry added through a clone
// appears in the source and the two stay equal, while two new designs (three new sets each) are
// unequal although every other field agrees.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/records/DesignParameters.h"
#include "engine/records/DesignSettingsBlock.h"
#include "engine/records/InputValues.h"
#include "engine/records/ItemSet.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/Record.h"
#include "numeric/Quantity.h"

namespace engine::records {

using PointLoadSet = ItemSet<InputValue>;
using DistributedLoadSet = ItemSet<RangeInputValue>;
using NodeSet = ItemSet<BoundInputValue>;

// One design as its holders see it (elsewhere called the design holder, the calculation context
// and the design source). The members return the design's fields; the names carry a Get prefix
// because the record's fields take the plain names.
class IDesignDocument {
 public:
  virtual ~IDesignDocument() = default;

  [[nodiscard]] virtual const std::optional<std::string>& GetId() const = 0;
  [[nodiscard]] virtual const std::optional<numeric::Quantity>& GetLength() const = 0;
  [[nodiscard]] virtual const std::optional<numeric::Quantity>& GetInclination() const = 0;
  [[nodiscard]] virtual const std::shared_ptr<const MemberSummary>& GetSummary() const = 0;
  [[nodiscard]] virtual const std::shared_ptr<const MemberModel>& GetModel() const = 0;
  [[nodiscard]] virtual bool GetIncludeSelfWeight() const = 0;
  [[nodiscard]] virtual const std::shared_ptr<const DesignParameters>& GetParameters() const = 0;
  [[nodiscard]] virtual const std::shared_ptr<PointLoadSet>& GetPointLoads() const = 0;
  [[nodiscard]] virtual const std::shared_ptr<DistributedLoadSet>& GetDistributedLoads() const = 0;
  [[nodiscard]] virtual const std::shared_ptr<NodeSet>& GetNodes() const = 0;

 protected:
  IDesignDocument() = default;
  IDesignDocument(const IDesignDocument&) = default;
  IDesignDocument& operator=(const IDesignDocument&) = default;
};

struct DesignInput : Record<DesignInput>, IDesignDocument {
  static constexpr std::string_view kRecordName = "DesignInput";

  // The document header, shared in name and order with the project document.
  std::optional<std::string> Kind;
  // A 22-character short id of a new identifier; a copied design gets a new one (also known as
  // the member key).
  std::optional<std::string> Id;
  // The revision text (the document identity's revision; a sketch member holds the same).
  std::optional<std::string> Text1;
  std::optional<std::string> Text2;
  // UTC milliseconds since 1970-01-01: creation (a copied design gets the time of copying), and
  // the time the document lists show.
  std::int64_t CreatedAt = 0;
  std::int64_t ModifiedAt = 0;
  // Keeps its stored name, but the design documents use this slot as their "removed" flag:
  // removing a design (DesignDocuments.Remove, also called the import) sets it.
  bool Imported = false;
  // Free texts: a title and a subtitle take two of Text2 to Text5; no engine code reads them.
  std::optional<std::string> Text3;
  std::optional<std::string> Text4;
  std::optional<std::string> Text5;
  // The design code whose load combinations apply (also known as the load source). An absent or
  // unknown key is read as the allowable-stress code, and its readers report that.
  std::optional<std::string> DesignCodeKey;
  // The member's length and inclination, in the units they were entered in.
  std::optional<numeric::Quantity> Length;
  std::optional<numeric::Quantity> Inclination;
  std::shared_ptr<const MemberSummary> Summary;
  std::shared_ptr<const MemberModel> Model;
  // What the user placed on the member; new empty sets for every new design. Nodes are also
  // known as the positions.
  std::shared_ptr<PointLoadSet> PointLoads = std::make_shared<PointLoadSet>();
  std::shared_ptr<DistributedLoadSet> DistributedLoads = std::make_shared<DistributedLoadSet>();
  std::shared_ptr<NodeSet> Nodes = std::make_shared<NodeSet>();
  // The member's own weight is applied as a distributed load.
  bool IncludeSelfWeight = false;
  std::shared_ptr<const DesignParameters> Parameters;
  // Fills Settings.Units when a design's settings lack it.
  std::shared_ptr<numeric::UnitPreferenceMap> SettingsFallback;
  std::optional<DesignSettingsBlock> Settings;

  // Completes a design that was loaded or made: Kind becomes DocumentKinds::Design, the settings
  // block (its Units taken from SettingsFallback when it has none) is completed by
  // DesignSettingsBlock::FillMissing and marked present, and a design without Parameters gets a
  // new empty one. Returns the design.
  static DesignInput& ApplySettings(DesignInput& design, const util::TextOption& settings);

  [[nodiscard]] const std::optional<std::string>& GetId() const override { return Id; }
  [[nodiscard]] const std::optional<numeric::Quantity>& GetLength() const override { return Length; }
  [[nodiscard]] const std::optional<numeric::Quantity>& GetInclination() const override { return Inclination; }
  [[nodiscard]] const std::shared_ptr<const MemberSummary>& GetSummary() const override { return Summary; }
  [[nodiscard]] const std::shared_ptr<const MemberModel>& GetModel() const override { return Model; }
  [[nodiscard]] bool GetIncludeSelfWeight() const override { return IncludeSelfWeight; }
  [[nodiscard]] const std::shared_ptr<const DesignParameters>& GetParameters() const override { return Parameters; }
  [[nodiscard]] const std::shared_ptr<PointLoadSet>& GetPointLoads() const override { return PointLoads; }
  [[nodiscard]] const std::shared_ptr<DistributedLoadSet>& GetDistributedLoads() const override {
    return DistributedLoads;
  }
  [[nodiscard]] const std::shared_ptr<NodeSet>& GetNodes() const override { return Nodes; }

  static constexpr auto Fields() {
    using D = DesignInput;
    return std::tuple{Field("Kind", &D::Kind),
                      Field("Id", &D::Id),
                      Field("Text1", &D::Text1),
                      Field("Text2", &D::Text2),
                      Field("CreatedAt", &D::CreatedAt),
                      Field("ModifiedAt", &D::ModifiedAt),
                      Field("Imported", &D::Imported),
                      Field("Text3", &D::Text3),
                      Field("Text4", &D::Text4),
                      Field("Text5", &D::Text5),
                      Field("DesignCodeKey", &D::DesignCodeKey),
                      Field("Length", &D::Length),
                      Field("Inclination", &D::Inclination),
                      Field("Summary", &D::Summary),
                      Field("Model", &D::Model),
                      Field("PointLoads", &D::PointLoads),
                      Field("DistributedLoads", &D::DistributedLoads),
                      Field("Nodes", &D::Nodes),
                      Field("IncludeSelfWeight", &D::IncludeSelfWeight),
                      Field("Parameters", &D::Parameters),
                      Field("SettingsFallback", &D::SettingsFallback),
                      Field("Settings", &D::Settings)};
  }
};

}  // namespace engine::records
