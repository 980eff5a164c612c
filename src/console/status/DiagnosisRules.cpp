/*
 * Turns the user's switches and the product's facts into request masks, and the library's answer
 * into protection states and a recommendation code. The calls go in this order: computeMasks,
 * prepareRun, the library run, computeStates with the same masks, then recommendationFor with the
 * code computeStates returns. States use 0 for healthy, 1 for off or inactive and 2 for wanted but
 * not running, and later steps of computeStates may overwrite what earlier steps wrote.
 */
#include "status/DiagnosisRules.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

using namespace diag;

namespace {

void setIf(uint64_t& mask, bool condition, uint64_t bits) {
  if (condition) mask |= bits;
}

// 2 is worse than 1, which is worse than 0.
uint32_t worse(uint32_t a, uint32_t b) {
  // Any 2 wins, then any 1; otherwise a is returned, so worse(4, 0) is 4 but worse(0, 4) is 0.
  if (a == 2 || b == 2) return 2;
  if (a == 1 || b == 1) return 1;
  return a;
}

}  // namespace

DiagnosisMasks computeMasks(const DiagnosisInputs& in, const DiagnosisFacts& f) {
  DiagnosisMasks m;
  const bool p5 = f.product5();
  uint64_t& inst = m.installed;
  uint64_t& en = m.enabled;

  // Installed bits come from product-information items and enabled bits from the user's inputs;
  // all three resident bits follow residentActive.
  setIf(inst, f.item(53), HCHK_BIT_RESIDENT);
  setIf(en, in.residentActive, HCHK_BIT_RESIDENT);
  setIf(inst, f.item(54) && !p5, HCHK_BIT_RESIDENT2);
  setIf(en, in.residentActive, HCHK_BIT_RESIDENT2);
  setIf(inst, f.item(55), HCHK_BIT_RESIDENT3);
  setIf(en, in.residentActive, HCHK_BIT_RESIDENT3);
  // Counting as installed needs both shieldInstalled and item 62, yet shieldInstalled alone
  // enables it.
  setIf(inst, f.shieldInstalled && f.item(62), HCHK_BIT_SHIELD);
  setIf(en, f.shieldInstalled, HCHK_BIT_SHIELD);
  setIf(inst, f.item(58), HCHK_BIT_ANTIDIALER);
  setIf(en, in.antiDialer, HCHK_BIT_ANTIDIALER);
  // Set unconditionally, so step 6 of computeStates always runs with these masks.
  inst |= HCHK_BIT_DETECTION_OPTIONS;
  en |= HCHK_BIT_DETECTION_OPTIONS;
  // Outside product 5 these detections need no item; inside it they are never installed.
  setIf(inst, !p5, HCHK_BIT_SPYWARE | HCHK_BIT_JOKES | HCHK_BIT_HACKING_TOOLS | HCHK_BIT_DIALERS);
  setIf(en, in.spyware, HCHK_BIT_SPYWARE);
  setIf(en, in.jokes, HCHK_BIT_JOKES);
  setIf(en, in.hackingTools, HCHK_BIT_HACKING_TOOLS);
  setIf(en, in.dialers, HCHK_BIT_DIALERS);
  setIf(en, in.mailOption && !p5, HCHK_BIT_MAIL_OPTION);
  setIf(inst, f.item(67), HCHK_BIT_SCRIPT);
  setIf(en, in.scriptExecution, HCHK_BIT_SCRIPT);

  const bool tech4Installed = f.item(68) && !f.instKreExists;
  struct Tech {
    uint64_t bit;
    bool installed;
    bool on;
  };
  // The group counts every technology whose item is present, technology 4 included when
  // "InstKRE.dat" hides its own bit.
  const Tech techs[] = {{HCHK_BIT_TECH1, f.item(63), in.technology1},
                        {HCHK_BIT_TECH2, f.item(64), in.networkVirus},
                        {HCHK_BIT_TECH3, f.item(66), in.technology3},
                        {HCHK_BIT_TECH4, tech4Installed, in.technology4}};
  // Only technology 4 differs from its installed flag: with item 68 set and "InstKRE.dat" present,
  // its own bit stays clear but the group bit is installed, and it is enabled when technology4 is
  // on.
  const bool itemPresent[] = {f.item(63), f.item(64), f.item(66), f.item(68)};
  for (std::size_t i = 0; i < std::size(techs); ++i) {
    const Tech& t = techs[i];
    setIf(inst, t.installed, t.bit);
    setIf(en, t.on, t.bit);
    setIf(inst, itemPresent[i], HCHK_BIT_TECH_GROUP);
    setIf(en, itemPresent[i] && t.on, HCHK_BIT_TECH_GROUP);
  }
  // The firewall also makes the technology group installed and enabled.
  setIf(inst, f.item(56), HCHK_BIT_FIREWALL | HCHK_BIT_TECH_GROUP);
  setIf(en, in.intrusions, HCHK_BIT_FIREWALL | HCHK_BIT_TECH_GROUP);
  setIf(inst, f.item(71), HCHK_BIT_ATTACHMENTS);
  setIf(en, in.dangerousAttachments, HCHK_BIT_ATTACHMENTS);
  setIf(inst, f.item(69), HCHK_BIT_UNSAFE_INTERNET);
  setIf(en, in.unsafeInternet, HCHK_BIT_UNSAFE_INTERNET);
  setIf(inst, f.item(70), HCHK_BIT_INSTANT_MESSAGING);
  setIf(en, in.instantMessaging, HCHK_BIT_INSTANT_MESSAGING);

  // Only product id 0 runs the removal check, and only when "CheckUnistalledProtections" is absent
  // or nonzero.
  const bool removalCheck = f.productId == 0 && !(f.checkUninstalledProtections && *f.checkUninstalledProtections == 0);
  if (removalCheck) {
    const uint32_t modules = f.checkUninstalledModules;
    // A missing modules value is all ones, so all four are checked; 0x5 requests technology 1, the
    // firewall and the group.
    setIf(m.removalCheck, modules & 0x4, HCHK_BIT_TECH1 | HCHK_BIT_TECH_GROUP);
    setIf(m.removalCheck, modules & 0x10, HCHK_BIT_TECH2 | HCHK_BIT_TECH_GROUP);
    setIf(m.removalCheck, modules & 0x1, HCHK_BIT_FIREWALL | HCHK_BIT_TECH_GROUP);
    setIf(m.removalCheck, modules & 0x2, HCHK_BIT_UNSAFE_INTERNET);
  }
  return m;
}

void prepareRun(const DiagnosisInputs& in, const DiagnosisFacts& f, const DiagnosisMasks& m, DiagnosisRequest& request,
                DiagnosisResults& results) {
  request = DiagnosisRequest();
  results = DiagnosisResults();
  results.setU32(HCHK_RES_RULES_FILE, f.firewallRulesFile);
  results.setU32(HCHK_RES_NETFILTER_FILE, f.netFilterFile);
  request.setU64(HCHK_REQ_INSTALLED, m.installed);
  request.setU64(HCHK_REQ_ENABLED, m.enabled);
  request.setU64(HCHK_REQ_REMOVAL_INSTALLABLE, m.removalCheck);
  // Flagged only outside product 5, when no whole-system scan is done or running; both records
  // carry the same flag.
  const bool noFullScan = !f.product5() && !f.allSystemScanDone && !f.fullScanRunning;
  results.setU32(HCHK_RES_NO_FULL_SCAN, noFullScan);
  request.setU32(HCHK_REQ_NO_FULL_SCAN, noFullScan);
  results.setU32(HCHK_RES_AUTO_UPDATES, in.automaticUpdates);
  request.setU32(HCHK_REQ_AUTO_UPDATES, in.automaticUpdates);
  if (!f.product5()) request.setText(HCHK_REQ_USER_SVM, HCHK_REQ_USER_SVM_SIZE, f.userSvmPath);
}

void markUninstalled(const DiagnosisFacts& f, DiagnosisResults& r) {
  if (f.product5()) return;
  if (!f.item(56)) r.setState(kFirewall, HCHK_STATE_NOT_INSTALLED);
  if (!f.item(69)) r.setState(kUnsafeInternet, HCHK_STATE_NOT_INSTALLED);
  if (!f.item(63)) r.setState(kTech1, HCHK_STATE_NOT_INSTALLED);
  if (!f.item(64)) r.setState(kTech2, HCHK_STATE_NOT_INSTALLED);
  // Any not-installed technology marks the group; technologies 3 and 4 are not marked here, so
  // they count only if an earlier write left that value.
  for (std::size_t o : {kTech1, kTech2, kTech3, kTech4})
    if (r.state(o) == HCHK_STATE_NOT_INSTALLED) r.setState(kTechGroup, HCHK_STATE_NOT_INSTALLED);
}

namespace {

// Pairs the console's masks with the running, active and installable masks of the answered
// request.
struct Answer {
  const DiagnosisMasks& m;
  const DiagnosisRequest& q;
  bool installed(uint64_t b) const { return (m.installed & b) != 0; }
  bool enabled(uint64_t b) const { return (m.enabled & b) != 0; }
  bool running(uint64_t b) const { return (q.running() & b) != 0; }
  bool active(uint64_t b) const { return (q.active() & b) != 0; }
  bool installable(uint64_t b) const { return (q.installable() & b) != 0; }

  // If installed, the state is 0, then 1 when the user switched it off, 2 when on but not running,
  // and 1 when running but inactive. If not installed, it is 4 only when installable and allowed,
  // else the field keeps its value. E.g. input on, running and not active gives 1.
  void standardRule(DiagnosisResults& r, uint64_t bit, std::size_t field, bool input,
                    bool mayBeInstallable = true) const {
    if (installed(bit)) {
      r.setState(field, 0);
      if (!input)
        r.setState(field, 1);
      else if (!running(bit))
        r.setState(field, 2);
      else if (!active(bit))
        r.setState(field, 1);
    } else if (mayBeInstallable && installable(bit)) {
      r.setState(field, 4);
    }
  }
};

void levelReached(const DiagnosisInputs& in, const DiagnosisFacts& f, const Answer& a, const DiagnosisRequest& q,
                  DiagnosisResults& r) {
  // A level of 100 or more clears every state, the signature state and the resident overall to 0,
  // then reapplies the not-installed marks; unsafe internet switched off still shows 1.
  for (uint32_t i = 0; i < HCHK_RES_STATE_COUNT; ++i) r.setState(HCHK_RES_FIRST_STATE + 4 * i, 0);
  r.setU32(HCHK_RES_SIG_STATE, 0);
  r.setU32(HCHK_RES_RESIDENT_OVERALL, 0);
  markUninstalled(f, r);
  if (a.installed(HCHK_BIT_UNSAFE_INTERNET) && !in.unsafeInternet) r.setState(kUnsafeInternet, 1);
  r.setU32(HCHK_RES_GAUGE_MIN, 0);
  // The gauge top follows the level, so a level of 120 shows a gauge of 0..120.
  r.setU32(HCHK_RES_GAUGE_MAX, q.level());
  r.setU32(HCHK_RES_LEVEL, q.level());
  r.setU32(HCHK_RES_ANSWERED, 1);
  r.setU32(HCHK_RES_SIG_DAYS, 0);
  if (q.signaturePresent()) r.setSignatureDate(q.signatureDate());
  r.setU32(HCHK_RES_NO_FULL_SCAN, 0);
}

}  // namespace

uint32_t computeStates(const DiagnosisInputs& in, const DiagnosisFacts& f, const DiagnosisMasks& m,
                       const DiagnosisRequest& q, DiagnosisResults& r) {
  const Answer a{m, q};
  r.setU32(HCHK_RES_LEVEL, q.level());
  // The 0 returned leads recommendationFor to 0 only at exactly 100; a level of 101 gets 0x300000.
  if (q.level() >= 100) {
    levelReached(in, f, a, q, r);
    return 0;
  }
  markUninstalled(f, r);
  r.setU32(HCHK_RES_GAUGE_MIN, 0);
  r.setU32(HCHK_RES_GAUGE_MAX, 100);
  r.setU32(HCHK_RES_ANSWERED, 1);
  const bool a1 = in.residentActive, a2 = in.residentActive;

  // 1. Resident protection.
  if (a.installed(HCHK_BIT_RESIDENT)) {
    // Also clears the 7 the results start with in the overall field.
    for (std::size_t o : {kResident, kResident1, std::size_t{HCHK_RES_RESIDENT_OVERALL}}) r.setU32(o, 0);
    // Off gives 1, on but not running gives 2 with overall 2, and running but inactive gives 1 and
    // leaves overall at 0.
    if (!a1) {
      r.setState(kResident, 1);
      r.setState(kResident1, 1);
    } else if (!a.running(HCHK_BIT_RESIDENT)) {
      r.setState(kResident, 2);
      r.setState(kResident1, 2);
      r.setU32(HCHK_RES_RESIDENT_OVERALL, 2);
    } else if (!a.active(HCHK_BIT_RESIDENT)) {
      r.setState(kResident, 1);
      r.setState(kResident1, 1);
    }
  }

  // 2. Firewall, and for product 5 its network-virus partner.
  a.standardRule(r, HCHK_BIT_FIREWALL, kFirewall, in.intrusions);
  // Product 5 folds technology 2 into the firewall: it shows 2 only when the user wants it and it
  // is not running, and the firewall keeps the worse state, e.g. firewall 0 with tech 2 at 1
  // becomes 1.
  if (f.product5() && a.installed(HCHK_BIT_TECH2)) {
    r.setState(kTech2, 0);
    if (!a.running(HCHK_BIT_TECH2))
      r.setState(kTech2, in.networkVirus ? 2 : 1);
    else if (!in.networkVirus || !a.active(HCHK_BIT_TECH2))
      r.setState(kTech2, 1);
    r.setState(kFirewall, worse(r.state(kFirewall), r.state(kTech2)));
  }

  // 3.
  a.standardRule(r, HCHK_BIT_ATTACHMENTS, kAttachments, in.dangerousAttachments, false);
  a.standardRule(r, HCHK_BIT_UNSAFE_INTERNET, kUnsafeInternet, in.unsafeInternet);
  a.standardRule(r, HCHK_BIT_INSTANT_MESSAGING, kInstantMessaging, in.instantMessaging, false);

  // 4. Resident component 2.
  if (a.installed(HCHK_BIT_RESIDENT2)) {
    const bool residentInstalled = a.installed(HCHK_BIT_RESIDENT);
    // A 3 in the resident field becomes 0 once component 2 is installed; the shield and the
    // detection options do the same.
    if (r.state(kResident) == 3) r.setState(kResident, 0);
    r.setState(kResident2, 0);
    const bool running = a.running(HCHK_BIT_RESIDENT2);
    // Healthy leaves both fields; off, or running but inactive, gives 1; wanted but not running
    // gives 2. Without resident protection installed, the technology group shows the problem
    // instead, and a 2 from step 1 is never lowered to 1.
    if (a2 && running && a.active(HCHK_BIT_RESIDENT2)) {
      // healthy
    } else if (!a2 || running) {
      if (!residentInstalled)
        r.setState(kTechGroup, 1);
      else if (r.state(kResident) != 2)
        r.setState(kResident, 1);
      r.setState(kResident2, 1);
    } else {
      if (residentInstalled)
        r.setState(kResident, 2);
      else
        r.setState(kTechGroup, 2);
      r.setState(kResident2, 2);
    }
  }

  // 5. Shield.
  if (a.installed(HCHK_BIT_SHIELD)) {
    if (r.state(kResident) == 3) r.setState(kResident, 0);
    // Replaces the start value 7 only if step 1 left it; a shield that is not running sets
    // resident to 2 but overall only to 1.
    if (r.u32(HCHK_RES_RESIDENT_OVERALL) == 7) r.setU32(HCHK_RES_RESIDENT_OVERALL, 0);
    if (!a.running(HCHK_BIT_SHIELD)) {
      r.setState(kResident, 2);
      r.setU32(HCHK_RES_RESIDENT_OVERALL, 1);
    }
  }

  // 6. Detection options and the optional detections.
  if (a.installed(HCHK_BIT_DETECTION_OPTIONS)) {
    if (r.u32(HCHK_RES_RESIDENT_OVERALL) == 7) r.setU32(HCHK_RES_RESIDENT_OVERALL, 0);
    if (r.state(kResident) == 3) r.setState(kResident, 0);
    // Detection options that are not running set overall to 2, overriding the shield's 1.
    if (!a.running(HCHK_BIT_DETECTION_OPTIONS)) {
      r.setState(kResident, 2);
      r.setU32(HCHK_RES_RESIDENT_OVERALL, 2);
    }
  }
  struct Option {
    uint64_t bit;
    std::size_t field;
    bool input;
  };
  for (const Option& o :
       {Option{HCHK_BIT_MAIL_OPTION, kMail, in.mailOption}, Option{HCHK_BIT_DIALERS, kDialers, in.dialers},
        Option{HCHK_BIT_SPYWARE, kSpyware, in.spyware}, Option{HCHK_BIT_JOKES, kJokes, in.jokes},
        Option{HCHK_BIT_HACKING_TOOLS, kHackingTools, in.hackingTools}}) {
    // Running gives 0 whatever the user chose; not running gives 2 if wanted and 1 if not.
    if (a.installed(o.bit)) r.setState(o.field, a.running(o.bit) ? 0 : o.input ? 2 : 1);
  }

  // 7. Anti-dialer.
  if (a.installed(HCHK_BIT_ANTIDIALER)) {
    if (a.running(HCHK_BIT_ANTIDIALER))
      r.setState(kAntiDialer, in.antiDialer ? 0 : 1);
    else
      r.setState(kAntiDialer, in.antiDialer ? 2 : 1);
  }

  // 8. Script execution.
  if (a.installed(HCHK_BIT_SCRIPT)) r.setState(kScript, a.running(HCHK_BIT_SCRIPT) ? 0 : in.scriptExecution ? 2 : 1);

  // 9. Signature file.
  if (q.signaturePresent()) {
    // Whole days, rounded down: 50 hours gives 2.
    r.setU32(HCHK_RES_SIG_DAYS, q.signatureHours() / 24);
    r.setU32(HCHK_RES_SIG_STATE, hchkSignatureState(true, q.signatureHours()));
    r.setSignatureDate(q.signatureDate());
  } else {
    // No signature overrides the earlier resident field with 2 and overall 3, and clears the date
    // and days.
    r.setU32(HCHK_RES_SIG_STATE, 4);
    r.setState(kResident, 2);
    r.setU32(HCHK_RES_RESIDENT_OVERALL, 3);
    r.setSignatureDate("");
    r.setU32(HCHK_RES_SIG_DAYS, 0);
  }

  // 10. Unknown-threat technologies.
  if (a.installed(HCHK_BIT_TECH_GROUP)) {
    struct Tech {
      uint64_t bit;
      std::size_t field;
      bool input;
    };
    const Tech techs[] = {{HCHK_BIT_TECH1, kTech1, in.technology1},
                          {HCHK_BIT_TECH2, kTech2, in.networkVirus},
                          {HCHK_BIT_TECH3, kTech3, in.technology3},
                          {HCHK_BIT_TECH4, kTech4, in.technology4}};
    for (const Tech& t : techs) {
      // Product 5 already judged technology 2 with the firewall in step 2.
      if (f.product5() && t.bit == HCHK_BIT_TECH2) continue;
      if (a.installed(t.bit)) {
        r.setState(t.field, 0);
        // Any installed technology restarts the group at 0, replacing a not-installed mark or a
        // value from step 4.
        r.setState(kTechGroup, 0);
        if (a.running(t.bit)) {
          if (!t.input || !a.active(t.bit)) r.setState(t.field, 1);
        } else {
          r.setState(t.field, t.input ? 2 : 1);
        }
      } else if (a.installable(t.bit)) {
        r.setState(t.field, 4);
      }
    }
    bool anyError = false, anyOff = false, anyMissing = false;
    for (const Tech& t : techs) {
      if (f.product5() && t.bit == HCHK_BIT_TECH2) continue;
      // Errors outweigh off states; the installable check below includes product 5's technology 2.
      anyError |= r.state(t.field) == 2;
      anyOff |= r.state(t.field) == 1;
    }
    for (const Tech& t : techs) anyMissing |= r.state(t.field) == 4;
    if (anyError)
      r.setState(kTechGroup, 2);
    else if (anyOff)
      r.setState(kTechGroup, 1);
    // When the group is enabled, not running gives 2, and otherwise any installable technology
    // gives 4, even over a technology's 2. When disabled, a healthy group shows 1 and a 3 becomes
    // 4 if one is installable.
    if (a.enabled(HCHK_BIT_TECH_GROUP)) {
      if (!a.running(HCHK_BIT_TECH_GROUP))
        r.setState(kTechGroup, 2);
      else if (anyMissing)
        r.setState(kTechGroup, 4);
    } else if (r.state(kTechGroup) == 0) {
      r.setState(kTechGroup, 1);
    } else if (r.state(kTechGroup) == 3 && anyMissing) {
      r.setState(kTechGroup, 4);
    }
  }
  return q.problem();
}

uint32_t recommendationFor(uint32_t problem, const DiagnosisResults& r, const DiagnosisMasks& m,
                           const DiagnosisFacts& f) {
  // A rules file wins; otherwise a firewall in error gets 0x300004 and any other state 0x400003.
  const auto firewallRule = [&]() -> uint32_t {
    if (f.firewallRulesFile) return 0x200000;
    return r.state(kFirewall) == 2 ? 0x300004 : 0x400003;
  };
  // For product 5, codes 29 and 30 are firewall problems rather than technology ones.
  if (f.product5() && (problem == 29 || problem == 30)) return firewallRule();
  switch (problem) {
    case 0: return r.u32(HCHK_RES_LEVEL) == 100 ? 0 : 0x300000;
    case 2: return r.state(kInstantMessaging) == 2 ? 0x300005 : 0x400004;
    case 3: return 0x400004;
    // memoryUpgrade picks 0x100000 here and in the other memory cases below.
    case 4: return f.memoryUpgrade ? 0x100000 : 0x100002;
    case 5:
    case 6:
    case 7:
      // Only an unsafe-internet error asks for more; the net-filter file then picks 0x200002 over
      // 0x300003.
      if (r.state(kUnsafeInternet) != 2) return 0x400002;
      return f.netFilterFile ? 0x200002 : 0x300003;
    case 13:
    case 14:
    case 15: return 0x40000A;
    case 16:
    case 70: return f.memoryUpgrade ? 0x100000 : 0x100003;
    case 17:
    case 18:
    case 19:
    case 71:
    case 72:
    case 73: return firewallRule();
    case 20:
    case 24:
    case 28:
    case 32:
    case 36: return f.memoryUpgrade ? 0x100000 : 0x100001;
    case 21:
    case 22:
    case 23:
    case 25:
    case 26:
    case 27:
    case 29:
    case 30:
    case 31:
    case 33:
    case 34:
    case 35:
    case 37:
    case 38:
    case 39:
      // The technology group follows the same pattern: an error splits on the net-filter file, and
      // anything else gives 0x400001.
      if (r.state(kTechGroup) != 2) return 0x400001;
      return f.netFilterFile ? 0x200001 : 0x300002;
    case 41:
    case 42: return r.state(kScript) == 2 ? 0x300007 : 0x400006;
    case 43:
    case 44: return r.u32(HCHK_RES_AUTO_UPDATES) ? 0x500001 : 0x40000B;
    case 55:
    case 56: return 0x400005;
    case 58:
    case 59: return 0x400007;
    case 61:
    case 62: return 0x400008;
    case 64:
    case 65: return 0x400009;
    case 67:
    case 79:
    case 80: return 0x300001;
    case 69: return r.state(kAntiDialer) == 2 ? 0x300006 : 0x400005;
    case 86:
    case 87:
    case 88:
      // The enabled resident bit, set from residentActive, decides whether component 2's state or
      // the group's picks the code.
      if (m.enabled & HCHK_BIT_RESIDENT) return r.state(kResident2) == 2 ? 0x300001 : 0x400000;
      return r.state(kTechGroup) == 2 ? 0x300002 : 0x400001;
    case 90:
    case 91:
    case 92: return r.state(kResident1) == 2 ? 0x300001 : 0x400000;
    case 93: return 0x40000B;
    // Unlisted codes get 0x300000, the value DiagnosisResults starts with.
    default: return 0x300000;
  }
}
