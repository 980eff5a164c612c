/*
 * Builds EventRecord byte blocks for the event report. PutU32 writes numbers and PutText writes
 * bounded, zero-ended text at field offsets; writes that would not fit are skipped or cut. Dates
 * are formatted by EventDateText in an order chosen by the product language, which ProductLanguage
 * reads from the registry. ActivationRecord, UpdateFailureRecord and BlockRecord fill records from
 * their arguments. SampleRecord derives a varied record from an index alone.
 */
#include "ReportRecords.h"

#include "interfaces/RecordBytes.h"
#include "interfaces/ResidentMonitor.h"
#include "platform/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace zirscan {

namespace {

constexpr const char* kProductKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base";

template <typename T, std::size_t N>
const T& at(int n, const T (&table)[N]) {
  // Cycles through the table by taking n modulo its size: with kTypes holding 11 entries, at(13,
  // kTypes) is kTypes[2]. Callers pass n that is not negative.
  return table[static_cast<std::size_t>(n) % N];
}

std::string numbered(const char* pattern, int value) {
  char text[128];
  // snprintf cuts a result longer than 127 characters.
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

void PutU32(EventRecord& record, std::size_t offset, std::uint32_t value) {
  // A field whose 4 bytes would pass the record's end is skipped rather than written.
  if (offset + 4 <= record.size()) recordPutU32(record.data(), offset, value);
}

void PutText(EventRecord& record, std::size_t offset, std::string_view text, std::size_t width) {
  if (offset >= record.size() || width == 0) return;
  // One byte of the field is kept for the zero terminator, so width 1 stores an empty text.
  // Example: "café" with room 4 stops at byte 4, a continuation byte, and is cut to "caf".
  const std::size_t room = std::min(record.size() - offset, width) - 1;
  std::size_t length = std::min(room, text.size());
  // A cut text ends before the character it would split (UTF-8 continuation bytes are 10xxxxxx).
  if (length < text.size())
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  std::memcpy(record.data() + offset, text.data(), length);
  record[offset + length] = 0;
}

int ProductLanguage() {
  platform::RegKey key;
  // Language 1 is used when the key cannot be opened or has no "Language" value.
  std::uint32_t language = 1;
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, kProductKey, platform::RegAccess::Read, key) ==
      platform::kSuccess)
    key.readDword("Language", language);
  return static_cast<int>(language);
}

std::string EventDateText(std::time_t when, int language) {
  std::tm local{};
  // If localtime fails, the zeroed tm is formatted instead.
  if (const std::tm* converted = std::localtime(&when)) local = *converted;
  const char* format = "%d/%m/%Y %H:%M:%S";
  // Languages 1 and 25 put the month first, languages 9, 12, 13, 14, 20, 22 and 24 put the year
  // first, and all others put the day first.
  switch (language) {
    case 1:
    case 25: format = "%m/%d/%Y %H:%M:%S"; break;
    case 9:
    case 12:
    case 13:
    case 14:
    case 20:
    case 22:
    case 24: format = "%Y/%m/%d %H:%M:%S"; break;
    default: break;
  }
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

EventRecord ActivationRecord(bool activated, std::uint32_t source, bool succeeded, std::time_t when, int language) {
  EventRecord e{};
  PutU32(e, ZIRSCAN_EVENT_TYPE, 11);
  // Kind 1 is written for an activation and 2 otherwise; result is 1 on success.
  PutU32(e, ZIRSCAN_EVENT_KIND, activated ? 1 : 2);
  PutU32(e, ZIRSCAN_EVENT_RESULT, succeeded ? 1 : 0);
  PutU32(e, ZIRSCAN_EVENT_SOURCE, source);
  PutText(e, ZIRSCAN_EVENT_DATE, EventDateText(when, language));
  return e;
}

EventRecord UpdateFailureRecord(bool signatureFile, bool automatic, std::uint32_t errorCode, std::time_t when,
                                int language) {
  EventRecord e{};
  PutU32(e, ZIRSCAN_EVENT_TYPE, 10);
  PutU32(e, ZIRSCAN_EVENT_RESULT, 0);
  // Update kind is 1 for a signature file and 2 otherwise; mode is 2 when automatic and 1 when
  // manual.
  PutU32(e, ZIRSCAN_EVENT_UPDATE_KIND, signatureFile ? 1 : 2);
  PutU32(e, ZIRSCAN_EVENT_UPDATE_MODE, automatic ? 2 : 1);
  PutU32(e, ZIRSCAN_EVENT_UPDATE_ERROR, errorCode);
  PutText(e, ZIRSCAN_EVENT_DATE, EventDateText(when, language));
  return e;
}

bool BlockRecord(std::uint32_t blockKind, std::uint32_t source, std::string_view sampleFile, std::time_t when,
                 int language, EventRecord& out) {
  // Detections: the kind of type 12 the threat is reported as, its name and where it was.
  struct Detection {
    std::uint32_t blockKind, kind;
    const char* name;
    const char* object;
  };
  static const Detection kDetections[] = {
      {kBlockVirus, 1, "W32/Netsky.P", "C:\\Documents and Settings\\ana\\Mis documentos\\factura.pdf.exe"},
      {kBlockSpyware, 7, "Spy/Gator", "C:\\Program Files\\Gator\\gator.exe"},
      {kBlockUnknownThreat, 15, "", ""},
      {kBlockPhishing, 11, "Phishing/BancaFalsa", "http://banca-en-linea.example.com/acceso"},
      {kBlockDialer, 9, "Dialer/Premium", "C:\\WINDOWS\\Temp\\conectar.exe"},
      {kBlockJoke, 8, "Joke/Bloop", "C:\\Documents and Settings\\ana\\Escritorio\\bloop.exe"},
      {kBlockVulnerability, 18, "", "C:\\Program Files\\Mail\\mail.exe"},
  };
  constexpr std::uint32_t kBlockedAction = 6, kBlockedNetworkResult = 1, kPortScan = 2, kTcp = 6;

  EventRecord e{};
  PutU32(e, ZIRSCAN_EVENT_SOURCE, source);
  PutText(e, ZIRSCAN_EVENT_DATE, EventDateText(when, language));
  // kBlockAttack gets a type 9 record with fixed network values; other kinds are looked up in
  // kDetections.
  if (blockKind == kBlockAttack) {
    PutU32(e, ZIRSCAN_EVENT_TYPE, 9);
    PutU32(e, ZIRSCAN_EVENT_KIND, kPortScan);
    PutU32(e, ZIRSCAN_EVENT_RESULT, kBlockedNetworkResult);
    PutU32(e, ZIRSCAN_EVENT_IP_PROTOCOL, kTcp);
    PutU32(e, ZIRSCAN_EVENT_LOCAL_PORT, 135);
    PutU32(e, ZIRSCAN_EVENT_REMOTE_PORT, 4444);
    PutU32(e, ZIRSCAN_EVENT_DIRECTION, 1);
    PutText(e, ZIRSCAN_EVENT_LOCAL_IP, "192.168.1.10", ZIRSCAN_EVENT_LOCAL_IP_WIDTH);
    PutText(e, ZIRSCAN_EVENT_REMOTE_IP, "10.0.3.66");
    out = e;
    return true;
  }
  for (const Detection& d : kDetections) {
    if (d.blockKind != blockKind) continue;
    PutU32(e, ZIRSCAN_EVENT_TYPE, 12);
    PutU32(e, ZIRSCAN_EVENT_KIND, d.kind);
    PutU32(e, ZIRSCAN_EVENT_RESULT, kBlockedAction);
    PutText(e, ZIRSCAN_EVENT_ITEM_NAME, d.name);
    // Only kBlockUnknownThreat reports the caller's sampleFile as the object; the other kinds use
    // the table's object.
    PutText(e, ZIRSCAN_EVENT_OBJECT, blockKind == kBlockUnknownThreat ? sampleFile : std::string_view(d.object));
    out = e;
    return true;
  }
  // An unmatched blockKind returns false and leaves out unchanged.
  return false;
}

EventRecord SampleRecord(int index, std::time_t newest, int language) {
  // A negative index is treated as 0, so at() always gets non-negative values.
  index = std::max(index, 0);
  static const std::uint32_t kTypes[] = {9, 10, 11, 12, 13, 15, 16, 12, 9, 12, 13};
  static const std::uint32_t kNetworkKinds[] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  static const std::uint32_t kProtocols[] = {6, 17, 1, 4, 6};
  static const std::uint32_t kIcmpTypes[] = {0, 3, 8, 11, 250};
  static const std::uint32_t kDetectionKinds[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 15, 17, 18, 20, 21, 22};
  static const std::uint32_t kActions[] = {1, 2, 3, 5, 6, 8, 13, 14, 4};
  static const std::uint32_t kUpdateErrors[] = {407, 12029, 504, 44, 11, 12, 40, 59, 500, 12007, 9999};
  static const char* kNames[] = {"W32/Netsky.P",      "Spy/Gator",      "Joke/Bloop",       "Adware/Hotbar",
                                 "Trj/Downloader.AB", "Dialer/Premium", "HackTool/PortScan"};
  static const char* kFiles[] = {
      "C:\\Windows\\Temp\\setup.exe", "C:\\Documents and Settings\\ana\\Mis documentos\\factura.pdf.exe",
      "C:\\Program Files\\Tool\\tool.dll", "D:\\copias\\fotos.zip", "C:\\WINDOWS\\system32\\drivers\\etc\\hosts"};
  static const char* kApplications[] = {"C:\\Program Files\\Mail\\mail.exe", "C:\\Program Files\\Chat\\chat.exe", ""};
  static const char* kOperations[] = {"Modificar el registro", "Escribir en la memoria de otro proceso",
                                      "Instalar un controlador"};
  static const std::uint32_t kConnectionResults[] = {1, 3, 4, 1};
  static const std::uint32_t kRemotePorts[] = {80, 443, 25, 137};
  static const std::uint32_t kActivationSources[] = {3, 6, 4, 1};
  static const std::uint32_t kDetectionSources[] = {3, 8, 1, 3};
  static const char* kScanned[] = {"C:\\", "Mi PC", "C:\\Documents and Settings"};
  static const char* kNetworkViruses[] = {"W32/Sasser.A", "W32/Blaster", "W32/Slammer"};

  EventRecord e{};
  const std::uint32_t type = at(index, kTypes);
  // Every 11 indexes form a round; round changes the values within a type. For example, index 14
  // is kTypes[3] = 12 in round 1.
  const int round = index / static_cast<int>(std::size(kTypes));
  PutU32(e, ZIRSCAN_EVENT_TYPE, type);
  // Each step of index makes the date 97 seconds older, so index 0 is the newest record.
  PutText(e, ZIRSCAN_EVENT_DATE, EventDateText(newest - static_cast<std::time_t>(index) * 97, language));
  switch (type) {
    case 9: {
      // Type 9 appears at positions 0 and 8 of a round; position 8 adds 1, so index 8 takes
      // kNetworkKinds[1] = 2.
      const std::uint32_t kind = at(round * 2 + (index % 11 == 8), kNetworkKinds);
      const std::uint32_t protocol = at(round, kProtocols);
      PutU32(e, ZIRSCAN_EVENT_KIND, kind);
      PutU32(e, ZIRSCAN_EVENT_RESULT, kind == 1 ? at(round, kConnectionResults) : 1);
      PutU32(e, ZIRSCAN_EVENT_SOURCE, 6);
      PutU32(e, ZIRSCAN_EVENT_IP_PROTOCOL, protocol);
      // With protocol 1 the local port comes from kIcmpTypes, with protocol 4 it is 47, and
      // otherwise it is 1024 plus round modulo 4000.
      PutU32(e, ZIRSCAN_EVENT_LOCAL_PORT,
             protocol == 1   ? at(round, kIcmpTypes)
             : protocol == 4 ? 47
                             : 1024 + round % 4000);
      PutU32(e, ZIRSCAN_EVENT_REMOTE_PORT, at(round, kRemotePorts));
      PutU32(e, ZIRSCAN_EVENT_DIRECTION, static_cast<std::uint32_t>(round & 1));
      PutText(e, ZIRSCAN_EVENT_LOCAL_IP, "192.168.1.10", ZIRSCAN_EVENT_LOCAL_IP_WIDTH);
      PutText(e, ZIRSCAN_EVENT_REMOTE_IP, numbered("10.0.3.%d", 1 + round % 250));
      PutText(e, ZIRSCAN_EVENT_MAC, "00-0C-29-4F-8E-35");
      PutText(e, ZIRSCAN_EVENT_OBJECT, kind == 5 ? "+34 906 000 123" : at(round, kApplications));
      break;
    }
    case 10: {
      // Every third round, starting with round 1, is a failure. Round 4 fails with
      // kUpdateErrors[1] = 12029, update kind 1, mode 1 and version "124".
      const bool ok = round % 3 != 1;
      PutU32(e, ZIRSCAN_EVENT_RESULT, ok ? 1 : 0);
      PutU32(e, ZIRSCAN_EVENT_UPDATE_KIND, round % 2 == 0 ? 1 : 2);
      PutU32(e, ZIRSCAN_EVENT_UPDATE_MODE, round % 4 == 0 ? 1 : 2);
      PutU32(e, ZIRSCAN_EVENT_UPDATE_ERROR, ok ? 0 : at(round / 3, kUpdateErrors));
      PutText(e, ZIRSCAN_EVENT_UPDATE_VERSION, round % 2 == 0 ? numbered("%d", 120 + round % 900) : "7.05.01");
      break;
    }
    case 11:
      PutU32(e, ZIRSCAN_EVENT_KIND, 1 + static_cast<std::uint32_t>(round % 2));
      PutU32(e, ZIRSCAN_EVENT_RESULT, round % 7 == 6 ? 0 : 1);
      PutU32(e, ZIRSCAN_EVENT_SOURCE, at(round, kActivationSources));
      break;
    case 12: {
      // For index 14: kind kDetectionKinds[6] = 8, action kActions[4] = 6, source
      // kDetectionSources[1] = 8, name kNames[15 % 7] = "Spy/Gator", object kFiles[1].
      const std::uint32_t kind = at(round * 3 + index % 11, kDetectionKinds);
      PutU32(e, ZIRSCAN_EVENT_KIND, kind);
      PutU32(e, ZIRSCAN_EVENT_RESULT, at(round + index % 11, kActions));
      const bool mail = round % 4 == 3;
      PutU32(e, ZIRSCAN_EVENT_SOURCE, mail ? 4 : at(round, kDetectionSources));
      PutText(e, ZIRSCAN_EVENT_ITEM_NAME, at(round + index, kNames));
      // The object is a message subject for hoaxes (5) and mail items (22), the attacked
      // program for buffer overflows (18), a file otherwise.
      const char* object = kind == 5 || kind == 22 ? "Re: mira esto"
                           : kind == 18            ? kApplications[round % 2]
                                                   : at(round, kFiles);
      PutText(e, ZIRSCAN_EVENT_OBJECT, object);
      if (mail) {
        PutText(e, ZIRSCAN_EVENT_MAIL_SENDER, "promo@example.com");
        PutText(e, ZIRSCAN_EVENT_MAIL_SUBJECT, "Su factura de diciembre");
      }
      break;
    }
    case 13:
      // Index 4 of a round ends a scan and index 10 of the same round starts it (it is older).
      PutU32(e, ZIRSCAN_EVENT_KIND, index % 11 == 4 ? 2 : 1);
      PutU32(e, ZIRSCAN_EVENT_SOURCE, 1);
      PutText(e, ZIRSCAN_EVENT_OBJECT, at(round, kScanned));
      break;
    case 15:
      // Kind 16 is used in even rounds and kind 1 in odd ones.
      PutU32(e, ZIRSCAN_EVENT_KIND, round % 2 == 0 ? 16 : 1);
      PutU32(e, ZIRSCAN_EVENT_SOURCE, 6);
      PutText(e, ZIRSCAN_EVENT_ITEM_NAME, at(round, kNetworkViruses));
      PutText(e, ZIRSCAN_EVENT_REMOTE_IP, numbered("172.16.0.%d", round % 250));
      break;
    default:
      PutU32(e, ZIRSCAN_EVENT_SOURCE, 3);
      // This branch serves type 16, at position 6 of a round. When kApplications gives its empty
      // entry, which happens when round % 3 is 2, a fixed program path is used instead.
      PutText(e, ZIRSCAN_EVENT_OBJECT,
              at(round, kApplications)[0] ? at(round, kApplications) : "C:\\WINDOWS\\regedit.exe");
      PutText(e, ZIRSCAN_EVENT_OPERATION, at(round, kOperations));
      break;
  }
  return e;
}

}  // namespace zirscan
