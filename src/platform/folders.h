// Special folders of the emulated user and temporary names.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

enum class SpecialFolder {
  LocalAppData,   // userFolder()/AppData/Local (folder id 28)
  AppData,        // userFolder()/AppData/Roaming (folder id 26)
  CommonAppData,  // machineFolder()/ProgramData (folder id 35)
  Personal,       // userFolder()/Documents (folder id 5)
};

// The folder, created when missing. Ids the console passes (28, 26, 35, 5) map with
// specialFolderFromId; other ids have no folder.
std::filesystem::path specialFolder(SpecialFolder which);
bool specialFolderFromId(int id, SpecialFolder& out);

// The temporary folder ($TMPDIR, else /tmp).
std::filesystem::path tempFolder();

// Creates a new empty file with a unique name "<prefix>XXXX.tmp" in folder, exclusively and
// without following links, and returns its path (empty on failure).
std::filesystem::path uniqueTempFile(const std::filesystem::path& folder, const std::string& prefix);

}  // namespace platform
