// Self-diagnosis library "HealthChk.dll": tells which protections run and are active, how
// well the computer is protected (a level 0..100), how old the signature file is, and the
// first problem found, as a problem code that the console turns into a recommendation.
//
// The console fills a 639-byte diagnosis request and calls HChk_DoDiagnostic; the library
// fills the "out" fields. The console then computes its 160-byte diagnosis results from the
// request. Both records keep the byte layouts below and are read and written with
// interfaces/RecordBytes.h (little-endian), never through structures.
//
// Where the answers come from:
//  - running and active protections: the state the resident monitor publishes
//    (interfaces/ResidentMonitor.h). When the monitor does not run (no state file, or its
//    process is gone) nothing runs and nothing is active.
//  - the signature file: install folder + "Orv.sig"; its age is the time since the file last
//    changed, its date that change's local date as "YYYY-MM-DD".
//
// Rules of the library (all masks are the bits of HCHK_BIT_*):
//  1. running = installed & published running; active = running & published active.
//     A component is *fine* when it is enabled, running and active.
//  2. Not installed but installable (out offset 36): the unknown-threat technologies, their
//     group and the firewall (HCHK_SETUP_TP_BITS) when the firewall setup "FwSetup.exe" is in
//     the install folder; the unsafe Internet access protection (HCHK_SETUP_CP_BITS) likewise;
//     and every bit of the removal-check mask (in offset 36) that is installed while the
//     monitor runs without running it (the component has been removed).
//  3. Signature: hours since the file changed (0 for a time in the future); present when the
//     file exists and is not empty.
//  4. Level: 100 * (weight of fine components) / (weight of installed components), rounded
//     down, with the weights of HChkComponentWeight; the group bit 0x8000 counts only when a
//     technology is installed and then weighs its share of fine technologies. Then minus 20
//     when the signature is 72 to 143 hours old, minus 40 when it is older or absent, minus 5
//     when automatic updates are off; kept within 0..100. Nothing installed gives 0.
//  5. Problem code: the first that applies, in this order (codes of a component: not
//     enabled / enabled but not running / running but not active):
//       resident protection 0x1: 90 / 91 / 92      resident component 0x2: 86 / 87 / 88
//       shield 0x8 not running: 79                  detection options 0x80 not running: 80
//       no signature file: 67        signature 144 h or older: 44        72 to 143 h: 43
//       technology 1 0x10000: 21/22/23  2 0x20000: 25/26/27  3 0x40000: 29/30/31
//       4 0x80000: 33/34/35           group 0x8000 (without any technology code): 37/38/39
//       firewall 0x100000: 17/18/19   unsafe Internet access 0x800000: 5/6/7
//       instant messaging 0x1000000: 3 / 2 / 2
//       script execution 0x4000: 42 / 41 / 41
//       dangerous attachments 0x200000: 13/14/15   anti-dialer 0x40: 69 / 69 / 69
//       options not enabled or not fine: dialers 0x800: 55, spyware 0x100: 58, jokes 0x200:
//       61, hacking tools 0x400: 64
//       automatic updates off: 93
//       installable, not installed: technology 1..4: 20/24/28/32, group: 36, firewall: 16,
//       unsafe Internet access: 4
//       nothing: 0
//     Every component that lowers the level also yields a code, so a level under 100 never
//     comes with problem 0 unless an age or update penalty has no code of its own (none has).
//  The user's "user.svm" path (offset 375) is accepted and not used by these rules.
//
// Exports (plain C functions). After a zero result HChk_GetLastError tells why; the code of a
// call is kept per thread. Calls of HChk_DoDiagnostic are taken one at a time: one that finds
// another running in the process fails at once with HCHK_ERROR_BUSY, after which the console
// keeps its previous results.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Diagnosis request.
#define HCHK_REQUEST_SIZE 639u
#define HCHK_FORMAT_NUMBER 51u
#define HCHK_REQ_SIZE 0u                  // u32 in, 639
#define HCHK_REQ_ENABLED 4u               // u64 in
#define HCHK_REQ_INSTALLED 12u            // u64 in
#define HCHK_REQ_RUNNING 20u              // u64 out
#define HCHK_REQ_ACTIVE 28u               // u64 out
#define HCHK_REQ_REMOVAL_INSTALLABLE 36u  // u64 in: removal check; out: installable
#define HCHK_REQ_LEVEL 44u                // u32 out, 0..100
#define HCHK_REQ_NO_FULL_SCAN 52u         // u32 in
#define HCHK_REQ_AUTO_UPDATES 60u         // u32 in
#define HCHK_REQ_FORMAT 64u               // u32 in, 51
#define HCHK_REQ_SIG_HOURS 68u            // u32 out
#define HCHK_REQ_SIG_PRESENT 72u          // u32 out
#define HCHK_REQ_SIG_DATE 104u            // char[24] out, NUL-terminated "YYYY-MM-DD"
#define HCHK_REQ_SIG_DATE_SIZE 24u
#define HCHK_REQ_USER_SVM 375u  // char[260] in, NUL-terminated
#define HCHK_REQ_USER_SVM_SIZE 260u
#define HCHK_REQ_PROBLEM 635u  // u32 out

// Diagnosis results (the console's record; 32-bit fields).
#define HCHK_RESULTS_SIZE 160u
#define HCHK_RES_SIZE 0u
#define HCHK_RES_SIG_STATE 8u  // 0 recent, 1 aged, 3 old, 4 very old/unknown, 5 not yet known
#define HCHK_RES_SIG_DAYS 12u
#define HCHK_RES_SIG_DATE 16u  // char[24]
#define HCHK_RES_NO_FULL_SCAN 40u
#define HCHK_RES_RESIDENT_OVERALL 44u
#define HCHK_RES_FIRST_STATE 48u  // 20 protection states, 48..124
#define HCHK_RES_STATE_COUNT 20u
#define HCHK_RES_RULES_FILE 128u
#define HCHK_RES_NETFILTER_FILE 132u
#define HCHK_RES_AUTO_UPDATES 136u
#define HCHK_RES_LEVEL 140u
#define HCHK_RES_GAUGE_MIN 144u
#define HCHK_RES_GAUGE_MAX 148u
#define HCHK_RES_ANSWERED 152u
#define HCHK_RES_RECOMMENDATION 156u

// Protection states of the results.
#define HCHK_STATE_ACTIVE 0u
#define HCHK_STATE_DEACTIVATED 1u
#define HCHK_STATE_ERROR 2u
#define HCHK_STATE_UNKNOWN 3u
#define HCHK_STATE_NOT_INSTALLED 4u

// Mask bits.
#define HCHK_BIT_RESIDENT 0x1ull
#define HCHK_BIT_RESIDENT2 0x2ull
#define HCHK_BIT_RESIDENT3 0x4ull
#define HCHK_BIT_SHIELD 0x8ull
#define HCHK_BIT_ANTIDIALER 0x40ull
#define HCHK_BIT_DETECTION_OPTIONS 0x80ull
#define HCHK_BIT_SPYWARE 0x100ull
#define HCHK_BIT_JOKES 0x200ull
#define HCHK_BIT_HACKING_TOOLS 0x400ull
#define HCHK_BIT_DIALERS 0x800ull
#define HCHK_BIT_MAIL_OPTION 0x2000ull
#define HCHK_BIT_SCRIPT 0x4000ull
#define HCHK_BIT_TECH_GROUP 0x8000ull
#define HCHK_BIT_TECH1 0x10000ull
#define HCHK_BIT_TECH2 0x20000ull
#define HCHK_BIT_TECH3 0x40000ull
#define HCHK_BIT_TECH4 0x80000ull
#define HCHK_BIT_FIREWALL 0x100000ull
#define HCHK_BIT_ATTACHMENTS 0x200000ull
#define HCHK_BIT_UNSAFE_INTERNET 0x800000ull
#define HCHK_BIT_INSTANT_MESSAGING 0x1000000ull

#define HCHK_SETUP_TP_BITS 0x1F8000ull  // group, technologies 1..4, firewall
#define HCHK_SETUP_CP_BITS 0x800000ull

// Errors of HChk_GetLastError.
#define HCHK_OK 0u
#define HCHK_ERROR_NOT_INITIALIZED 0x0E002C01u  // HChk_InitApi was not called
#define HCHK_ERROR_BAD_REQUEST 0x0E002C02u      // null request, or size field not 639
#define HCHK_ERROR_BAD_FOLDER 0x0E002C03u       // install folder null, empty or missing
#define HCHK_ERROR_BAD_FORMAT 0x0E002C04u       // format number not 51
#define HCHK_ERROR_BUSY 0x0E002C06u             // another diagnosis of the process is running

// Non-zero when ready. Counted: each call needs a HChk_ReleaseApi.
typedef int32_t (*HChk_InitApi_Fn)(void);
typedef int32_t (*HChk_ReleaseApi_Fn)(void);
// installFolder: UTF-8 host path. reserved1, reserved2: 0. Non-zero when answered.
typedef int32_t (*HChk_DoDiagnostic_Fn)(const char* installFolder, uint8_t* request, uint32_t reserved1,
                                        uint32_t reserved2);
// Non-zero when every bit of the mask runs / is active (per the monitor's published state).
typedef int32_t (*HChk_IsModuleRunning_Fn)(uint64_t mask);
typedef int32_t (*HChk_IsModuleActive_Fn)(uint64_t mask);
// Non-zero when the signature file exists and is not empty.
typedef int32_t (*HChk_IsOrvSigFileOK_Fn)(const char* installFolder);
// Non-zero when the signature file changed less than 72 hours ago.
typedef int32_t (*HChk_IsOrvSigActualized_Fn)(const char* installFolder);
// Non-zero when the core analysis library "qskas.dll" is installed and the signature file
// is fine.
typedef int32_t (*HChk_IsEngineOK_Fn)(const char* installFolder);
// The HCHK_ERROR_* code of the calling thread's last failed call (HCHK_OK after a success).
typedef uint32_t (*HChk_GetLastError_Fn)(void);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
// The results' signature-file state for the library's answer: 0 below 32 hours, 1 up to 71,
// 3 up to 143, 4 from 144 hours or without signature information.
inline uint32_t hchkSignatureState(bool present, uint32_t hours) {
  if (!present || hours >= 144) return 4;
  if (hours >= 72) return 3;
  return hours >= 32 ? 1 : 0;
}

// Weights of the level (bits not listed weigh nothing).
struct HChkComponentWeight {
  uint64_t bit;
  uint32_t weight;
};
inline constexpr HChkComponentWeight kHChkWeights[] = {
    {HCHK_BIT_RESIDENT, 40},     {HCHK_BIT_RESIDENT2, 5},         {HCHK_BIT_SHIELD, 5},
    {HCHK_BIT_TECH_GROUP, 15},   {HCHK_BIT_FIREWALL, 10},         {HCHK_BIT_UNSAFE_INTERNET, 8},
    {HCHK_BIT_SCRIPT, 3},        {HCHK_BIT_INSTANT_MESSAGING, 2}, {HCHK_BIT_ATTACHMENTS, 2},
    {HCHK_BIT_ANTIDIALER, 2},    {HCHK_BIT_SPYWARE, 1},           {HCHK_BIT_JOKES, 1},
    {HCHK_BIT_HACKING_TOOLS, 1}, {HCHK_BIT_DIALERS, 1},           {HCHK_BIT_MAIL_OPTION, 1},
};
#endif
