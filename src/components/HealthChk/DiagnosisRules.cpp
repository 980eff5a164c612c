/*
 * Computes the diagnosis answer from the gathered facts. diagnose first derives the running,
 * active and installable bit masks. It then wraps the facts and the partly filled answer in a
 * View, so that level and problem can read both. level is a weighted percentage of healthy
 * installed components, lowered for an old or missing signature and for missing automatic updates.
 * problem walks a fixed priority order and returns the first non-zero code, with install offers
 * last.
 */
#include "DiagnosisRules.h"

#include "interfaces/HealthChk.h"

#include <algorithm>
#include <initializer_list>

namespace healthchk {

namespace {

// kTechnologies[i] pairs with kTechnologyCodes[i]. A technology's problem codes are its code plus
// 1, 2 or 3, and the code itself is its install offer.
constexpr std::uint64_t kTechnologies[] = {HCHK_BIT_TECH1, HCHK_BIT_TECH2, HCHK_BIT_TECH3, HCHK_BIT_TECH4};
constexpr std::uint32_t kTechnologyCodes[] = {20, 24, 28, 32};

struct View {
  const DiagnosisFacts& facts;
  const DiagnosisAnswer& answer;

  bool installed(std::uint64_t bit) const { return (facts.installed & bit) != 0; }
  bool enabled(std::uint64_t bit) const { return (facts.enabled & bit) != 0; }
  bool running(std::uint64_t bit) const { return (answer.running & bit) != 0; }
  bool active(std::uint64_t bit) const { return (answer.active & bit) != 0; }
  // A component counts as fine only when it is enabled, running and active.
  bool fine(std::uint64_t bit) const { return enabled(bit) && running(bit) && active(bit); }

  // Code base+1 not enabled, base+2 not running, base+3 not active, 0 when fine or absent.
  std::uint32_t triple(std::uint64_t bit, std::uint32_t off, std::uint32_t stopped, std::uint32_t inactive) const {
    // An absent component has no problem. Otherwise the first failing check wins, in the order
    // enabled, running, active.
    if (!installed(bit)) return 0;
    if (!enabled(bit)) return off;
    if (!running(bit)) return stopped;
    if (!active(bit)) return inactive;
    return 0;
  }
};

std::uint32_t level(const View& v) {
  std::uint64_t total = 0;
  std::uint64_t fine = 0;
  for (const HChkComponentWeight& w : kHChkWeights) {
    if (!v.installed(w.bit)) continue;
    if (w.bit == HCHK_BIT_TECH_GROUP) {
      unsigned installedTechs = 0;
      unsigned fineTechs = 0;
      for (std::uint64_t t : kTechnologies) {
        if (!v.installed(t)) continue;
        ++installedTechs;
        if (v.fine(t)) ++fineTechs;
      }
      if (installedTechs == 0) continue;
      // 12 is divisible by every possible number of technologies, so shares stay exact.
      total += w.weight * 12;
      fine += w.weight * 12 * fineTechs / installedTechs;
      continue;
    }
    total += w.weight * 12;
    if (v.fine(w.bit)) fine += w.weight * 12;
  }
  if (total == 0) return 0;
  long result = static_cast<long>(100 * fine / total);
  const DiagnosisFacts& f = v.facts;
  // Penalties apply after the percentage: a missing signature or one 144 hours or older costs 40,
  // 72 to 143 hours costs 20, and no automatic updates costs 5. The result is then clamped to
  // 0..100. Example: 90 with an 80-hour signature and no automatic updates gives 65.
  if (!f.signaturePresent || f.signatureHours >= 144) {
    result -= 40;
  } else if (f.signatureHours >= 72) {
    result -= 20;
  }
  if (!f.autoUpdates) result -= 5;
  return static_cast<std::uint32_t>(std::clamp(result, 0L, 100L));
}

std::uint32_t problem(const View& v) {
  const DiagnosisFacts& f = v.facts;
  // Returns the first non-zero code in the list, or 0 when all are 0.
  auto first = [](std::initializer_list<std::uint32_t> codes) {
    for (std::uint32_t c : codes) {
      if (c != 0) return c;
    }
    return 0u;
  };

  std::uint32_t code = first({v.triple(HCHK_BIT_RESIDENT, 90, 91, 92), v.triple(HCHK_BIT_RESIDENT2, 86, 87, 88)});
  if (code != 0) return code;
  // Shield and detection options have one code each, for installed but not running; their enabled
  // and active bits are not looked at.
  if (v.installed(HCHK_BIT_SHIELD) && !v.running(HCHK_BIT_SHIELD)) return 79;
  if (v.installed(HCHK_BIT_DETECTION_OPTIONS) && !v.running(HCHK_BIT_DETECTION_OPTIONS)) return 80;
  // Signature problems rank below the two residents but above every technology and module.
  if (!f.signaturePresent) return 67;
  if (f.signatureHours >= 144) return 44;
  if (f.signatureHours >= 72) return 43;

  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint32_t base = kTechnologyCodes[i];
    code = v.triple(kTechnologies[i], base + 1, base + 2, base + 3);
    if (code != 0) return code;
  }
  bool anyTechnology = false;
  for (std::uint64_t t : kTechnologies) anyTechnology = anyTechnology || v.installed(t);
  // The technology group is judged only when at least one technology is installed.
  if (anyTechnology) {
    code = v.triple(HCHK_BIT_TECH_GROUP, 37, 38, 39);
    if (code != 0) return code;
  }

  // Some modules map several states to the same code, so for them the code does not say which
  // check failed.
  code = first({v.triple(HCHK_BIT_FIREWALL, 17, 18, 19), v.triple(HCHK_BIT_UNSAFE_INTERNET, 5, 6, 7),
                v.triple(HCHK_BIT_INSTANT_MESSAGING, 3, 2, 2), v.triple(HCHK_BIT_SCRIPT, 42, 41, 41),
                v.triple(HCHK_BIT_ATTACHMENTS, 13, 14, 15), v.triple(HCHK_BIT_ANTIDIALER, 69, 69, 69),
                v.triple(HCHK_BIT_DIALERS, 55, 55, 55), v.triple(HCHK_BIT_SPYWARE, 58, 58, 58),
                v.triple(HCHK_BIT_JOKES, 61, 61, 61), v.triple(HCHK_BIT_HACKING_TOOLS, 64, 64, 64)});
  if (code != 0) return code;
  if (!f.autoUpdates) return 93;

  // Install offers are checked last, so they are reported only when nothing else is wrong.
  const std::uint64_t offer = v.answer.installable;
  for (std::size_t i = 0; i < 4; ++i) {
    if (offer & kTechnologies[i]) return kTechnologyCodes[i];
  }
  if (offer & HCHK_BIT_TECH_GROUP) return 36;
  if (offer & HCHK_BIT_FIREWALL) return 16;
  if (offer & HCHK_BIT_UNSAFE_INTERNET) return 4;
  return 0;
}

}  // namespace

DiagnosisAnswer diagnose(const DiagnosisFacts& facts) {
  DiagnosisAnswer answer;
  // Published masks are ignored when the monitor is not running. Running and active are then 0, so
  // every installed and enabled component reports as not running.
  const std::uint64_t published = facts.monitorRunning ? facts.publishedRunning : 0;
  answer.running = facts.installed & published;
  answer.active = answer.running & (facts.monitorRunning ? facts.publishedActive : 0);

  std::uint64_t setupBits = 0;
  if (facts.firewallSetupPresent) setupBits = HCHK_SETUP_TP_BITS | HCHK_SETUP_CP_BITS;
  // When FwSetup is present, the setup bits that are not yet installed become installable.
  answer.installable = ~facts.installed & setupBits;
  if (facts.monitorRunning) {
    // Installed components marked in removalCheck that the monitor does not publish as running are
    // offered for installation again.
    answer.installable |= facts.removalCheck & facts.installed & ~facts.publishedRunning;
  }

  // View holds a reference to answer, so running and active must be set before level and problem
  // run.
  const View view{facts, answer};
  answer.level = level(view);
  answer.problem = problem(view);
  return answer;
}

}  // namespace healthchk
