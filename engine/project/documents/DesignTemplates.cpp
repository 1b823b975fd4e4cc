/*
 * Builds every starting design from one static table of element lists. CreateTable wraps each row
 * in a factory that makes a fresh default design and passes the row's elements to Add in their
 * listed order; no design exists until a factory is called. Lookup by key, the random draw and the
 * factory list all go through CreateTable, so the row order fixes both the list order and what a
 * drawn index means.
 */
#include "engine/project/documents/DesignTemplates.h"

#include <random>

#include "engine/project/documents/DesignDefaults.h"
#include "engine/records/ElementKindTags.h"

namespace engine::project {

namespace {

using Design = records::DesignInput;
using Units = numeric::UnitPreferences;
constexpr double L = DesignDefaults::DefaultLength;

// The elements of one template, added in order to a new default design; the preferences are
// read anew for every element.
enum class Op { Force, Moment, Load, A, B, C, D };
// x2 is read only for Op::Load, as the end of the loaded range that starts at x1; the other kinds
// use x1 alone as their position.
struct Element {
  Op op;
  double x1 = 0;
  double x2 = 0;
};

// Appends to exactly one of the design's three lists. The lists are dereferenced without a test,
// so the design must come with them already created.
void Add(Design& design, const Element& e) {
  const Units units = DesignDefaults::CurrentUnits();
  switch (e.op) {
    case Op::Force: design.PointLoads->Add(DesignDefaults::Input(units, e.x1, -1.0)); break;
    case Op::Moment: design.PointLoads->Add(DesignDefaults::InputWithDefault(units, e.x1, -1.0)); break;
    case Op::Load: design.DistributedLoads->Add(DesignDefaults::RangeInput(units, e.x1, -1.0, e.x2, -1.0)); break;
    case Op::A: design.Nodes->Add(DesignDefaults::InputWithCallbackA(units, e.x1)); break;
    case Op::B: design.Nodes->Add(DesignDefaults::InputWithCallbackB(units, e.x1)); break;
    case Op::C: design.Nodes->Add(DesignDefaults::InputWithCallbackC(units, e.x1)); break;
    case Op::D: design.Nodes->Add(DesignDefaults::InputWithCallback(units, records::ElementKindTags::Hinge, e.x1)); break;
  }
}

struct Template {
  std::string_view key;
  std::vector<Element> elements;
};

// The table is built once, on the first call, and lives until the program ends; the factories keep
// pointers into it. It must hold kCount rows, because PickRandom indexes by a number up to kCount
// - 1 without a bounds check, and the empty design must stay in row 0, which the draw leaves out.
// Positions scale with L: for L = 10 the partial load runs from 2 to 8 with the hinge at 5.
const std::vector<Template>& Templates() {
  const Element f{Op::Force, L / 2};
  const Element q{Op::Load, 0, L};
  static const std::vector<Template> table = {
      {"default", {}},
      {"cantilever-point-force", {f, {Op::A, 0}}},
      {"cantilever-distributed-load", {{Op::A, 0}, q}},
      {"fixed-ends-point-force", {f, {Op::A, 0}, {Op::A, L}}},
      {"fixed-ends-distributed-load", {{Op::A, 0}, {Op::A, L}, q}},
      {"simple-span-point-force", {{Op::B, 0}, {Op::B, L}, f}},
      {"simple-span-distributed-load", {{Op::B, 0}, {Op::B, L}, q}},
      {"simple-span-point-moment", {{Op::Moment, L / 2}, {Op::B, 0}, {Op::B, L}}},
      {"propped-span-point-force", {{Op::A, 0}, {Op::B, L}, f}},
      {"propped-span-distributed-load", {{Op::A, 0}, {Op::B, L}, q}},
      {"fixed-and-spring-point-force", {{Op::A, 0}, {Op::C, L}, f}},
      {"fixed-and-spring-distributed-load", {{Op::A, 0}, {Op::C, L}, q}},
      {"pinned-and-spring-point-force", {{Op::B, 0}, {Op::C, L}, f}},
      {"pinned-and-spring-distributed-load", {{Op::B, 0}, {Op::C, L}, q}},
      {"two-springs-point-force", {{Op::C, 0}, {Op::C, L}, f}},
      {"two-springs-distributed-load", {{Op::C, 0}, {Op::C, L}, q}},
      {"fixed-ends-hinge-partial-load", {{Op::Load, L / 5, L - L / 5}, {Op::A, 0}, {Op::D, L / 2}, {Op::A, L}}},
      {"two-spans", {q, {Op::A, 0}, {Op::A, L / 2}, {Op::A, L}}},
      {"three-spans", {q, {Op::A, 0}, {Op::A, L / 3}, {Op::A, L * 2 / 3}, {Op::A, L}}},
      {"four-spans", {q, {Op::A, 0}, {Op::A, L * 0.25}, {Op::A, L * 0.5}, {Op::A, L * 3 * 0.25}, {Op::A, L}}},
      {"five-spans",
       {q, {Op::A, 0}, {Op::A, L / 5}, {Op::A, L * 2 / 5}, {Op::A, L * 3 / 5}, {Op::A, L * 4 / 5}, {Op::A, L}}},
  };
  return table;
}

}  // namespace

std::vector<TemplateEntry> DesignTemplates::CreateTable(bool withSection) {
  std::vector<TemplateEntry> entries;
  entries.reserve(kCount);
  for (const Template& t : Templates()) {
    const std::vector<Element>* elements = &t.elements;
    // The pointer is captured by value and points into the static table, so a factory stays usable
    // after the entries are gone.
    entries.push_back({t.key, [withSection, elements] {
                         auto design = DesignDefaults::CreateDefault(withSection);
                         for (const Element& e : *elements) Add(*design, e);
                         return design;
                       }});
  }
  return entries;
}

std::shared_ptr<records::DesignInput> DesignTemplates::Create(std::string_view key, bool withSection) {
  for (const TemplateEntry& entry : CreateTable(withSection)) {
    // Only the matching row's factory runs, so a lookup builds one design at most.
    if (entry.Key == key) return entry.Factory();
  }
  return nullptr;
}

std::size_t DesignTemplates::DrawIndex(std::optional<std::uint32_t> seed) {
  std::mt19937 generator(seed ? *seed : std::random_device{}());
  // Both bounds are inclusive, and starting at 1 leaves out row 0. A seed repeats its index within
  // one standard library; another library may map it differently.
  std::uniform_int_distribution<std::size_t> pick(1, kCount - 1);
  return pick(generator);
}

std::shared_ptr<records::DesignInput> DesignTemplates::PickRandom(bool withSection, std::optional<std::uint32_t> seed) {
  return CreateTable(withSection)[DrawIndex(seed)].Factory();
}

std::vector<std::function<std::shared_ptr<records::DesignInput>()>> DesignTemplates::ListFactories(bool withSection) {
  std::vector<std::function<std::shared_ptr<records::DesignInput>()>> factories;
  // The table is a temporary that lives for the whole loop, so its factories can be moved out
  // instead of copied.
  for (TemplateEntry& entry : CreateTable(withSection)) factories.push_back(std::move(entry.Factory));
  return factories;
}

std::shared_ptr<records::DesignInput> DesignTemplates::CreateDefaultDesign(bool withSection) {
  return DesignDefaults::CreateDefault(withSection);
}

std::shared_ptr<records::DesignInput> DesignTemplates::PickRandomDesign(bool withSection) {
  return PickRandom(withSection);
}

}  // namespace engine::project
