/*
 * Gives the strongly owning view its registered class name at construction.
 */
#include "ui/ios/host/NativeIosViewStrongReference.h"

#include <string>

namespace ui::ios {

NativeIosViewStrongReference::NativeIosViewStrongReference() { SetClassName(std::string(kClassName)); }

}  // namespace ui::ios
