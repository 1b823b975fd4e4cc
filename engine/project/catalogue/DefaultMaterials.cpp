// The default material table and the resolution of a section selection.
#include "engine/project/catalogue/DefaultMaterials.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "services/guard/Guard.h"

namespace engine::project {

namespace {

using codes::RegionCode;
using Shapes = codes::ShapeKinds;

// An absent shape or family in a row is a wildcard: Matches accepts every selection for it, even
// one that has no shape or family at all.
constexpr std::optional<std::string_view> kAny = std::nullopt;
// An absent grade is an exact demand instead: the look-up then accepts only a material without a
// grade.
constexpr std::optional<std::string_view> kNoGrade = std::nullopt;

// Designations and grades of the built-in materials the rows name.
constexpr std::string_view kA992 = "A992";
constexpr std::string_view kA572 = "A572";
constexpr std::string_view kGrade50 = "Grade 50";
constexpr std::string_view kA500 = "A500";
constexpr std::string_view kA500RoundGrade = "Grade B round";
constexpr std::string_view kA53 = "A53";
constexpr std::string_view kGradeB = "Grade B";

// clang-format off
constexpr std::array<DefaultMaterialRow, 19> kTable = {{
    // region            shape                     family   designation  grade
    {RegionCode::Us,     Shapes::IBeam,            "W",     kA992,       kNoGrade},
    {RegionCode::Us,     Shapes::IBeam,            "M",     kA572,       kGrade50},
    {RegionCode::Us,     Shapes::IBeam,            "S",     kA572,       kGrade50},
    {RegionCode::Us,     Shapes::IBeam,            "HP",    kA572,       kGrade50},
    {RegionCode::Us,     Shapes::Channel,          "C",     kA992,       kNoGrade},
    {RegionCode::Us,     Shapes::Channel,          "MC",    kA992,       kNoGrade},
    {RegionCode::Us,     Shapes::Tee,              "WT",    kA992,       kNoGrade},
    {RegionCode::Us,     Shapes::Tee,              "MT",    kA572,       kGrade50},
    {RegionCode::Us,     Shapes::Tee,              "ST",    kA572,       kGrade50},
    {RegionCode::Us,     Shapes::Angle,            "L",     kA572,       kGrade50},
    {RegionCode::Us,     Shapes::Angle,            "2L",    kA572,       kGrade50},
    {RegionCode::Us,     Shapes::RectangularHollow, "HSS",  kA500,       kA500RoundGrade},
    {RegionCode::Us,     Shapes::CircularHollow,   "HSS",   kA500,       kA500RoundGrade},
    {RegionCode::Us,     Shapes::CircularHollow,   "PIPE",  kA53,        kGradeB},
    {RegionCode::Europe, kAny,                     kAny,    "S235",      kNoGrade},
    {RegionCode::India,  kAny,                     kAny,    "E250",      kNoGrade},
    {RegionCode::Japan,  kAny,                     kAny,    "SS400",     kNoGrade},
    {RegionCode::China,  kAny,                     kAny,    "Q235",      kNoGrade},
    {RegionCode::Australia, kAny,                  kAny,    "Grade 300", kNoGrade},
}};
// clang-format on

bool Matches(const std::optional<std::string_view>& rowText, const std::optional<std::string>& given) {
  // A row that names a text needs the selection to have one and to equal it exactly, so "W" does
  // not match an absent family.
  return !rowText || (given && *given == *rowText);
}

// Unlike in Matches, absence is no wildcard here: A572 without a grade differs from the row A572
// Grade 50.
bool SameGrade(const std::optional<std::string_view>& a, const std::optional<std::string>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

}  // namespace

std::span<const DefaultMaterialRow> DefaultMaterials::Table() { return kTable; }

// Walks the table from the top and returns the first row whose region, shape and family all fit. A
// US I-beam of family "M" skips the "W" row and yields A572 with Grade 50; a European section of
// whatever shape yields S235 without a grade. SourceKind is not looked at here, so Resolve checks
// it first.
std::optional<DefaultMaterialKeys> MaterialCatalog::DefaultKeysFor(const SectionSelection& selection) {
  if (!selection.StandardKey) return std::nullopt;
  for (const DefaultMaterialRow& row : kTable) {
    if (row.StandardKey != *selection.StandardKey) continue;
    if (!Matches(row.ShapeKind, selection.ShapeKind) || !Matches(row.Family, selection.Family)) continue;
    DefaultMaterialKeys keys{std::string(row.StandardKey), std::string(row.Designation), std::nullopt};
    if (row.Grade) keys.Grade = std::string(*row.Grade);
    return keys;
  }
  // Reached by a region without rows or by a US shape and family pair the table lacks; Resolve
  // then takes the default steel.
  return std::nullopt;
}

// Steel goes through the table and then the visible list, timber through a fixed key, aluminium
// straight to a typical material. An absent family equals none of the three constants and so ends
// in the error below.
codes::MaterialRecord MaterialCatalog::Resolve(const SectionSelection& selection) {
  const std::optional<std::string>& kind = selection.SourceKind;
  if (kind == DefaultMaterials::kBuiltIn) {
    if (const auto keys = DefaultKeysFor(selection)) {
      std::optional<std::string_view> grade;
      // The view borrows the text held in keys, which lives until the end of this block and so
      // outlasts the look-up.
      if (keys->Grade) grade = *keys->Grade;
      if (auto found = FindByDesignation(keys->StandardKey, keys->Designation, grade)) return *std::move(found);
    }
    // Also reached when a row fits but the visible list holds no such material, for example after
    // Clear.
    return DefaultSteel();
  }
  if (kind == DefaultMaterials::kTimber) {
    if (auto found = FindOrDefault(kTimberSectionKey).Material) return *std::move(found);
    return DefaultTypicalByKey();
  }
  if (kind == DefaultMaterials::kAluminium) return DefaultTypicalByDesignation();
  const std::string message = "a section of the material family \"" + kind.value_or("(none)") +
                              "\" has no default material: only steel, timber and aluminium sections have one";
  services::Guard::Fail(services::Guard::Strict(), message);
  throw std::invalid_argument(message);  // the strict guard has thrown already
}

// Absent for a material that is not steel, since the table does not cover it. Otherwise tells
// whether some row names this designation and grade, whichever region, shape or family that row is
// for.
std::optional<bool> MaterialCatalog::IsFamilyDefault(const codes::MaterialRecord& material) {
  if (material.Category != DefaultMaterials::kBuiltIn) return std::nullopt;
  for (const DefaultMaterialRow& row : kTable) {
    if (material.Designation == row.Designation && SameGrade(row.Grade, material.Grade)) return true;
  }
  return false;
}

}  // namespace engine::project
