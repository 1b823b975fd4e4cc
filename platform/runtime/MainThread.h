// The check that a member of the platform stand-in runs on the main thread.
//
// Every object of the stand-in is used on the main thread only. In test and debug builds each
// public member checks it on entry, so that a call from a worker fails where it is made instead
// of racing; release builds leave the check out.
#pragma once

#include <string_view>

namespace platform {

// Throws std::logic_error naming the member unless the calling thread is the installed main
// loop's main thread (with no main loop installed, no thread is).
void RequireMainThread(std::string_view member);

}  // namespace platform

#ifdef NDEBUG
#define PLATFORM_ASSERT_MAIN(member) static_cast<void>(0)
#else
#define PLATFORM_ASSERT_MAIN(member) ::platform::RequireMainThread(member)
#endif
