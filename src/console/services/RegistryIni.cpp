/*
 * Wraps platform registry keys and INI access in boolean helpers over caller buffers. Registry
 * helpers open the key on each call and treat a null value name as an empty one, and the overloads
 * without a root use the local-machine root. INI reads pass a marker as the default text to tell a
 * missing key from a stored empty value, and IniReadNumber builds on IniReadString.
 */
#include "services/RegistryIni.h"

#include "platform/ini.h"
#include "services/BufferText.h"

#include <QByteArray>

namespace {

using platform::RegAccess;
using platform::RegKey;

// A null key fails without calling RegKey::open.
bool openKey(RegRoot root, const char* key, RegAccess access, RegKey& out) {
  return key && RegKey::open(root, key, access, out) == platform::kSuccess;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return QByteArray(a.data(), static_cast<qsizetype>(a.size()))
             .compare(QByteArray(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool RegReadDword(RegRoot root, const char* key, const char* valueName, std::uint32_t* out) {
  RegKey k;
  // On any failure *out keeps its previous value.
  if (!out || !openKey(root, key, RegAccess::Read, k)) return false;
  std::uint32_t value = 0;
  if (k.readDword(valueName ? valueName : "", value) != platform::kSuccess) return false;
  *out = value;
  return true;
}

bool RegReadDword(const char* key, const char* valueName, std::uint32_t* out) {
  return RegReadDword(RegRoot::LocalMachine, key, valueName, out);
}

bool RegWriteDword(RegRoot root, const char* key, const char* valueName, std::uint32_t value) {
  RegKey k;
  return openKey(root, key, RegAccess::Write, k) &&
         k.writeDword(valueName ? valueName : "", value) == platform::kSuccess;
}

bool RegWriteDword(const char* key, const char* valueName, std::uint32_t value) {
  return RegWriteDword(RegRoot::LocalMachine, key, valueName, value);
}

bool RegReadString(RegRoot root, const char* key, const char* valueName, char* out, std::size_t size) {
  // The buffer is emptied first, so every failure leaves an empty string; CopyPathToBuffer decides
  // whether the text fits.
  EmptyBuffer(out, size);
  RegKey k;
  std::string text;
  if (!out || !openKey(root, key, RegAccess::Read, k) ||
      k.readString(valueName ? valueName : "", text) != platform::kSuccess)
    return false;
  return CopyPathToBuffer(out, size, text);
}

bool RegReadString(const char* key, const char* valueName, char* out, std::size_t size) {
  return RegReadString(RegRoot::LocalMachine, key, valueName, out, size);
}

bool RegWriteString(RegRoot root, const char* key, const char* valueName, const char* text) {
  RegKey k;
  return text && openKey(root, key, RegAccess::Write, k) &&
         k.writeString(valueName ? valueName : "", text) == platform::kSuccess;
}

// Unlike the write helpers, this creates the key rather than only opening it.
bool RegCreateKeyPath(RegRoot root, const char* key) {
  RegKey k;
  return key && RegKey::create(root, key, k) == platform::kSuccess;
}

bool IniReadString(const char* file, const char* section, const char* key, char* out, std::size_t size) {
  if (!out || size == 0) return false;
  EmptyBuffer(out, size);
  if (!file || !section || !key) return false;
  const std::size_t markerLength = std::char_traits<char>::length(kIniMissingMarker);
  // A buffer no larger than the marker cannot hold it whole, so the read uses an empty default and
  // an empty result counts as missing; a stored empty value then fails as well.
  if (size <= markerLength) {
    const std::string value = platform::iniReadString(file, section, key, "");
    CutTextToBuffer(out, size, value);
    return out[0] != '\0';
  }
  const std::string value = platform::iniReadString(file, section, key, kIniMissingMarker);
  CutTextToBuffer(out, size, value);
  // The comparison ignores case, so a stored value equal to the marker in any case also reads as
  // missing.
  if (equalsIgnoringCase(out, kIniMissingMarker)) {
    out[0] = '\0';
    return false;
  }
  return true;
}

bool IniReadNumber(const char* file, const char* section, const char* key, std::uint32_t* out) {
  if (!out) return false;
  *out = 0;
  char text[260];
  // A key that is present with an empty value passes here, and the loop then leaves value at 0; a
  // missing key fails with *out already 0.
  if (!IniReadString(file, section, key, text, sizeof text)) return false;
  std::uint32_t value = 0;
  for (const char* p = text; *p; ++p) {
    // Any non-digit, a sign or space included, fails: "042" gives 42, while "4 2" fails with *out
    // still 0.
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + static_cast<std::uint32_t>(*p - '0');
  }
  *out = value;
  return true;
}

bool IniWriteNumber(const char* file, const char* section, const char* key, std::uint32_t value) {
  if (!file || !section || !key) return false;
  return platform::iniWriteString(file, section, key, std::to_string(value));
}

bool IniWriteString(const char* file, const char* section, const char* key, const char* text) {
  // Unlike IniWriteNumber, this also refuses an empty file name.
  if (!file || !*file || !section || !key || !text) return false;
  return platform::iniWriteString(file, section, key, std::string_view(text));
}
