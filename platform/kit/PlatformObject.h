// The base of every object the stand-in's class registry creates: it answers the name it was
// registered under.
#pragma once

#include <string>
#include <utility>

namespace platform {

class PlatformObject {
 public:
  virtual ~PlatformObject() = default;
  PlatformObject(const PlatformObject&) = delete;
  PlatformObject& operator=(const PlatformObject&) = delete;

  // The registered name of the object's class: set by ClassRegistry::Create, or by the
  // constructor of a class made directly; empty otherwise.
  [[nodiscard]] const std::string& ClassName() const { return className_; }

 protected:
  PlatformObject() = default;
  explicit PlatformObject(std::string className) : className_(std::move(className)) {}

 private:
  friend class ClassRegistry;

  std::string className_;
};

}  // namespace platform
