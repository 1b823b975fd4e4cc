// The fixed texts of usage events: event names, the usage server's paths and header, the keys of
// link parameters, the link format and the check details. Chosen once, here.
#pragma once

#include <array>
#include <string_view>

namespace services {

struct UsageTexts {
  // ---- The usage server: base address (a setting) + path.
  static constexpr std::string_view kEventPath = "/usage/events";
  // Followed by the platform kind's name ("/usage/starts/Touch").
  static constexpr std::string_view kStartPath = "/usage/starts/";
  static constexpr std::string_view kRecordPath = "/usage/records/";
  // The one request header; its value comes from the caller's event options and is never logged.
  static constexpr std::string_view kIdentityHeader = "X-Usage-Identity";
  // The kind every record carries.
  static constexpr int kRecordKind = 6;

  // ---- Events of the event tracker.
  static constexpr std::string_view kFirstRunEvent = "first-run";            // TrackNamedA
  static constexpr std::string_view kOtherSettingsEvent = "other-settings";  // TrackNamedB
  static constexpr std::string_view kPromptShownEvent = "prompt-shown";      // TrackNamedC
  static constexpr std::string_view kLifecycleEvent = "lifecycle";           // TrackNamedD
  static constexpr std::string_view kLaunchEvent = "launch";
  static constexpr std::string_view kLinkEvent = "link";
  static constexpr std::string_view kLinkRequestEvent = "link-request";

  // ---- Links: the format of a requested link (target, path, parameters) and the checks'
  // details.
  static constexpr std::string_view kLinkFormat = "{0}/{1}?{2}";
  static constexpr std::string_view kNoTargetDetail = "LinkRequest.Target";
  static constexpr std::string_view kNoPathDetail = "LinkRequest.Path";
  static constexpr std::string_view kNoParametersDetail = "LinkRequest.Parameters";
  // Parameter keys of an outgoing application link, in the order they are filled.
  static constexpr std::string_view kProductKey = "product";
  static constexpr std::string_view kRunKey = "run";
  static constexpr std::string_view kUserKey = "user";
  static constexpr std::string_view kInstallationKey = "installation";
  static constexpr std::string_view kExtraKey = "source";
  // The fixed text of an application link and the extra value a new one starts with.
  static constexpr std::string_view kApplicationLinkText = "open";
  static constexpr std::string_view kDefaultExtra = "app";

  // ---- Events of the screens' usage tracker, by operation number (1 to 27; 14 reports
  // nothing of its own and has no name).
  static constexpr std::array<std::string_view, 28> kUsageEvents = {
      "",                      // 0: unused
      "usage-01",              // ReportEvent01 .. 03: not called yet
      "usage-02",
      "usage-03",
      "screen-opened",         // 04
      "page-forward",          // 05
      "page-back",             // 06
      "usage-07",              // 07
      "design-saved",          // 08
      "design-shared",         // 09
      "usage-10",              // 10
      "usage-11",              // 11
      "item-details",          // 12
      "section-picked",        // 13
      "",                      // 14: ReportWithDetails
      "item-chosen",           // 15
      "item-opened",           // 16
      "item-paired",           // 17
      "settings-opened",       // 18
      "count-chosen",          // 19
      "item-shown",            // 20
      "option-switched",       // 21
      "usage-22",              // 22
      "list-opened",           // 23
      "usage-24",              // 24
      "usage-25",              // 25
      "usage-26",              // 26
      "usage-27",              // 27
  };
};

}  // namespace services
