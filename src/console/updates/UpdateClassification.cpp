/*
 * Reduces a run's six statuses to the one code whose message the failure page shows. Rules are
 * tried in a fixed order and the first match returns. Any part at 0 wins, then the exact
 * all-preset case, then error groups checked across all six statuses, and last the first status
 * that moved off its preset.
 */
#include "updates/UpdateClassification.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// A plain linear search: true when status equals any listed code.
bool inClass(std::int32_t status, std::initializer_list<std::int32_t> codes) {
  return std::find(codes.begin(), codes.end(), status) != codes.end();
}

bool serverAccess(std::int32_t s) {
  return inClass(s, {404,   12001, 12005, 12007, 12008, 12009, 12012, 12016, 12018, 12019, 12028,
                     12032, 12034, 12036, 12048, 12049, 12050, 12052, 12053, 12110, 12112}) ||
         (s >= 12021 && s <= 12026);
}

}  // namespace

std::int32_t ClassifyUpdateResult(const UpdateStatuses& st) {
  const std::array<std::int32_t, 6> all = {st.signatures, st.program,    st.help,
                                           st.component4, st.component5, st.component6};
  auto any = [&all](auto matches) { return std::any_of(all.begin(), all.end(), matches); };
  // A 0 in any part, or program 21 or help 31, makes the whole run 0 before any error code is
  // looked at.
  if (st.signatures == 0 || st.component4 == 0 || st.component5 == 0 || st.component6 == 0 || st.program == 0 ||
      st.program == 21 || st.help == 0 || st.help == 31)
    return 0;
  // Matches only when all six hold their presets, component6 at 14 included.
  if (st.signatures == 11 && st.component4 == 14 && st.component5 == 14 && st.component6 == 14 && st.program == 12 &&
      st.help == 13)
    return 11;
  // Each group scans all six statuses and the groups are ordered, so a run with 401 in one status
  // and 407 in another gives 407.
  if (any([](std::int32_t s) { return s == 407; })) return 407;
  if (any([](std::int32_t s) { return inClass(s, {401, 12013, 12014, 12015, 12044}); })) return 401;
  if (any([](std::int32_t s) { return s == 44; })) return 44;
  if (any(serverAccess)) return 404;
  if (any([](std::int32_t s) { return inClass(s, {500, 12030, 12031}); })) return 500;
  if (any([](std::int32_t s) { return inClass(s, {502, 12029}); })) return 502;
  if (any([](std::int32_t s) { return inClass(s, {504, 12002}); })) return 504;
  // Fallback: the first of these five, in this order, that differs from its preset is returned.
  // For example, all presets except component6 = 99 gives 99. When all five match, help is
  // returned whatever it holds.
  const std::array<std::pair<std::int32_t, std::int32_t>, 5> presets = {
      {{st.signatures, 11}, {st.component4, 14}, {st.component5, 14}, {st.component6, 14}, {st.program, 12}}};
  for (const auto& [status, preset] : presets)
    if (status != preset) return status;
  return st.help;
}
