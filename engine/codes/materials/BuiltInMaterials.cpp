// The joined built-in material list. The records are made in place in one list reserved to its
// size, which the group lists are parts of: no record is copied and no list grows, so the first
// use (at launch) touches little more memory than the records themselves.
#include "engine/codes/materials/BuiltInMaterials.h"

#include <array>

#include "engine/codes/materials/detail/BuiltInGroups.h"

namespace engine::codes {

namespace {

using detail::BuiltInGroup;

// The number of built-in records; only a reservation, the groups decide the count.
constexpr std::size_t kRecordCount = 68;
constexpr std::size_t kGroupCount = static_cast<std::size_t>(BuiltInGroup::Count);

struct JoinedList {
  std::shared_ptr<const std::vector<MaterialRecord>> records;
  // Where each group starts, and the end of the last one.
  std::array<std::size_t, kGroupCount + 1> bounds{};
};

JoinedList Join() {
  using Append = void (*)(std::vector<MaterialRecord>&);
  constexpr std::array<Append, kGroupCount> kGroups = {
      detail::AppendUsDefaultGrade, detail::AppendUsOtherGrades, detail::AppendEuropeGrades,
      detail::AppendIndiaGrades,    detail::AppendChinaGrades,   detail::AppendAustraliaGrades,
      detail::AppendJapanGrades,    detail::AppendTypicalMaterials};
  auto records = std::make_shared<std::vector<MaterialRecord>>();
  records->reserve(kRecordCount);
  JoinedList joined;
  for (std::size_t g = 0; g < kGroupCount; ++g) {
    joined.bounds[g] = records->size();
    kGroups[g](*records);
  }
  joined.bounds[kGroupCount] = records->size();
  joined.records = std::move(records);
  return joined;
}

const JoinedList& Joined() {
  static const JoinedList joined = Join();
  return joined;
}

}  // namespace

std::span<const MaterialRecord> BuiltInMaterials::All() { return *Joined().records; }

const std::shared_ptr<const std::vector<MaterialRecord>>& BuiltInMaterials::Shared() { return Joined().records; }

std::span<const MaterialRecord> detail::BuiltInGroupList(BuiltInGroup group) {
  const JoinedList& joined = Joined();
  const auto g = static_cast<std::size_t>(group);
  return std::span<const MaterialRecord>(*joined.records)
      .subspan(joined.bounds[g], joined.bounds[g + 1] - joined.bounds[g]);
}

}  // namespace engine::codes
