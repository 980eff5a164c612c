/*
 * Builds the laboratory store and the texts that describe the user's system for the submission
 * object. OpenStore makes sure a private work folder exists and opens both the ZIP store and the
 * temporary manifest. AddEntry, AddEvent and AddFile then add files with their manifest lines.
 * CloseStore appends the manifest itself as the store's last entry, and BuildStore runs that whole
 * sequence over the chosen items. The description texts gather the product version, languages,
 * system name and four data-file dates, and load the exclusion libraries only for the question
 * before releasing them again.
 */
#include "submission/EnvioSOS.h"

#include "interfaces/PREXLIB.h"
#include "interfaces/Verkit.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/privatefolder.h"
#include "platform/system.h"
#include "services/LibraryWrapper.h"
#include "services/MachineProbes.h"
#include "services/ProductEnvironment.h"
#include "services/ProtectionExclusionLibrary.h"
#include "services/RegistryIni.h"
#include "services/SettingsMerge.h"
#include "services/WebExclusionLibrary.h"
#include "settings/ResidentProtection.h"
#include "tools/SignatureFile.h"

#include <QCoreApplication>
#include <QLocale>

#include <minizip/zip.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

const char* const kStoreName = "Almacen.pz";
const char* const kManifestTempName = "qsmanifest.tmp";
const char* const kManifestName = "qsmanifest.txt";
// Indexed by ManifestKind and ManifestAttribute; attribute 0 has an empty name, so a line without
// an attribute names none.
const char* const kElementNames[] = {"manifest", "normal", "brennor", "bufferOverflow"};
const char* const kAttributeNames[] = {"", "detectado", "meta-info", "ver-tecno"};

// Every manifest value and datum goes through this check: a double quote would end the quoted
// value early, and a CR or LF would start a new manifest line. The explicit length 4 keeps the NUL
// in the set, which a plain literal would end before.
bool isSafeValue(const std::string& text) {
  return text.find_first_of(std::string("\"\r\n\0", 4)) == std::string::npos;
}

// The version-data library: texts by id and whether the unknown-threat technology is active.
class VerkitWrapper {
 public:
  // The library counts as loaded only when it loads and its version data loads from folder (a
  // nonzero answer). Otherwise it is unloaded again, so Loaded is false and the destructor saves
  // nothing.
  explicit VerkitWrapper(const std::string& folder) : folder_(folder), lib_("Verkit.dll") {
    lib_.bind("VERKIT_CARGARDATOSVERSION", load_);
    lib_.bind("VERKIT_GRABARDATOSVERSION", save_);
    lib_.bind("VERKIT_ESTAINSTALACIONBRENNORACTIVADA", active_, false);
    lib_.bind("VERKIT_OBTENERCADENAMULTIIDIOMA", text_, false);
    lib_.bind("VERKIT_OBTENERIDIOMAACTUAL", language_, false);
    if (lib_.load(folder.c_str()) != 0 || load_(folder.c_str()) == 0) lib_.unload();
  }
  // Writes the version data back to the same folder, but only when the constructor left the
  // library loaded.
  ~VerkitWrapper() {
    if (lib_.loaded()) save_(folder_.c_str());
  }
  bool Loaded() const { return lib_.loaded(); }
  // active_ is checked for null before the call, as Text checks its two pointers; load_ and save_
  // are called unchecked once loaded.
  bool TechnologyActive() const { return Loaded() && active_ && active_() != 0; }
  // Asks for the text with this id in the library's current language, using a zeroed 256-byte
  // buffer whose last byte is forced to NUL so an unterminated answer still makes a string. A zero
  // answer gives false with out untouched; an empty text gives false with out emptied.
  bool Text(int id, std::string& out) const {
    if (!Loaded() || !text_ || !language_) return false;
    char buffer[256] = {};
    if (text_(id, language_(), buffer, sizeof buffer) == 0) return false;
    buffer[sizeof buffer - 1] = '\0';
    out = buffer;
    return !out.empty();
  }

 private:
  std::string folder_;
  LibraryWrapper lib_;
  VERKIT_CARGARDATOSVERSION_Fn load_ = nullptr;
  VERKIT_GRABARDATOSVERSION_Fn save_ = nullptr;
  VERKIT_ESTAINSTALACIONBRENNORACTIVADA_Fn active_ = nullptr;
  VERKIT_OBTENERCADENAMULTIIDIOMA_Fn text_ = nullptr;
  VERKIT_OBTENERIDIOMAACTUAL_Fn language_ = nullptr;
};

// The part of a path after its last separator of either kind.
std::string entryName(const std::string& name) {
  // Both separators are searched: "C:\in\a.exe" and "x/a.exe" give "a.exe", while "dir/" gives an
  // empty name, which AddFile refuses.
  const std::size_t cut = name.find_last_of("/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// Picks the product's language number by position in the table; 26 or more falls back to the
// English name.
const char* spanishLanguageName(std::uint32_t language) {
  static const char* const names[] = {
      "Castellano", "Ingles",  "Portugues", "Frances",  "Aleman",    "Italiano", "Finlandés",
      "Eslovaco",   "Ruso",    "Sueco",     "Ingles",   "Brasileño", "Chino",    "Japones",
      "Euskera",    "Griego",  "Polaco",    "Esloveno", "Holandes",  "Bulgaro",  "Chino Tradicional",
      "Checo",      "Húngaro", "Danés",     "Coreano",  "Turco"};
  return language < std::size(names) ? names[language] : "Ingles";
}

// Uses the same positions as the Spanish table, so language 3 gives "French" here and "Frances"
// there.
const char* englishLanguageName(std::uint32_t language) {
  static const char* const names[] = {"Spanish",
                                      "English",
                                      "Portuguese",
                                      "French",
                                      "German",
                                      "Italian",
                                      "Finnish",
                                      "Slovak",
                                      "Russian",
                                      "Swedish",
                                      "English",
                                      "Brazilian",
                                      "Chinese, Simpified",
                                      "Japanese",
                                      "Basque",
                                      "Greek",
                                      "Polish",
                                      "Slovenian",
                                      "Dutch",
                                      "Bulgarian",
                                      "Chinese, Traditional",
                                      "Czech",
                                      "Hungarian",
                                      "Danish",
                                      "Korean",
                                      "Turkish"};
  return language < std::size(names) ? names[language] : "English";
}

// Each name keeps a trailing space; an OS class not listed gives an empty name.
const char* systemName() {
  switch (GetOsClass()) {
    case kOsWin95: return "Microsoft Windows 95 ";
    case kOsWin98: return "Microsoft Windows 98 ";
    case kOsWinMe: return "Windows Millenium ";
    case kOsNt4: return "Microsoft Windows NT ";
    case kOsWin2000: return "Microsoft Windows 2000 ";
    case kOsWinXp: return "Microsoft Windows XP ";
    default: return "";
  }
}

// The protection technology's version from the resident protection, empty on any failure.
std::string technologyVersion(const std::string& productFolder) {
  // Bind must succeed before Open. Once it has, Unbind runs on every path, and Close runs only
  // after a successful Open.
  if (ResidentProtection::Bind(productFolder.c_str()) != 0) return {};
  std::string text;
  std::uint32_t handle = 0;
  if (ResidentProtection::Open(&handle) == 0) {
    // Before GetStatus fills the record, its first two bytes carry the record's own size, low byte
    // first. The version is then read from bytes 32 to 35 as a little-endian 32-bit number and
    // printed in decimal: bytes 0x10 0x27 0 0 give "10000".
    std::vector<std::uint8_t> record(ORVRES_STATUS_SIZE, 0);
    record[0] = ORVRES_STATUS_SIZE & 0xff;
    record[1] = (ORVRES_STATUS_SIZE >> 8) & 0xff;
    if (ResidentProtection::GetStatus(handle, record.data()) == 0)
      text = std::to_string(record[32] | record[33] << 8 | record[34] << 16 | std::uint32_t(record[35]) << 24);
    ResidentProtection::Close(handle);
  }
  ResidentProtection::Unbind();
  return text;
}

// A file date as "Hora/Fecha" (Spanish) or "Time/Date" (English) lines; only the final line
// feed when there is no date.
std::string fileDateText(const std::optional<SystemTime>& date, bool english) {
  // A missing date still yields the line feed, so the label before it ends its line.
  if (!date) return "\n";
  char text[128];
  // The English form indents with tabs and orders year-month-day; the Spanish form orders
  // day-month-year. Both end with a blank line, and 128 bytes hold either.
  if (english)
    std::snprintf(text, sizeof text, "\tTime : %02i:%02i:%02i \n\tDate : %04i-%02i-%02i \n\n", date->hour, date->minute,
                  date->second, date->year, date->month, date->day);
  else
    std::snprintf(text, sizeof text, "Hora : %02i:%02i:%02i \nFecha : %02i-%02i-%04i \n\n", date->hour, date->minute,
                  date->second, date->day, date->month, date->year);
  return text;
}

SystemTime utcSystemTime(std::time_t when) {
  // Converts in UTC whatever the local zone. tm_year counts from 1900 and tm_mon from 0, so tm_mon
  // 0 becomes month 1. The third field takes the weekday and the last (milliseconds) is 0.
  std::tm utc{};
  gmtime_r(&when, &utc);
  return {static_cast<std::uint16_t>(utc.tm_year + 1900), static_cast<std::uint16_t>(utc.tm_mon + 1),
          static_cast<std::uint16_t>(utc.tm_wday),        static_cast<std::uint16_t>(utc.tm_mday),
          static_cast<std::uint16_t>(utc.tm_hour),        static_cast<std::uint16_t>(utc.tm_min),
          static_cast<std::uint16_t>(utc.tm_sec),         0};
}

// The signature file's date (seconds since 1970, shown in UTC).
std::optional<SystemTime> signatureDate(const std::string& productFolder) {
  int seconds = 0;
  OpenedSignatureFile file(productFolder);
  if (!file.FileTime(seconds)) return std::nullopt;
  // The stored seconds go through unsigned before time_t, so a value with the top bit set reads as
  // a large positive time rather than one before 1970.
  return utcSystemTime(static_cast<std::time_t>(static_cast<unsigned>(seconds)));
}

// A date and time record of a product library, when its call answered 0 with a date.
std::optional<SystemTime> libraryDate(int result, const std::uint8_t* record) {
  // A record that ReadSystemTime reads as zero counts as no date, even when the call answered 0.
  if (result != 0) return std::nullopt;
  const SystemTime date = ReadSystemTime(record);
  if (date.IsZero()) return std::nullopt;
  return date;
}

// The date of the web-exclusion library's data file, as the library in the product folder
// reports it. A library loaded here is released again.
std::optional<SystemTime> webExclusionsDate(const std::string& productFolder) {
  // Remembers whether the library was already loaded, so only a load made here is undone; an empty
  // folder or a failed load returns no date without unloading.
  const bool wasLoaded = WebExclusionLibrary::Loaded();
  if (productFolder.empty() || WebExclusionLibrary::Load(productFolder) != 0) return std::nullopt;
  std::uint8_t record[ORVAN_SYSTEMTIME_SIZE] = {};
  char text[261] = {};
  const int result = WebExclusionLibrary::GetDataDate(record, text, sizeof text);
  if (!wasLoaded) WebExclusionLibrary::Unload();
  return libraryDate(result, record);
}

// The date of product folder + "Prevent.sig", as the protection-exclusion library reports it.
std::optional<SystemTime> protectionExclusionsDate(const std::string& productFolder) {
  const bool wasLoaded = ProtectionExclusionLibrary::Loaded();
  if (productFolder.empty() || ProtectionExclusionLibrary::Load(productFolder) != 0) return std::nullopt;
  std::uint8_t record[ORVAN_SYSTEMTIME_SIZE] = {};
  // productFolder ends with a separator (see SubmissionSetup), so plain concatenation gives the
  // data file's full path.
  const std::string path = productFolder + PREXLIB_DATA_FILE;
  const int result = ProtectionExclusionLibrary::ReadFileDate(path.c_str(), record);
  if (!wasLoaded) ProtectionExclusionLibrary::Unload();
  return libraryDate(result, record);
}

// The file dates the system texts report, in their order.
struct ProductDates {
  // Members are initialised in declaration order, so the signature file, the two exclusion
  // libraries and the policies are queried in that order, once for each text built.
  explicit ProductDates(const std::string& folder)
      : signatures(signatureDate(folder)),
        webExclusions(webExclusionsDate(folder)),
        protectionExclusions(protectionExclusionsDate(folder)),
        policies(PoliciesFileDate(folder)) {}
  std::optional<SystemTime> signatures, webExclusions, protectionExclusions, policies;
};

// The system language as a Windows language identifier's primary and sub-language.
struct SystemLanguage {
  // With no match, primary stays 0, which systemLanguageName reports as "Unknown".
  unsigned primary = 0;
  unsigned sub = 1;
};

// The user's default language, from the desktop's locale.
SystemLanguage userDefaultLanguage() {
  // Maps Qt languages to Windows primary language numbers; each Qt language appears once, so at
  // most one entry matches.
  static const std::pair<QLocale::Language, unsigned> table[] = {
      {QLocale::Bulgarian, 2},  {QLocale::Chinese, 4}, {QLocale::Czech, 5},      {QLocale::Danish, 6},
      {QLocale::German, 7},     {QLocale::Greek, 8},   {QLocale::English, 9},    {QLocale::Spanish, 10},
      {QLocale::Finnish, 11},   {QLocale::French, 12}, {QLocale::Hungarian, 14}, {QLocale::Italian, 16},
      {QLocale::Japanese, 17},  {QLocale::Dutch, 19},  {QLocale::Polish, 21},    {QLocale::Portuguese, 22},
      {QLocale::Russian, 25},   {QLocale::Slovak, 27}, {QLocale::Swedish, 29},   {QLocale::Turkish, 31},
      {QLocale::Slovenian, 36}, {QLocale::Basque, 45}};
  const QLocale locale = QLocale::system();
  SystemLanguage result;
  for (const auto& [language, primary] : table)
    if (locale.language() == language) result.primary = primary;
  // Only Chinese sets the sub-language from the script: Traditional gives 1 and any other script
  // gives 2, which systemLanguageName shows as "Chinese, Traditional" or "Chinese, Simpified".
  if (result.primary == 4) result.sub = locale.script() == QLocale::TraditionalChineseScript ? 1 : 2;
  return result;
}

// The language of the system's user library's version information, else the user's default.
SystemLanguage systemLanguage() {
  // Reads the language of user32.dll when IsNtPlatform answers true and of user.exe otherwise,
  // falling back to the desktop locale. The low 10 bits are the primary language and the rest the
  // sub-language: 0x0C0A gives primary 10 (Spanish) and sub 3.
  const std::optional<std::uint16_t> id = platform::fileLanguage(IsNtPlatform() ? "user32.dll" : "user.exe");
  if (!id) return userDefaultLanguage();
  return {static_cast<unsigned>(*id & 0x3FF), static_cast<unsigned>(*id >> 10)};
}

// Only primary 4 looks at the sub-language; sub 0, or 6 and above, gives "Unknown".
const char* systemLanguageName(const SystemLanguage& id) {
  switch (id.primary) {
    case 2: return "Bulgarian";
    case 4: {
      static const char* const chinese[] = {"Unknown",           "Chinese, Traditional", "Chinese, Simpified",
                                            "Chinese, Hongkong", "Chinese, Singapore",   "Chinese, Macau"};
      return id.sub < std::size(chinese) ? chinese[id.sub] : "Unknown";
    }
    case 5: return "Czech";
    case 6: return "Danish";
    case 7: return "German";
    case 8: return "Greek";
    case 9: return "English";
    case 10: return "Spanish";
    case 11: return "Finnish";
    case 12: return "French";
    case 14: return "Hungarian";
    case 16: return "Italian";
    case 17: return "Japanese";
    case 19: return "Dutch";
    case 21: return "Polish";
    case 22: return "Portuguese";
    case 25: return "Russian";
    case 27: return "Slovak";
    case 29: return "Swedish";
    case 31: return "Turkish";
    case 36: return "Slovenian";
    case 45: return "Basque";
    default: return "Unknown";
  }
}

}  // namespace

// The first three groups are read little-endian and the last eight bytes in order. Bytes 01 02 ...
// 10 give {04030201-0605-0807-090a-0b0c0d0e0f10}, 38 characters that fit the 40-byte buffer.
std::string IdentifierText(const std::array<std::uint8_t, 16>& id) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
                static_cast<unsigned>(id[0] | id[1] << 8 | id[2] << 16 | std::uint32_t(id[3]) << 24),
                static_cast<unsigned>(id[4] | id[5] << 8), static_cast<unsigned>(id[6] | id[7] << 8), id[8], id[9],
                id[10], id[11], id[12], id[13], id[14], id[15]);
  return text;
}

// An unsafe value or datum refuses the whole line and returns empty, which callers treat as
// failure. A kind outside 0 to 3 leaves the element name empty, and an attribute outside 1 to 3
// drops both attribute and data. ManifestLine(1, "a.exe") gives normal "a.exe" followed by a space
// and CR LF.
std::string ManifestLine(int kind, const std::string& value, int attribute, const std::string* data) {
  if (!isSafeValue(value) || (data && !isSafeValue(*data))) return {};
  std::string line = kind >= 0 && kind < 4 ? kElementNames[kind] : "";
  line += " \"" + value + "\" ";
  if (attribute > 0 && attribute < 4) {
    line += kAttributeNames[attribute];
    if (data) line += " \"" + *data + "\"";
  }
  return line + "\r\n";
}

TEnvioSOS::TEnvioSOS(const SubmissionSetup& setup) : setup_(setup) {
  // A send gives up after 30 seconds; the event pump keeps the Qt windows responsive while the
  // client waits.
  client_.SetTimeout(std::chrono::milliseconds(30000));
  client_.SetEventPump([] { QCoreApplication::processEvents(); });
  // Encoding fills the first half of a 0 to 200 range and every other phase the second, so 40
  // percent of sending shows as 140.
  client_.SetProgressEvent([this](SmtpClient::Progress phase, int percent) {
    setProgress(phase == SmtpClient::Progress::Encoding ? percent : 100 + percent);
  });
  // Until a work folder is prepared, both paths point straight into the shared temporary folder;
  // OpenStore prepares a private one before writing anything.
  smtpServer_ = LabRelay();
  const fs::path temp = platform::tempFolder();
  storePath_ = (temp / kStoreName).string();
  manifestPath_ = (temp / kManifestTempName).string();

  const VerkitWrapper verkit(setup_.productFolder);
  // Texts 1027 and 1026 of the version data override the default recipients; the suggestions
  // default depends on whether the product identifier is 5.
  if (!verkit.Text(1027, labAddress_)) labAddress_ = kDefaultLabAddress;
  if (!verkit.Text(1026, suggestionsAddress_))
    suggestionsAddress_ = setup_.productId == 5 ? kDefaultEditionSuggestionsAddress : kDefaultSuggestionsAddress;
  // A fixed recipient from the product folder replaces the lab address and becomes the recipient,
  // and recipientFixed_ records that.
  const std::string fixed = FixedRecipient(setup_.productFolder);
  if (!fixed.empty()) {
    recipientFixed_ = true;
    labAddress_ = recipient_ = fixed;
  }
}

TEnvioSOS::~TEnvioSOS() {
  // The store is closed first, so both files are released before they are deleted. Only a folder
  // this object prepared is emptied and removed.
  CloseStore();
  if (folderPrepared_) {
    DeleteStoreFiles();
    std::error_code ec;
    // A path of three characters or fewer, such as a drive root, is never removed. fs::remove
    // deletes only an empty folder, so a folder still holding other files stays.
    if (workFolder_.size() > 3) fs::remove(workFolder_, ec);
  }
  body_.clear();
  Quit();
}

std::string TEnvioSOS::PrepareWorkFolder() {
  if (workFolder_.empty()) {
    // The folder is made once, with prefix "Qs", under the temporary folder; on failure the paths
    // keep their old values and the caller gets empty. Later calls reuse the folder, including one
    // set by UseFolder, which then counts as prepared and is removed with the object.
    workFolder_ = platform::makePrivateFolder(platform::tempFolder(), "Qs").string();
    if (workFolder_.empty()) return {};
    storePath_ = (fs::path(workFolder_) / kStoreName).string();
    manifestPath_ = (fs::path(workFolder_) / kManifestTempName).string();
  }
  DeleteStoreFiles();
  folderPrepared_ = true;
  return workFolder_;
}

void TEnvioSOS::UseFolder(const std::string& folder) {
  workFolder_ = folder;  // not prepared here: the folder stays when this object goes
  storePath_ = (fs::path(folder) / kStoreName).string();
  manifestPath_ = (fs::path(folder) / kManifestTempName).string();
}

// Errors, including files that are not there, are ignored.
void TEnvioSOS::DeleteStoreFiles() {
  std::error_code ec;
  fs::remove(storePath_, ec);
  fs::remove(manifestPath_, ec);
}

bool TEnvioSOS::OpenStore() {
  CloseStore();
  // Only a folder made for this object is written into: never the shared temporary folder.
  if (workFolder_.empty() && PrepareWorkFolder().empty()) return false;
  DeleteStoreFiles();
  // The manifest's name is reserved first, so a user file of that name is stored numbered.
  entryNames_ = {kManifestName};
  zip_ = zipOpen64(storePath_.c_str(), APPEND_STATUS_CREATE);
  // The x flag creates exclusively and fails when the file exists, so the manifest only opens as a
  // fresh file right after the delete above.
  manifest_ = std::fopen(manifestPath_.c_str(), "wbx");
  // Both must open; on partial success CloseStore releases whichever one did.
  if (zip_ && manifest_) return true;
  CloseStore();
  return false;
}

// Tries the name, then "2_name", "3_name" and so on until one is not in the open store; the caller
// records the result.
std::string TEnvioSOS::uniqueEntryName(const std::string& name) {
  std::string unique = name;
  for (int n = 2; entryNames_.count(unique); ++n) unique = std::to_string(n) + "_" + name;
  return unique;
}

bool TEnvioSOS::AddFile(const std::string& path, const std::string* storedName) {
  if (!zip_) return false;
  // storedName, when given, names the entry while path still supplies the bytes.
  const std::string base = entryName(storedName ? *storedName : path);
  if (base.empty() || base == "." || base == ".." || base.find('\0') != std::string::npos) return false;
  // The source is opened before a name is reserved, so a missing file takes no name.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The manifest's name is kept for the manifest; a user's file of that name gets a number.
  const std::string name = path == manifestPath_ ? base : uniqueEntryName(base);
  entryNames_.insert(name);
  zip_fileinfo info{};
  if (zipOpenNewFileInZip64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION, 1) != ZIP_OK)
    return false;
  // Copies in 64 KiB reads. The last short read still has bytes in gcount even though eof is set,
  // so they are written before the loop ends.
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  while (ok && in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<unsigned>(in.gcount());
    if (got > 0) ok = zipWriteInFileInZip(zip_, buffer.data(), got) == ZIP_OK;
  }
  // Success needs the read to have reached end of file; a stream that stopped for any other reason
  // fails the entry, but the entry is still closed so later entries can follow.
  ok = ok && in.eof();
  return zipCloseFileInZip(zip_) == ZIP_OK && ok;
}

bool TEnvioSOS::writeManifest(const std::string& line) {
  // An empty line is ManifestLine's refusal, so it is never written and counts as failure, as does
  // a short write.
  return manifest_ && !line.empty() && std::fwrite(line.data(), 1, line.size(), manifest_) == line.size();
}

bool TEnvioSOS::AddEntry(int kind, const std::string& path, const std::string* storedName, const std::string* version) {
  const std::string& value = storedName ? *storedName : path;
  // The manifest line is checked first, so no file goes into the store without its line.
  const std::string line = version ? ManifestLine(kind, value, kVerTecno, version) : ManifestLine(kind, value);
  if (line.empty() || !AddFile(path, storedName)) return false;
  return writeManifest(line);
}

bool TEnvioSOS::AddEvent(int kind, const std::array<std::uint8_t, 16>& identifier, const std::string& path,
                         const std::string* storedName, bool withVersion, std::uint32_t number,
                         const std::string& metaInfoPath) {
  const std::string id = IdentifierText(identifier);
  const std::string& value = storedName ? *storedName : path;
  const std::string versionText = std::to_string(number);
  std::string lines = ManifestLine(kind, id, kDetectado, &value);
  const std::string meta = ManifestLine(kind, id, kMetaInfo, &metaInfoPath);
  if (lines.empty() || meta.empty()) return false;
  lines += meta;
  // The version text holds only digits, so this line cannot be refused.
  if (withVersion) lines += ManifestLine(kind, id, kVerTecno, &versionText);
  // Both files are tried even when the first fails. The lines are written when either file was
  // stored, and success needs both.
  const bool program = AddFile(path, storedName);
  const bool description = AddFile(metaInfoPath);
  if (program || description) writeManifest(lines);
  return program && description;
}

void TEnvioSOS::CloseStore() {
  if (manifest_) {
    // The manifest names itself on its last line and is closed so its bytes are on disk. It is
    // then stored under its reserved name before zipClose, so it is the store's last entry. A
    // second call finds both handles null and does nothing.
    writeManifest(ManifestLine(kManifestSelf, kManifestName));
    std::fclose(manifest_);
    manifest_ = nullptr;
    const std::string name = kManifestName;
    if (zip_) AddFile(manifestPath_, &name);
  }
  if (zip_) {
    zipClose(zip_, nullptr);
    zip_ = nullptr;
  }
}

std::uint64_t TEnvioSOS::BuildStore(const std::vector<SRenombrado>& items) {
  try {
    if (!OpenStore()) return 0;
    for (const SRenombrado& item : items) {
      // Kind 2 stores a brennor event with its number as ver-tecno, kind 8 a bufferOverflow event
      // under its stored name without a version, and kinds 1 and 4 a normal entry. Other kinds are
      // skipped, and a failed item does not stop the rest.
      if (item.kind == 2)
        AddEvent(kManifestBrennor, item.identifier, item.path, nullptr, true, item.number, item.metaInfoPath);
      else if (item.kind == 8)
        AddEvent(kManifestBufferOverflow, item.identifier, item.path, &item.storedName, false, 0, item.metaInfoPath);
      else if (item.kind == 1 || item.kind == 4)
        AddEntry(kManifestNormal, item.path);
    }
    CloseStore();
  } catch (...) {
    CloseStore();
    return 0;
  }
  std::error_code ec;
  // The size is read from the closed file; an error reading it also gives 0.
  const auto size = fs::file_size(storePath_, ec);
  return ec ? 0 : size;
}

std::string TEnvioSOS::VersionText() const {
  char version[kMaxPath] = {};
  // The registry version gets " Vigilor" appended when the version data reports the technology
  // active. This loads the version library again and saves its data when the wrapper goes.
  RegReadString(kProductRegKey, "Version", version, sizeof version);
  std::string text = version;
  const VerkitWrapper verkit(setup_.productFolder);
  if (verkit.TechnologyActive()) text += " Vigilor";
  return text;
}

std::vector<std::string> TEnvioSOS::SystemInformation() const {
  const std::string& product = setup_.productName;
  const ProductDates dates(setup_.productFolder);
  // Label and value strings alternate, and dates use the Spanish day-month-year form.
  return {product + ":",
          std::string(68, '-') + "\n",
          "User name (Usuario): " + userName_,
          "Idioma de " + product + ": " + spanishLanguageName(setup_.language) + "\n\n",
          "Versión Tecnología Vigilor:",
          technologyVersion(setup_.productFolder) + "\n\n",
          "Sistema Operativo:",
          std::string(systemName()) + "\n\n",
          "Fecha y hora del fichero de firmas:",
          fileDateText(dates.signatures, false),
          "Fecha y hora del fichero WebExcl.dat:",
          fileDateText(dates.webExclusions, false),
          "Fecha y hora del fichero Prevent.sig:",
          fileDateText(dates.protectionExclusions, false),
          "Fecha y hora del fichero Polices.sig:",
          fileDateText(dates.policies, false)};
}

// Builds one text with bilingual labels and English-form dates, ending with the enquiry label so
// the user's question follows it. technologyVersion binds and unbinds the resident protection
// again for each text built.
std::string TEnvioSOS::SupportInformation() const {
  char initial[kMaxPath] = {};
  RegReadString(kProductRegKey, "InitialVersion", initial, sizeof initial);
  char servicePack[kMaxPath] = {};
  GetServicePackText(servicePack, sizeof servicePack);
  const SystemLanguage language = systemLanguage();
  const ProductDates dates(setup_.productFolder);
  char languageNumbers[40];
  std::snprintf(languageNumbers, sizeof languageNumbers, " (0x%u, 0x%u)", language.primary, language.sub);
  return "User name (Usuario): " + userName_ + "\n" + "\n" + "Current version (Versión actual): " + VersionText() +
         "\n" + "Initial version (Versión inicial): " + initial + "\n" + setup_.productName +
         " Language (Idioma): " + englishLanguageName(setup_.language) + "\n" +
         "Vigilor Tecnologies' version (Versión Tecnología Vigilor):" + technologyVersion(setup_.productFolder) + "\n" +
         "Virus signature file date and time (fecha y hora del archivo de identificadores de virus):" + "\n" +
         fileDateText(dates.signatures, true) +
         "WebExcl.dat file date and time (Fecha y hora del fichero WebExcl.dat):" + "\n" +
         fileDateText(dates.webExclusions, true) +
         "Prevent.sig file date and time (Fecha y hora del fichero Prevent.sig):" + "\n" +
         fileDateText(dates.protectionExclusions, true) +
         "KvShield.sig file date and time (Fecha y hora del fichero KvShield.sig):" + "\n" +
         fileDateText(dates.policies, true) + "Operative system (Sistema operativo): " + systemName() + "\n" +
         "Service Pack: " + servicePack + "\n" +
         "Operative system language (Idioma del sistema operativo): " + systemLanguageName(language) + languageNumbers +
         "\n" + "\n" + "Enquiry (Consulta):";
}
