// Every configuration-store value the console reads or writes, named once: its group and value,
// its kind, what it means, and the value the console assumes when the store has none. Pages,
// the window, the product, the monitor's commands and the self-diagnosis use these names, never
// the numbers. The on-switch of protection group 0x2000 + k is value (k + 4) * 0x10000 + 1.
#pragma once

#include <cstdint>

// Dword keys hold one number, Text keys one text and List keys a list of texts. ConfigStore reads
// them with GetDWORD, GetString and GetArray respectively.
enum class ConfigKind : std::uint8_t { Dword, Text, List };

// A key is identified by its (group, value) pair alone. No two entries of kAll share a pair, so
// Find's first match is the only one, and kind and defaultValue play no part in the lookup.
struct ConfigKey {
  // The group is 1 for console options, 0x1001 for scan control and 0x2000 + k for protection k.
  std::uint32_t group;
  // Value numbers recur across groups: 0x30001 is an alert switch in groups 0x2003, 0x2004 and
  // 0x2007 alike.
  std::uint32_t value;
  ConfigKind kind;
  std::uint32_t defaultValue;  // for Dword keys; texts and lists default to empty
  // Every row sets this to a string literal, so the pointer stays valid for the whole run.
  const char* meaning;
};

namespace config_keys {

// This is the group carried by the console-option keys below, although they spell it as the
// literal 1.
inline constexpr std::uint32_t kConsoleGroup = 1;
// These are one-letter shorthands for the three kinds, used in the table rows below.
inline constexpr ConfigKind D = ConfigKind::Dword, T = ConfigKind::Text, L = ConfigKind::List;

// ---- Console options (group 1) ----
inline constexpr ConfigKey kUseProxy{1, 0x40001, D, 0, "updates go through the proxy"};
inline constexpr ConfigKey kProxyPort{1, 0x40002, D, 0, "proxy port"};
inline constexpr ConfigKey kProxyAuthenticate{1, 0x40003, D, 0, "the proxy asks for a user and password"};
inline constexpr ConfigKey kAutomaticUpdates{1, 0x40004, D, 0, "automatic updates on"};
inline constexpr ConfigKey kAutomaticUpdateNotice{1, 0x40005, D, 0, "notice after an automatic update"};
inline constexpr ConfigKey kPeriodicSelfDiagnosis{1, 0x4000A, D, 0, "self-diagnosis runs periodically"};
inline constexpr ConfigKey kSelfDiagnosisShowAlways{1, 0x4000C, D, 0, "self-diagnosis alerts shown always"};
inline constexpr ConfigKey kSelfDiagnosisLevel{1, 0x4000E, D, 0, "level of the self-diagnosis alerts"};
inline constexpr ConfigKey kVulnerabilities{1, 0x4000F, D, 0, "vulnerability protection on (0: deactivated)"};
// For Text keys the defaultValue field of 0 is ignored, and an absent value reads as empty text.
inline constexpr ConfigKey kUserName{1, 0x48001, T, 0, "the user's name in submissions"};
inline constexpr ConfigKey kProxyAddress{1, 0x48003, T, 0, "proxy address"};
inline constexpr ConfigKey kProxyUser{1, 0x48004, T, 0, "proxy user"};
inline constexpr ConfigKey kProxyPassword{1, 0x48005, T, 0, "proxy password (sealed by the store)"};
// This is the only List key. An empty list is written as the library's null array.
inline constexpr ConfigKey kExcludedThreats{1, 0x4B001, L, 0, "names of the threats excluded from detection"};

// ---- Scan control (group 0x1001) ----
inline constexpr ConfigKey kAnalysisOptions{0x1001, 5, D, 0, "options of the scan library's analysis object"};

// ---- Protections' on-switches ----
inline constexpr ConfigKey kResidentOn{0x2001, 0x50001, D, 0, "resident protection against known threats"};
// Group 0x2002 gives k = 2, so the switch value is (2 + 4) * 0x10000 + 1 = 0x60001.
inline constexpr ConfigKey kMailOn{0x2002, 0x60001, D, 0, "mail protection"};
inline constexpr ConfigKey kTechnology1On{0x2003, 0x70001, D, 0, "unknown-threat technology 1"};
inline constexpr ConfigKey kNetworkVirusOn{0x2004, 0x80001, D, 0, "unknown-threat technology 2 and network viruses"};
inline constexpr ConfigKey kTechnology3On{0x2005, 0x90001, D, 0, "unknown-threat technology 3"};
inline constexpr ConfigKey kIntrusionOn{0x2006, 0xA0001, D, 0, "intrusion protection (the firewall)"};
inline constexpr ConfigKey kTechnology4On{0x2007, 0xB0001, D, 0, "unknown-threat technology 4"};
inline constexpr ConfigKey kAntiDialerOn{0x2008, 0xC0001, D, 0, "anti-dialer protection"};
inline constexpr ConfigKey kScriptExecutionOn{0x2009, 0xD0001, D, 0, "script execution detection"};
inline constexpr ConfigKey kUnsafeInternetOn{0x200A, 0xE0001, D, 0, "unsafe Internet access protection"};
// Group 0x200B gives k = 11, so the switch value is 15 * 0x10000 + 1 = 0xF0001, the highest switch
// value in the table.
inline constexpr ConfigKey kInstantMessagingOn{0x200B, 0xF0001, D, 0, "instant messaging protection"};

// ---- Options of the protections ----
inline constexpr ConfigKey kResidentHackingTools{0x2001, 14, D, 0, "resident: detect hacking tools"};
// Values 14, 15, 16, 18 and 28 name the same detection kind in every group that has them, so only
// the group tells resident, mail and instant-messaging options apart.
inline constexpr ConfigKey kResidentDialers{0x2001, 15, D, 0, "resident: detect dialers"};
inline constexpr ConfigKey kResidentJokes{0x2001, 16, D, 0, "resident: detect jokes"};
inline constexpr ConfigKey kResidentSpyware{0x2001, 18, D, 0, "resident: detect spyware"};
inline constexpr ConfigKey kResidentSuspicious{0x2001, 28, D, 0, "resident: detect suspicious files"};
inline constexpr ConfigKey kResidentAlert{0x2001, 0x30008, D, 0, "resident: alert on detection"};
inline constexpr ConfigKey kMailHackingTools{0x2002, 14, D, 0, "mail: detect hacking tools"};
inline constexpr ConfigKey kMailDialers{0x2002, 15, D, 0, "mail: detect dialers"};
inline constexpr ConfigKey kMailJokes{0x2002, 16, D, 0, "mail: detect jokes"};
// Value 17 exists only in the mail group.
inline constexpr ConfigKey kMailOption{0x2002, 17, D, 0, "mail: scan mail"};
inline constexpr ConfigKey kMailSpyware{0x2002, 18, D, 0, "mail: detect spyware"};
inline constexpr ConfigKey kMailSuspicious{0x2002, 28, D, 0, "mail: detect suspicious files"};
// The three attachment rules sit in the mail group's 0x60000 range beside its on-switch 0x60001.
inline constexpr ConfigKey kMailAttachments1{0x2002, 0x60005, D, 0, "mail: dangerous attachments, first rule"};
inline constexpr ConfigKey kMailAttachments2{0x2002, 0x60008, D, 0, "mail: dangerous attachments, second rule"};
inline constexpr ConfigKey kMailAttachments3{0x2002, 0x6000A, D, 0, "mail: dangerous attachments, third rule"};
// The three alert keys here share value 0x30001 and differ only in group, while the resident alert
// uses 0x30008.
inline constexpr ConfigKey kProgramAlert1{0x2003, 0x30001, D, 0, "alert on programs blocked by technology 1"};
inline constexpr ConfigKey kNetworkAlert{0x2004, 0x30001, D, 0, "alert on network viruses"};
inline constexpr ConfigKey kProgramAlert4{0x2007, 0x30001, D, 0, "alert on programs blocked by technology 4"};
// Instant messaging has values 14, 15, 16 and 18 but no suspicious-files value 28.
inline constexpr ConfigKey kMessagingHackingTools{0x200B, 14, D, 0, "instant messaging: detect hacking tools"};
inline constexpr ConfigKey kMessagingDialers{0x200B, 15, D, 0, "instant messaging: detect dialers"};
inline constexpr ConfigKey kMessagingJokes{0x200B, 16, D, 0, "instant messaging: detect jokes"};
inline constexpr ConfigKey kMessagingSpyware{0x200B, 18, D, 0, "instant messaging: detect spyware"};

// Every key above, for tests and tools that go through the table.
inline constexpr ConfigKey kAll[] = {
    kUseProxy,
    kProxyPort,
    kProxyAuthenticate,
    kAutomaticUpdates,
    kAutomaticUpdateNotice,
    kPeriodicSelfDiagnosis,
    kSelfDiagnosisShowAlways,
    kSelfDiagnosisLevel,
    kVulnerabilities,
    kUserName,
    kProxyAddress,
    kProxyUser,
    kProxyPassword,
    kExcludedThreats,
    kAnalysisOptions,
    kResidentOn,
    kMailOn,
    kTechnology1On,
    kNetworkVirusOn,
    kTechnology3On,
    kIntrusionOn,
    kTechnology4On,
    kAntiDialerOn,
    kScriptExecutionOn,
    kUnsafeInternetOn,
    kInstantMessagingOn,
    kResidentHackingTools,
    kResidentDialers,
    kResidentJokes,
    kResidentSpyware,
    kResidentSuspicious,
    kResidentAlert,
    kMailHackingTools,
    kMailDialers,
    kMailJokes,
    kMailOption,
    kMailSpyware,
    kMailSuspicious,
    kMailAttachments1,
    kMailAttachments2,
    kMailAttachments3,
    kProgramAlert1,
    kNetworkAlert,
    kProgramAlert4,
    kMessagingHackingTools,
    kMessagingDialers,
    kMessagingJokes,
    kMessagingSpyware,
};

// The key of (group, value), or nullptr when the console names no such value.
constexpr const ConfigKey* Find(std::uint32_t group, std::uint32_t value) {
  // This is a linear scan in declaration order and is constexpr, so constant arguments can be
  // resolved at compile time. For example, Find(0x2002, 0x60001) yields &kAll[16]. That points
  // into kAll, whose entries are copies, so the result never equals &kMailOn; compare by group and
  // value.
  for (const ConfigKey& key : kAll)
    if (key.group == group && key.value == value) return &key;
  // Pairs that the store holds but this table does not name also give nullptr.
  return nullptr;
}

}  // namespace config_keys
