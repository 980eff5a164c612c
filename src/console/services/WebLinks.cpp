/*
 * Builds the maker's service-page addresses and opens web pages, mail addresses and installed
 * pages. BuildServiceUrl joins a base address, the canonical key, the language code, an optional
 * custom tag and extra parameters, all within kMaxUrl characters. ServicePageAddress takes these
 * from a product information record, and the Open* functions pass the result to OpenWebLink. Texts
 * with "@" go to the task launcher or become a mailto address. Other texts reach the desktop's
 * opener only when isWebAddress accepts them, and those containing "WindowsUpdate" go to the
 * browser instead.
 */
#include "services/WebLinks.h"

#include "platform/process.h"
#include "services/BufferText.h"
#include "services/ProductEnvironment.h"
#include "services/ProductInfo.h"
#include "services/RegistryIni.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <filesystem>

namespace {

constexpr const char* kBrowserKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";

bool sameIgnoringCase(const char* a, const char* b) { return QByteArray(a).compare(b, Qt::CaseInsensitive) == 0; }

// Appends text, cut to what is left of kMaxUrl.
void appendWithin(std::string& url, const std::string& text) {
  if (url.size() >= kMaxUrl) return;
  // Example: with url at 2080 characters, only 3 characters of text are added. A full url ignores
  // any further text.
  url += text.substr(0, kMaxUrl - url.size());
}

// Only web addresses reach the desktop's opener: a file, a program, another scheme or an
// option could open or run whatever the address's writer chose.
bool isWebAddress(const std::string& text) {
  const QUrl url(QString::fromStdString(text), QUrl::TolerantMode);
  // A valid address still fails without a host or with any scheme other than http or https.
  return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

bool genericOpen(const std::string& text) {
  if (!isWebAddress(text)) return false;
  // The browser path also falls back to the desktop's opener when no browser is registered or it
  // fails to start.
  if (text.find("WindowsUpdate") != std::string::npos) return OpenWithBrowser(text);
  return ShellOpen(text);
}

bool openBuilt(const char* key, const ProductInfoRecord* record, const char* extra) {
  const std::string url = ServicePageAddress(key, record, extra);
  return !url.empty() && OpenWebLink(url);
}

}  // namespace

const char* const ServiceKeyTable[kServiceKeyCount] = {"DocDownload",
                                                       "Downloads",
                                                       "Home",
                                                       "MalwareEncyclopedia",
                                                       "MalwareInfo",
                                                       "MalwareMap",
                                                       "MalwareMeter",
                                                       "Products",
                                                       "SoftwareDownload",
                                                       "Sos",
                                                       "SpecificMalwareInfo",
                                                       "SpecificKREInfo",
                                                       "Support",
                                                       "SystemVulnerabilityInfo",
                                                       "NewFeatures",
                                                       "UninstallationSurvey",
                                                       "UpdateConfigurationHelp",
                                                       "UpdtDownload",
                                                       "UtilDownload",
                                                       "Winsock2Help",
                                                       "PersonalDownload",
                                                       "SuspiciousScanActivationHelp",
                                                       "SuspiciousDetectionHelp",
                                                       "NetVirusDetectionHelp",
                                                       "SpywareDetectionHelp",
                                                       "AdwareDetectionHelp",
                                                       "DangerousAtachtDetectionHelp",
                                                       "AntiDialerDetectionHelp",
                                                       "InadequateInternetConnectionHelp",
                                                       "ScriptDetectionHelp",
                                                       "KREDetectionHelp",
                                                       "FirewallDetectionHelp",
                                                       "BufferOverflowDetectionHelp",
                                                       "WindowsUpdate",
                                                       "HoaxesInfo",
                                                       "OrvanRescueTool"};

bool ShellOpen(const std::string& target) { return !target.empty() && platform::shellOpen(target); }

bool OpenWithBrowser(const std::string& address) {
  char browser[262];
  // The three-argument read takes the key's default value. The browser must be an existing file,
  // and it gets the address as its one argument, started in "/".
  if (RegReadString(kBrowserKey, "", browser, sizeof browser) && browser[0]) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(browser, ec) && platform::startProcess(browser, {address}, "/")) return true;
  }
  return ShellOpen(address);
}

bool OpenWebLink(const std::string& text) {
  // The "@" test comes before any scheme check, so every text containing "@" goes to the launcher.
  if (text.find('@') != std::string::npos)
    return RunProductProgram("AvJobs.exe", std::vector<std::string>{"/LaunchURL:" + text});
  return genericOpen(text);
}

bool OpenInstalledPage(const std::filesystem::path& file, const std::string& fragment) {
  if (!file.is_absolute()) return false;
  if (fragment.empty()) return ShellOpen(file.string());
  return ShellOpen("file://" + file.string() + fragment);
}

bool OpenMailOrWebLink(const std::string& text) {
  if (text.find('@') != std::string::npos) return ShellOpen("mailto:" + text);
  return genericOpen(text);
}

bool BuildServiceUrl(char* out, std::size_t size, const char* base, const char* key, unsigned language,
                     const char* customTag, const char* extraParameters) {
  // Without a usable buffer nothing is written. Every later false return leaves out empty.
  if (!out || size == 0) return false;
  EmptyBuffer(out, size);
  if (!base || !*base || !key || !*key || language >= kLanguageCount) return false;
  const char* pageKey = key;
  // A key that matches a table entry, ignoring case, takes the table's spelling: "support" becomes
  // "Support". Unknown keys pass through as given.
  for (const char* candidate : ServiceKeyTable)
    if (sameIgnoringCase(candidate, key)) pageKey = candidate;
  const std::string baseText = base;
  std::string url;
  appendWithin(url, baseText + (baseText.find('?') != std::string::npos ? "&app=" : "?app=") + pageKey +
                        "&lang=" + LanguageCodeTable[language]);
  if (customTag && *customTag) {
    appendWithin(url, "&custom=");
    appendWithin(url, customTag);
  }
  if (extraParameters && *extraParameters) {
    // Extra parameters get a leading "&" unless they already start with one.
    if (extraParameters[0] != '&') appendWithin(url, "&");
    appendWithin(url, extraParameters);
  }
  if (url.empty()) return false;
  CutTextToBuffer(out, size, url);
  // A cut address is still written, but the result is false, so callers treat it as failed.
  return url.size() < size;
}

std::string ServicePageAddress(const char* key, const ProductInfoRecord* record, const char* extraParameters) {
  ProductInfoRecord temporary;
  if (!record) {
    LoadProductInfo(temporary);
    record = &temporary;
  }
  const std::string base = record->webServiceBase();
  const std::string tag = record->customTagFlag() ? record->customTag() : std::string();
  // One more than kMaxUrl, so any address appendWithin allows fits with its terminator.
  char url[kMaxUrl + 1];
  // An empty tag goes as null, so no "&custom=" is added.
  if (!BuildServiceUrl(url, sizeof url, base.c_str(), key, GetLanguageIndex(), tag.empty() ? nullptr : tag.c_str(),
                       extraParameters))
    return {};
  return url;
}

bool OpenServicePage(const char* key, const ProductInfoRecord* record, const char* extraParameters) {
  return openBuilt(key, record, extraParameters);
}

bool OpenSpecificMalwareInfo(int detectionId, const ProductInfoRecord* record) {
  // Example: detection 42 adds "&iddeteccion=42" to the page address.
  const std::string extra = "iddeteccion=" + std::to_string(detectionId);
  return openBuilt("SpecificMalwareInfo", record, extra.c_str());
}

bool OpenMalwareInfo(const ProductInfoRecord* record) { return openBuilt("MalwareInfo", record, nullptr); }
bool OpenRescueTool(const ProductInfoRecord* record) { return openBuilt("OrvanRescueTool", record, nullptr); }
bool OpenUpdateConfigurationHelp(const ProductInfoRecord* record) {
  return openBuilt("UpdateConfigurationHelp", record, nullptr);
}
bool OpenSupport(const ProductInfoRecord* record) { return openBuilt("Support", record, nullptr); }

bool OpenPersonalDownload(const ProductInfoRecord* record) {
  // A non-empty product text 1011 is opened as it is through OpenWebLink. It must then hold "@" or
  // be an http or https address with a host.
  const std::string address = GetProductText(1011);
  return address.empty() ? openBuilt("PersonalDownload", record, nullptr) : OpenWebLink(address);
}

bool OpenUpdateDownload(const ProductInfoRecord* record) {
  const std::string address = GetProductText(1011);
  return address.empty() ? openBuilt("UpdtDownload", record, nullptr) : OpenWebLink(address);
}
