// ItemSet: a set of entries with identity, shared by a design and its clones and read by
// calculations on other threads.
//
// A design and every clone of it hold the same set object, so an entry added through a clone
// appears in the source and the two stay equal. The set's contents are an immutable snapshot:
// a vector of immutable entries that every change replaces whole (copy the small vector, change
// the copy, publish it). A reader takes the current snapshot and iterates it for as long as it
// likes on any thread; no later change touches it. An entry is never edited in place: an edit is
// a clone that replaces the entry with the same key in one publication, so a reader sees either
// the old entry or the new one, never neither.
//
// Entries are told apart by key only (ItemKeyComparer): adding an entry whose key is already
// present changes nothing, and entries without a key are all kept. Snapshots keep the order in
// which entries were added; a replaced entry keeps its place.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/records/KeyedItem.h"
#include "services/guard/SharedSlot.h"

namespace engine::records {

template <class T>
class ItemSet {
  static_assert(std::is_base_of_v<IKeyedItem, T>, "an item set holds keyed entries");

 public:
  using Entry = std::shared_ptr<const T>;
  // One published state of the set: never changed once published.
  using Contents = std::shared_ptr<const std::vector<Entry>>;

  ItemSet() : contents_(std::make_shared<const std::vector<Entry>>()) {}
  ItemSet(const ItemSet&) = delete;
  ItemSet& operator=(const ItemSet&) = delete;

  // The current contents, to iterate on any thread. Copies one pointer; allocates nothing.
  [[nodiscard]] Contents Snapshot() const { return contents_.Load(); }

  [[nodiscard]] std::size_t Count() const { return Snapshot()->size(); }

  // Whether an entry with this key is in the set.
  [[nodiscard]] bool Contains(std::string_view key) const {
    const Contents current = Snapshot();
    return IndexOfKey(*current, key) != kNone;
  }

  // Adds the entry unless one with the same key is present; returns whether it was added.
  // std::invalid_argument for an absent entry.
  bool Add(Entry entry) {
    Require(entry);
    std::lock_guard<std::mutex> hold(writeLock_);
    const Contents current = contents_.Load();
    if (IndexOf(*current, *entry) != kNone) return false;
    auto next = std::make_shared<std::vector<Entry>>();
    next->reserve(current->size() + 1);
    next->assign(current->begin(), current->end());
    next->push_back(std::move(entry));
    contents_.Store(std::move(next));
    return true;
  }
  bool Add(T entry) { return Add(std::make_shared<const T>(std::move(entry))); }

  // Puts the entry in the place of the entry with the same key, in one publication; returns
  // false, changing nothing, when no entry has that key (an entry without a key has none).
  // std::invalid_argument for an absent entry.
  bool Replace(Entry entry) {
    Require(entry);
    std::lock_guard<std::mutex> hold(writeLock_);
    const Contents current = contents_.Load();
    const std::size_t at = IndexOf(*current, *entry);
    if (at == kNone) return false;
    auto next = std::make_shared<std::vector<Entry>>(*current);
    (*next)[at] = std::move(entry);
    contents_.Store(std::move(next));
    return true;
  }
  bool Replace(T entry) { return Replace(std::make_shared<const T>(std::move(entry))); }

  // Removes the entry with this key; returns whether there was one.
  bool Remove(std::string_view key) {
    std::lock_guard<std::mutex> hold(writeLock_);
    const Contents current = contents_.Load();
    const std::size_t at = IndexOfKey(*current, key);
    if (at == kNone) return false;
    auto next = std::make_shared<std::vector<Entry>>();
    next->reserve(current->size() - 1);
    for (std::size_t i = 0; i < current->size(); ++i) {
      if (i != at) next->push_back((*current)[i]);
    }
    contents_.Store(std::move(next));
    return true;
  }

  // Empties the set in one publication. The set keeps its identity, so every design that shares
  // it sees it empty; earlier snapshots keep what they held.
  void Clear() {
    std::lock_guard<std::mutex> hold(writeLock_);
    contents_.Store(std::make_shared<const std::vector<Entry>>());
  }

  // "ItemSet[n]": a record that holds the set shows its size, not its entries.
  [[nodiscard]] std::string ToString() const { return "ItemSet[" + std::to_string(Count()) + "]"; }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  static void Require(const Entry& entry) {
    if (!entry) throw std::invalid_argument("an item set holds entries, not an absent entry");
  }
  static std::size_t IndexOf(const std::vector<Entry>& entries, const T& item) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (ItemKeyComparer::Equals(item, *entries[i])) return i;
    }
    return kNone;
  }
  static std::size_t IndexOfKey(const std::vector<Entry>& entries, std::string_view key) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& other = entries[i]->ItemKey();
      if (other && *other == key) return i;
    }
    return kNone;
  }

  services::SharedSlot<const std::vector<Entry>> contents_;
  // Serialises the changes: each reads the published contents and publishes the next, so two
  // changes never both start from the same contents. Readers never take it.
  std::mutex writeLock_;
};

}  // namespace engine::records
