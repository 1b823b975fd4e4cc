// Named lock construction and text form.
#include "services/core/NamedLock.h"

#include <functional>

#include "services/guard/Guard.h"

namespace services {

namespace {

// Has the strict guard check a lock's name before it is stored, and builds its text from the name
// and an address hash.
std::string_view Checked(std::string_view name) {
  NamedLock::CheckName(name, "NamedLock");
  return name;
}

}  // namespace

void NamedLock::CheckName(std::string_view name, std::string_view detail) {
  Guard::IsFalse(Guard::Strict(), name.empty(), "a lock or signal needs a name", detail);
}

NamedLock::NamedLock(std::string_view name) : name_(Checked(name)) {}

std::string NamedLock::ToString() const { return name_ + " #" + std::to_string(GetHashCode()); }

// Taken from the address, so locks sharing a name can still be told apart.
std::size_t NamedLock::GetHashCode() const { return std::hash<const void*>{}(this); }

}  // namespace services
