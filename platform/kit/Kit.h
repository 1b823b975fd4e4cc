// The headless platform stand-in: the object runtime, the application and its launch, the
// foundation values and services, the screen, device and traits, haptics, view animation, the
// settings store and the core of the test harness. Include the headers one by one; this one
// gathers them and holds the rule every library of the stand-in follows.
//
// The stand-in's naming rule (platform/runtime, platform/kit and the graphics, views, controls
// and dialogs above them):
// - It holds only what the system's code calls, and names it in its own words: the plain noun
//   the system's descriptions use where they have one (Application, Screen, Device, Traits,
//   NotificationHub, ViewAnimation, PreferenceStore), never a platform's prefix, and never a
//   member shaped like a platform's message selector. Members follow the house style
//   (PascalCase, getters named as the property, SetX for a writable one).
// - Nothing is copied from any platform's headers; the values (rectangles, insets, colours,
//   option bits) are the stand-in's own, with the numbers the system's code passes.
// - The system's registered class names ("tovmar_view_NativeIosView", "AppDelegate", ...) are
//   strings in the ClassRegistry; the C++ classes that carry them live in the interface layers
//   above, not here.
// - Every object is used on the main thread; in test and debug builds each public member checks
//   it (PLATFORM_ASSERT_MAIN) and fails with std::logic_error naming the member. The settings
//   store, the bundle texts, the locale and the class registry are the exceptions, safe from any
//   thread, because the core services use them from workers.
// - Nothing leaves the process: links are logged, never opened; files are read only when a test
//   or the user names them; nothing blocks the main thread while a worker runs.
#pragma once

#include "platform/kit/AppBundle.h"
#include "platform/kit/Application.h"
#include "platform/kit/AttributedText.h"
#include "platform/kit/ClassRegistry.h"
#include "platform/kit/Color.h"
#include "platform/kit/Device.h"
#include "platform/kit/Haptics.h"
#include "platform/kit/Harness.h"
#include "platform/kit/NotificationHub.h"
#include "platform/kit/PlatformObject.h"
#include "platform/kit/PreferenceStore.h"
#include "platform/kit/Rect.h"
#include "platform/kit/RowPath.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Traits.h"
#include "platform/kit/Url.h"
#include "platform/kit/UserInfo.h"
#include "platform/kit/UserLocale.h"
#include "platform/kit/ViewAnimation.h"
