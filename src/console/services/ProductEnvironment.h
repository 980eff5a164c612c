// Where the product lives and which language and product id it runs under. Folder results
// end with the host separator; buffers that cannot hold a path are emptied, never cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr char kPathSeparator = '/';
inline constexpr std::size_t kMaxPath = 260;

inline constexpr const char* kProductRegKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base";
inline constexpr const char* kProductUpdatesRegKey = "Software\\Orvan Software\\Orvan Antivirus Base\\Updates";
inline constexpr const char* kCompanyRegKey = "SOFTWARE\\Orvan Software";
inline constexpr const char* kShieldRegKey = "SOFTWARE\\Orvan Software\\OrvShld";
inline constexpr const char* kSterlingRegKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Sterling";
inline constexpr const char* kFirewallRegKey = "SOFTWARE\\Orvan Software\\Firewall";
inline constexpr const char* kCompanyFolder = "Orvan Software";
inline constexpr const char* kProductIniFile = "Zirconal.ini";

// Language codes of the maker's web service by language index; the entry after the last
// (kLanguageCount) is empty.
inline constexpr std::size_t kLanguageCount = 26;
extern const char* const LanguageCodeTable[kLanguageCount + 1];

// Appends the separator when the path has none or text follows its last one. False when the
// buffer has no room for it.
bool EnsureTrailingBackslash(char* path, std::size_t size);
std::string EnsureTrailingBackslash(std::string path);

bool GetModuleDir(char* out, std::size_t size, const char* module = nullptr);
bool GetInstallDir(char* out, std::size_t size, const char* module = nullptr);
bool GetProductFilePath(char* out, const char* fileName, std::size_t size, const char* module = nullptr);
bool GetFirewallDir(char* out, std::size_t size);
// The shield's install folder, or null (buffer emptied).
char* GetShieldDir(char* out, std::size_t size);
std::uint32_t GetLanguageIndex();
std::uint32_t GetProductId();
// Reads up to count bytes from the start of the file (folder null = install folder); true
// whenever the file could be opened.
bool ReadProductFile(const char* fileName, const char* folder, void* buffer, std::size_t count);

// Conveniences over the buffer forms.
std::string InstallFolder();
std::string ProductFilePath(const char* fileName);

// Starts install folder + program, not waiting for it. The arguments text is split like a
// Windows command line (blanks separate, double quotes group); the vector form passes its
// arguments as they are. Never through a shell.
bool RunProductProgram(const char* program, const char* arguments = nullptr, const char* module = nullptr);
bool RunProductProgram(const char* program, const std::vector<std::string>& arguments, const char* module = nullptr);
std::vector<std::string> SplitCommandLine(const std::string& text);
