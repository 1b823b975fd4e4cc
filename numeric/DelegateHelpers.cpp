// The failure path of the callback helpers.
#include "numeric/DelegateHelpers.h"

#include <string>

#include "services/guard/Exceptions.h"

namespace numeric::detail {

void ThrowNoFunction(const char* what) { throw services::NullReferenceError(std::string(what) + ": no function given"); }

}  // namespace numeric::detail
