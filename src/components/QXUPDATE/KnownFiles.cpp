/*
 * Holds the fixed table of product files an update may replace and answers two questions from it:
 * where a file of a given kind and name lives under the install folder, and which kind and name
 * pairs exist at all. Both functions walk the one constexpr table in order and keep no state
 * between calls, so they can be called from any thread.
 */
#include "KnownFiles.h"

#include <array>

namespace qxupdate {

namespace {

// One row of the table. A name matches only together with its kind, folder is empty for files
// directly in the install folder, and executable is passed through unchanged to
// KnownFile::executable.
struct Entry {
  FileKind kind;
  std::string_view name;
  std::string_view folder;
  bool executable;
};

// Names here are bare file names, and the same name under another kind does not match, so for
// example "Help_sp.htm" is known only as FileKind::Help.
constexpr std::array kFiles = {
    Entry{FileKind::Signatures, "Orv.sig", "", false},      Entry{FileKind::Help, "Help_sp.htm", "HTML", false},
    Entry{FileKind::Help, "Faqs_sp.htm", "HTML", false},    Entry{FileKind::Program, "AVBase", "", true},
    Entry{FileKind::Program, "Aovxdwin", "", true},         Entry{FileKind::Program, "AvJobs", "", true},
    Entry{FileKind::Program, "FwSetup", "", true},          Entry{FileKind::Program, "OrvSimulator", "", true},
    Entry{FileKind::Program, "orvan-reg", "", true},        Entry{FileKind::Program, "BSForms.so", "", false},
    Entry{FileKind::Program, "GuardApi.so", "", false},     Entry{FileKind::Program, "HealthChk.so", "", false},
    Entry{FileKind::Program, "LangQ9.so", "", false},       Entry{FileKind::Program, "ORVCNTRS.so", "", false},
    Entry{FileKind::Program, "ORVSHLD.so", "", false},      Entry{FileKind::Program, "OrvFireC.so", "", false},
    Entry{FileKind::Program, "QSAEng.so", "", false},       Entry{FileKind::Program, "QSWLabel.so", "", false},
    Entry{FileKind::Program, "QXUPDATE.so", "", false},     Entry{FileKind::Program, "QxUpdateTransfer.so", "", false},
    Entry{FileKind::Program, "ResPack.so", "", false},      Entry{FileKind::Program, "Verkit.so", "", false},
    Entry{FileKind::Program, "ZIRSCAN.so", "", false},      Entry{FileKind::Program, "ZirCfg.so", "", false},
    Entry{FileKind::Program, "qskas.so", "", false},        Entry{FileKind::Program, "AvVGMain.mld", "", false},
    Entry{FileKind::Program, "VersionData.ini", "", false}, Entry{FileKind::Program, "user.svm", "", false},
};

}  // namespace

std::optional<KnownFile> knownFile(FileKind kind, std::string_view name) {
  for (const Entry& e : kFiles) {
    // Both kind and name must be equal, and names are compared exactly, so "avbase" does not find
    // "AVBase".
    if (e.kind != kind || e.name != name) continue;
    KnownFile file;
    // The folder is joined only when it is set: Help_sp.htm becomes HTML/Help_sp.htm, while AVBase
    // stays AVBase.
    file.relative = e.folder.empty() ? std::filesystem::path(e.name) : std::filesystem::path(e.folder) / e.name;
    file.executable = e.executable;
    return file;
  }
  return std::nullopt;
}

std::vector<KnownName> knownFiles() {
  std::vector<KnownName> out;
  // The name views point into the constexpr table, so they stay valid for the whole life of the
  // program.
  for (const Entry& e : kFiles) out.push_back({e.kind, e.name});
  return out;
}

}  // namespace qxupdate
