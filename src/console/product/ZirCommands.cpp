/*
 * Holds a constant table of store-only commands. Each row pairs a code and argument with up to
 * five configuration writes, a save flag and the self-diagnosis request that follows.
 * FindStoreCommand searches the table in order and falls back to a plain save for any 1014 without
 * a row of its own.
 */
#include "product/ZirCommands.h"

#include "product/ConfigKeys.h"

#include <algorithm>
#include <iterator>

namespace {

using R = DiagnosisRequestKind;

constexpr StoreCommand row(std::uint32_t code, std::uint32_t argument, std::initializer_list<StoreWrite> writes,
                           bool save, R request, bool intrusion = false) {
  StoreCommand c;
  c.code = code;
  c.argument = argument;
  // writeCount starts at 0 and each write takes the next slot of the five-slot array; the spyware
  // row uses all five.
  for (const StoreWrite& w : writes) c.writes[c.writeCount++] = w;
  c.save = save;
  c.request = request;
  c.intrusionSwitchOn = intrusion;
  return c;
}

using namespace config_keys;

constexpr StoreWrite set(const ConfigKey& key, std::uint32_t number) { return {key.group, key.value, number}; }

// A detection option of the instant-messaging, resident and mail protections, switched together.
constexpr StoreCommand options(std::uint32_t argument, const ConfigKey& messaging, const ConfigKey& resident,
                               const ConfigKey& mail) {
  // For example, options(3, kMessagingDialers, kResidentDialers, kMailDialers) gives row 1002/3.
  // That row writes 1 to the dialer key of each of the three protections, saves, and asks for a
  // diagnosis at once.
  return row(1002, argument, {set(messaging, 1), set(resident, 1), set(mail, 1)}, true, R::Now);
}

constexpr StoreCommand kCommands[] = {
    options(3, kMessagingDialers, kResidentDialers, kMailDialers),
    options(4, kMessagingHackingTools, kResidentHackingTools, kMailHackingTools),
    options(5, kMessagingJokes, kResidentJokes, kMailJokes),
    row(1002, 9,
        {set(kMessagingSpyware, 1), set(kResidentSpyware, 1), set(kMailSpyware, 1), set(kResidentSuspicious, 1),
         set(kMailSuspicious, 1)},
        true, R::Now),
    row(1002, 7, {set(kTechnology1On, 1)}, true, R::DelayedRule),
    row(1002, 8, {set(kNetworkVirusOn, 1)}, true, R::DelayedRule),
    row(1002, 10, {set(kTechnology3On, 1)}, true, R::DelayedRule),
    row(1002, 11, {set(kTechnology4On, 1)}, true, R::DelayedRule),
    row(1002, 12, {set(kAntiDialerOn, 1)}, true, R::Now),
    row(1002, 13, {set(kScriptExecutionOn, 1)}, true, R::Now),
    row(1002, 14, {set(kUnsafeInternetOn, 1)}, true, R::Now),
    row(1002, 15, {set(kInstantMessagingOn, 1)}, true, R::Now),
    row(1002, 16, {set(kIntrusionOn, 1)}, true, R::Now, true),
    row(1002, 17, {set(kMailAttachments1, 1), set(kMailAttachments2, 1), set(kMailAttachments3, 1)}, true, R::Now),
    row(1006, 7, {set(kAutomaticUpdates, 1)}, true, R::Now),
    row(1006, 8, {set(kAutomaticUpdates, 0)}, true, R::Now),
    row(1012, 6, {set(kScriptExecutionOn, 0)}, true, R::Now),
    row(1013, 1, {set(kSelfDiagnosisShowAlways, 1)}, false, R::None),
    row(1014, 1, {set(kNetworkAlert, 0)}, true, R::None),
    row(1014, 2, {set(kResidentAlert, 0)}, true, R::None),
    row(1014, 3, {set(kSelfDiagnosisShowAlways, 0)}, true, R::None),
};

// Returned for 1014 with any argument other than 1, 2 or 3: no writes, only a save, and no
// diagnosis.
constexpr StoreCommand kPlainSave = row(1014, 0, {}, true, R::None);

}  // namespace

const StoreCommand* FindStoreCommand(std::uint32_t code, std::uint32_t argument) {
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&](const StoreCommand& c) { return c.code == code && c.argument == argument; });
  // Each code and argument pair appears once in the table, so the first match is the only one.
  if (found != std::end(kCommands)) return found;
  if (code == 1014) return &kPlainSave;
  return nullptr;
}
