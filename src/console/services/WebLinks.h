// Addresses of the maker's web service, and opening web pages and mail addresses. Addresses
// go to the desktop's opener or a product program as one argument, never through a shell.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

class ProductInfoRecord;

inline constexpr std::size_t kMaxUrl = 2083;
inline constexpr std::size_t kServiceKeyCount = 36;
extern const char* const ServiceKeyTable[kServiceKeyCount];

bool ShellOpen(const std::string& target);
// The desktop's web browser: the program registered under the IEXPLORE.EXE App Paths key
// when it exists, else the desktop's opener.
bool OpenWithBrowser(const std::string& address);
// Texts with "@" go to the task launcher ("AvJobs.exe /LaunchURL:<text>"); others open only
// when they are http or https addresses with a host (false otherwise).
bool OpenWebLink(const std::string& text);
// Texts with "@" open as "mailto:" addresses; others as OpenWebLink.
bool OpenMailOrWebLink(const std::string& text);
// A page of the install folder the caller found itself (an absolute path), with an optional
// "#fragment": the one kind of address besides web ones that reaches the desktop's opener.
bool OpenInstalledPage(const std::filesystem::path& file, const std::string& fragment = {});
bool BuildServiceUrl(char* out, std::size_t size, const char* base, const char* key, unsigned language,
                     const char* customTag, const char* extraParameters);

// The address of a service key's page, built from the record (a temporary one loaded when
// null); empty when the record gives no base address.
std::string ServicePageAddress(const char* key, const ProductInfoRecord* record = nullptr,
                               const char* extraParameters = nullptr);
// The page of a service key, built from the record (a temporary one loaded when null).
bool OpenServicePage(const char* key, const ProductInfoRecord* record = nullptr, const char* extraParameters = nullptr);
bool OpenSpecificMalwareInfo(int detectionId, const ProductInfoRecord* record = nullptr);
bool OpenMalwareInfo(const ProductInfoRecord* record = nullptr);
bool OpenRescueTool(const ProductInfoRecord* record = nullptr);
bool OpenUpdateConfigurationHelp(const ProductInfoRecord* record = nullptr);
bool OpenSupport(const ProductInfoRecord* record = nullptr);
// The per-language download address of the product information when it has one.
bool OpenPersonalDownload(const ProductInfoRecord* record = nullptr);
bool OpenUpdateDownload(const ProductInfoRecord* record = nullptr);
