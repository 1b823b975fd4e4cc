// How the process keeps the memory it frees.
#pragma once

namespace platform {

// Memory the process frees stays with it for its next use instead of going back to the system
// (up to 64 MiB kept, and blocks up to 32 MiB made from that store instead of mapped alone). A
// recalculation frees and makes again the same few hundred kilobytes of result arrays; handed
// back each time, they come back as fresh pages that the system fills in one by one, and on a
// virtual machine that took ten times as long as the calculation itself. Called once by each
// program's main before any work. False when the allocator does not take the settings (another
// allocator, or a sanitizer's).
bool KeepFreedMemory();

}  // namespace platform
