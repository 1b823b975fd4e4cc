// The defaults of the design records a design source need not hold.
#include "ui/screens/services/DesignSource.h"

#include <string_view>

#include "services/guard/Exceptions.h"

namespace ui::screens {

namespace {

// Throws on each path, and [[noreturn]] tells the compiler so. That is why the defaults with a
// result type can end in this call without a return statement. If a path that returns were added
// here, behaviour would be undefined.
[[noreturn]] void NotHeld(std::string_view what) {
  // The view is copied into a std::string so that it can be appended to the literal. The phrase
  // brings its own article: "an inclination" gives "this design does not hold an inclination".
  throw services::NotImplementedError("this design does not hold " + std::string(what));
}

}  // namespace

// Throws instead of answering nullopt, because an absent length already means "not given" and a
// caller could not tell the two apart.
std::optional<numeric::Quantity> DesignSource::GetMemberLength() const { NotHeld("a member length"); }
void DesignSource::SetExtentInput(std::optional<numeric::Quantity>) { NotHeld("a member length"); }
std::optional<numeric::Quantity> DesignSource::GetAngleInput() const { NotHeld("an inclination"); }
void DesignSource::SetAngleInput(std::optional<numeric::Quantity>) { NotHeld("an inclination"); }
bool DesignSource::GetOption() const { NotHeld("a self-weight option"); }
void DesignSource::SetOption(bool) { NotHeld("a self-weight option"); }
void DesignSource::SetModelOption(std::int32_t) { NotHeld("a model option"); }
std::shared_ptr<const engine::records::MemberModel> DesignSource::GetMemberModel() const {
  NotHeld("a member model");
}
// The argument is not looked at, so passing null to clear the model throws as well.
void DesignSource::SetMemberModel(std::shared_ptr<const engine::records::MemberModel>) { NotHeld("a member model"); }
std::shared_ptr<const engine::records::DesignParameters> DesignSource::GetDesignParameters() const {
  NotHeld("design parameters");
}
void DesignSource::SetDesignParameters(std::shared_ptr<const engine::records::DesignParameters>) {
  NotHeld("design parameters");
}
std::shared_ptr<engine::records::ItemSet<engine::records::InputValue>> DesignSource::GetElements1() const {
  NotHeld("point loads");
}
std::shared_ptr<engine::records::ItemSet<engine::records::RangeInputValue>> DesignSource::GetElements2() const {
  NotHeld("distributed loads");
}
std::shared_ptr<engine::records::ItemSet<engine::records::BoundInputValue>> DesignSource::GetElements3() const {
  NotHeld("positions");
}
// The text getters of the base answer nullopt, but the setters throw, even when given nullopt to
// clear a text.
void DesignSource::SetText1(std::optional<std::string>) { NotHeld("a name"); }
void DesignSource::SetText2(std::optional<std::string>) { NotHeld("a description"); }
void DesignSource::SetText3(std::optional<std::string>) { NotHeld("a third text"); }

}  // namespace ui::screens
