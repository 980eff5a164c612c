/*
 * Reports the date and entry count of the shipped signature file, and looks for weaknesses in an
 * installation folder. shippedSignatures reads the file found by platform::findProductFile, counts
 * its ids with signatureIds, and formats its write time as a local date. findVulnerabilities walks
 * the folder, collecting one text line per finding. checkVulnerabilities runs that walk, can show
 * the findings in a message box, and returns how many there were.
 */
#include "Vulnerabilities.h"

#include "ComponentFiles.h"
#include "ProgressWindow.h"
#include "SignatureFile.h"
#include "platform/library.h"

#include <QMessageBox>

#include <sys/stat.h>

#include <chrono>
#include <ctime>

namespace fs = std::filesystem;

namespace qxupdate {

namespace {
// Largest signature file readFile is asked to load: 256 << 20 bytes, which is 256 MiB.
constexpr std::size_t kMaxSignatureFile = 256u << 20;
}

ShippedSignatures shippedSignatures(const fs::path& installFolder) {
  ShippedSignatures out;
  const fs::path file = platform::findProductFile(installFolder, "Orv.sig");
  std::vector<std::uint8_t> bytes;
  // A missing or unreadable file returns total 0 and an empty date. If only the write time fails,
  // total is kept and the date stays empty.
  if (file.empty() || componentfiles::readFile(file, kMaxSignatureFile, bytes) != platform::kSuccess) return out;
  out.total = static_cast<std::uint32_t>(
      signatureIds(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).size());
  std::error_code ec;
  const auto changed = fs::last_write_time(file, ec);
  if (ec) return out;
  // The file_clock time is converted to system_clock, then to time_t, so that localtime_r and
  // strftime can format it.
  const std::time_t when = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(changed)));
  std::tm local{};
  char text[32];
  if (localtime_r(&when, &local) && std::strftime(text, sizeof text, "%Y-%m-%d", &local) > 0) out.date = text;
  return out;
}

std::vector<std::string> findVulnerabilities(const fs::path& installFolder, bool es) {
  std::vector<std::string> found;
  auto look = [&](const fs::path& path) {
    struct stat st {};
    // lstat reads the entry itself, not the target of a link, so a link is reported as a link.
    // Entries it cannot read are skipped.
    if (::lstat(path.c_str(), &st) != 0) return;
    const std::string name = path.lexically_relative(installFolder).string();
    // Mode bits 022 are the group-write and other-write permissions; either one makes a finding.
    if (S_ISLNK(st.st_mode))
      found.push_back((es ? "Es un enlace: " : "Is a link: ") + name);
    else if ((st.st_mode & 022) != 0)
      found.push_back((es ? "Otros usuarios pueden modificarlo: " : "Other users may change it: ") + name);
  };
  look(installFolder);
  std::error_code ec;
  for (fs::recursive_directory_iterator it(installFolder, fs::directory_options::none, ec), end; !ec && it != end;
       it.increment(ec)) {
    // Entries deeper than depth 2 are still checked, but the walk does not descend below them. Any
    // iteration error ends the walk quietly.
    if (it.depth() > 2) it.disable_recursion_pending();
    look(it->path());
  }
  if (platform::findProductFile(installFolder, "OrvUpdate.pub").empty())
    found.push_back(es ? "Falta la clave que comprueba las actualizaciones."
                       : "The key that checks updates is missing.");
  return found;
}

std::int32_t checkVulnerabilities(const fs::path& installFolder, bool show) {
  const bool es = spanish();
  const std::vector<std::string> found = findVulnerabilities(installFolder, es);
  if (show) {
    QString body;
    if (found.empty())
      body = text("No se han encontrado vulnerabilidades en la instalación.",
                  "No vulnerabilities were found in the installation.");
    // At most 20 findings are listed; a longer list ends with "... (N)", where N is the full
    // count. For example, 25 findings show 20 lines and "... (25)".
    for (std::size_t i = 0; i < found.size() && i < 20; ++i) body += QString::fromStdString(found[i]) + "\n";
    if (found.size() > 20) body += QString("... (%1)").arg(found.size());
    QMessageBox::information(nullptr, text("Detección de vulnerabilidades", "Vulnerability detection"), body);
  }
  return static_cast<std::int32_t>(found.size());
}

}  // namespace qxupdate
