// The section formulas that differ by shape kind, each kind's in one class.
//
// A section analysis looks its kind's formulas up once, by kind name, when it is made; its members
// and the section formulas then call them without asking for the kind again. A member a kind does
// not override is absent (or false) for that kind. The shape handed in must be of the kind's class
// (services::InvalidCastError naming both kinds otherwise).
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "engine/records/SectionProperties.h"

namespace engine::codes {
class ParametricShape;
}

namespace engine::analysis {
class SectionAnalysis;
}

namespace engine::analysis::detail {

class KindFormulas {
 public:
  // The formulas of the kind with that name (exact, ordinal); for a name that is none of the
  // eleven, those of no kind: every value absent and no symmetry.
  [[nodiscard]] static const KindFormulas& Of(std::string_view kindName);

  virtual ~KindFormulas() = default;
  KindFormulas(const KindFormulas&) = delete;
  KindFormulas& operator=(const KindFormulas&) = delete;

  // One of the eleven kinds (false for the formulas of no kind).
  [[nodiscard]] virtual bool IsKnown() const { return true; }
  // The angle and the lipped angle: the kinds with principal axes of their own.
  [[nodiscard]] virtual bool IsAngle() const { return false; }
  // The rectangle and the rectangular hollow section: they bend about their longer side.
  [[nodiscard]] virtual bool IsRectangular() const { return false; }

  // ---- The element dimensions of SectionAnalysis, read off the analysis's shape and placement.
  [[nodiscard]] virtual std::optional<double> FlangeWidth(const SectionAnalysis&) const { return std::nullopt; }
  [[nodiscard]] virtual std::optional<double> ElementWidth(const SectionAnalysis&) const { return std::nullopt; }
  [[nodiscard]] virtual std::optional<double> Diameter(const SectionAnalysis&) const { return std::nullopt; }
  [[nodiscard]] virtual std::optional<double> Depth(const SectionAnalysis&) const { return std::nullopt; }
  [[nodiscard]] virtual std::optional<double> WebHeight(const SectionAnalysis&) const { return std::nullopt; }
  [[nodiscard]] virtual std::optional<double> FlangeThickness(const SectionAnalysis&) const { return std::nullopt; }
  [[nodiscard]] virtual std::optional<double> WebThickness(const SectionAnalysis&) const { return std::nullopt; }
  [[nodiscard]] virtual std::optional<double> WallThickness(const SectionAnalysis&) const { return std::nullopt; }
  // The moduli about the axis of bending (hollow kinds and bars).
  [[nodiscard]] virtual std::optional<double> CheckSectionModulus(const SectionAnalysis&) const {
    return std::nullopt;
  }
  [[nodiscard]] virtual std::optional<double> CheckPlasticModulus(const SectionAnalysis&) const {
    return std::nullopt;
  }

  // ---- The kind-dependent parts of SectionFormulas (see there).
  [[nodiscard]] virtual engine::records::SectionSymmetry SymmetryClass(const engine::codes::ParametricShape&) const {
    return engine::records::SectionSymmetry::None;
  }
  [[nodiscard]] virtual bool IsSquare(const engine::codes::ParametricShape&) const { return false; }
  // The computed shear-centre offsets (no catalogue value).
  [[nodiscard]] virtual std::optional<double> ShearCentreX(const SectionAnalysis&) const { return std::nullopt; }
  [[nodiscard]] virtual std::optional<double> ShearCentreY(const SectionAnalysis&) const { return std::nullopt; }
  [[nodiscard]] virtual std::optional<double> FlangeCentroidDistance(const engine::codes::ParametricShape&) const {
    return std::nullopt;
  }
  // The clear web height from the shape alone.
  [[nodiscard]] virtual std::optional<double> ClearWebHeight(const engine::codes::ParametricShape&) const {
    return std::nullopt;
  }
  // (bottom, top) flange pairs, (width, thickness) each.
  [[nodiscard]] virtual std::optional<std::pair<std::pair<double, double>, std::pair<double, double>>> Flanges(
      const engine::codes::ParametricShape&) const {
    return std::nullopt;
  }
  // The angle's major axis lies exactly at 45° (angle kinds only).
  [[nodiscard]] virtual bool IsSymmetricAboutDiagonal(const engine::codes::ParametricShape&) const { return false; }

 protected:
  KindFormulas() = default;
};

}  // namespace engine::analysis::detail
