// The hash of an entry's key.
#include "engine/records/KeyedItem.h"

#include "engine/records/Record.h"

namespace engine::records {

std::uint32_t ItemKeyComparer::Hash(const IKeyedItem& item) {
  const auto& key = item.ItemKey();
  return key ? detail::HashText(*key) : 0u;
}

}  // namespace engine::records
