// Settings-merge library "KvMerger.dll": the shield's policies file "Policies.SIG" (groups of
// applications), read for its date and counts, merged from another policies file, and
// extended one application at a time.
//
// Every export but GetKvMerger and ReleaseKvMerger returns a KvMergerResult. A merger handle
// comes from GetKvMerger and goes back through ReleaseKvMerger; it holds the result of its
// last call.
//
// Policies file: UTF-8 text, lines ending in LF (CR LF accepted), each line at most
// KVM_MAX_LINE bytes, the file at most KVM_MAX_FILE bytes:
//   KVPOLICIES<TAB>1
//   Date<TAB>YYYY-MM-DD hh:mm:ss        when the policies last changed, UTC
//   <group><TAB><application>           one line per application of a group
// Group and application names are not empty and hold no TAB, CR, LF or NUL; a pair appears
// once. A file that breaks any of this is refused whole (KVM_BAD_FILE) and never written over.
// Writes replace the file whole (a crash leaves the old or the new one) and are serialised
// between processes by the named mutex KVM_LOCK_NAME.
//
// Information record (GetKvShieldInfo), KVM_INFO_SIZE bytes, little-endian; the caller sets
// the first word to KVM_INFO_SIZE:
//   0   4  record size, 60
//   4   4  file format version, 1
//   8   4  number of groups
//   12  4  number of applications (group, application pairs)
//   16  26 reserved, 0
//   42  16 the file's date as a system time: eight 16-bit words year, month (1..12), day of
//          the week (0 Sunday), day, hour, minute, second, milliseconds (0)
//   58  2  reserved, 0
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

enum KvMergerResult {
  KVM_OK = 0,
  KVM_INVALID_ARGUMENT = 1,  // null handle, path or record, a record size that is not 60, a bad name
  KVM_FILE_NOT_FOUND = 2,
  KVM_BAD_FILE = 3,  // the policies file breaks its format
  KVM_READ_ERROR = 4,
  KVM_WRITE_ERROR = 5,
  KVM_BUSY = 6,            // another process held the policies lock too long
  KVM_NOT_AVAILABLE = -10  // console side: the library is not bound
};

#define KVM_INFO_SIZE 60
#define KVM_INFO_DATE_OFFSET 42
#define KVM_MAX_LINE 4096
#define KVM_MAX_FILE (16 * 1024 * 1024)
#define KVM_LOCK_NAME "Global\\KvMerger_PoliciesLock"
#define KVM_POLICIES_FILE "Policies.SIG"

typedef void* KvMergerHandle;

typedef KvMergerHandle (*GetKvMerger_Fn)(void);
typedef void (*ReleaseKvMerger_Fn)(KvMergerHandle merger);
// Adds every pair of the source file to the target (made when missing); the target's date
// becomes the later of the two.
typedef int (*Merge_Fn)(KvMergerHandle merger, const char* sourcePath, const char* targetPath);
typedef int (*GetKvShieldInfo_Fn)(KvMergerHandle merger, const char* policiesPath, unsigned char* info);
// Adds one application to a group of the file (made when missing); the date becomes now when
// the pair is new.
typedef int (*AddApplicationToGroup_Fn)(KvMergerHandle merger, const char* policiesPath, const char* group,
                                        const char* application);

#ifdef __cplusplus
}
#endif
