/*
 * Decides whether the current user may change the machine-wide installation by probing for write
 * access. Several keys under HKEY_LOCAL_MACHINE are opened for writing, and several folders get a
 * probe file that is created and then removed. IsAdministrator runs every check even after one
 * fails, so each probe still runs and cleans up after itself. The Require functions and
 * HasMemoryForProtections show a translated message box only when asked, and return false when the
 * check fails.
 */
#include "services/Administrator.h"

#include "interfaces/BSForms.h"
#include "platform/registry.h"
#include "services/AlertWindows.h"
#include "services/BufferText.h"
#include "services/MachineProbes.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"
#include "services/Translation.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Only the first 780 characters of a folder name are used to build the probe path.
constexpr std::size_t kMaxProbeFolder = 780;

bool createProbeFile(const fs::path& path) {
  // "x": exclusive creation, which also refuses an existing link at that name.
  std::FILE* file = std::fopen(path.c_str(), "wx");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

bool CanWriteRegistryKey(const char* key) {
  platform::RegKey k;
  // A null name, or a key that cannot be opened for reading (missing or unreadable), passes. Only
  // a key that opens for reading but refuses write access fails.
  if (!key || platform::RegKey::open(RegRoot::LocalMachine, key, platform::RegAccess::Read, k) != platform::kSuccess)
    return true;
  // k is replaced by an empty key before the write attempt reuses it.
  k = platform::RegKey();
  return platform::RegKey::open(RegRoot::LocalMachine, key, platform::RegAccess::Write, k) == platform::kSuccess;
}

bool CanWriteFolder(const char* folder) {
  std::string copy = folder ? std::string(folder).substr(0, kMaxProbeFolder) : std::string();
  // An empty folder stands for the root folder.
  copy = EnsureTrailingBackslash(copy);
  std::error_code ec;
  fs::directory_iterator listing(copy, ec);
  // A folder that cannot be listed passes, and that includes a folder that does not exist.
  if (ec) return true;
  const fs::path probe = fs::path(copy) / kProbeFileName;
  bool created = createProbeFile(probe);
  // symlink_status is used so that a dangling link at the probe name is also seen and removed.
  if (!created && fs::exists(fs::symlink_status(probe, ec))) {
    // A leftover of an interrupted probe (or anything else at that name): remove and retry once.
    fs::remove(probe, ec);
    created = createProbeFile(probe);
  }
  // The probe is removed on every path; created alone decides the result.
  fs::remove(probe, ec);
  return created;
}

bool GetProductLogFolder(char* out, std::size_t size) {
  // Emptying first leaves an empty buffer on every false return. When the log folder is unknown,
  // IsAdministrator therefore probes the root folder.
  EmptyBuffer(out, size);
  if (!out || size == 0) return false;
  const std::string key =
      std::string(kUninstallKey) + "\\" + (GetProductId() == 5 ? kInstallerCodeProduct5 : kInstallerCodeDefault);
  char logFile[kMaxPath];
  if (!RegReadString(key.c_str(), "LogFile", logFile, sizeof logFile)) return false;
  std::string text = logFile;
  // The path is cut after its last slash or backslash and keeps that separator, so
  // C:\Logs\setup.log gives C:\Logs\. A value with neither separator fails.
  const auto cut = text.find_last_of("/\\");
  if (cut == std::string::npos) return false;
  return CopyPathToBuffer(out, size, text.substr(0, cut + 1));
}

bool IsAdministrator() {
  bool ok = true;
  for (const char* key : {"SOFTWARE", "System\\CurrentControlSet\\Services\\Orvsrv\\Parameters",
                          "System\\CurrentControlSet\\Services\\VxD\\AOVXD", kProductRegKey, kProductUpdatesRegKey})
    ok = CanWriteRegistryKey(key) && ok;
  const std::string install = InstallFolder();
  ok = CanWriteFolder(install.c_str()) && ok;
  char firewall[kMaxPath];
  // The result of GetFirewallDir is not checked; whatever is left in the buffer is probed.
  GetFirewallDir(firewall, sizeof firewall);
  ok = CanWriteFolder(firewall) && ok;
  ok = CanWriteFolder((GetSystemDir() + "Drivers/").c_str()) && ok;
  char logFolder[kMaxPath];
  GetProductLogFolder(logFolder, sizeof logFolder);
  ok = CanWriteFolder(logFolder) && ok;
  return ok;
}

bool RequireAdministrator(bool showMessage) {
  if (IsAdministrator()) return true;
  if (showMessage)
    alerts::ShowMessageBox(
        Translate("Para modificar esta opción de configuración es necesario validarse como administrador del equipo."),
        Translate("Configuración disponible para administradores"), MB_ICONINFORMATION);
  return false;
}

bool RequireAdministratorToInstall(bool showMessage) {
  if (IsAdministrator()) return true;
  if (showMessage)
    alerts::ShowMessageBox(Translate("Debes tener permisos de administrador para instalar la protección."),
                           Translate("Instalar protección"), MB_ICONINFORMATION);
  return false;
}

bool HasMemoryForProtections(bool showMessage) {
  // Only a machine with at least kMemoryThresholdMb of installed memory passes without a message.
  if (GetInstalledMemoryMb() >= kMemoryThresholdMb) return true;
  if (showMessage) {
    const QString bullet = QStringLiteral("  . ");
    // Each sentence is translated on its own and then joined with HTML tags such as <B> and <BR>,
    // so the tags never pass through Translate.
    QString text =
        Translate(
            "Es necesario disponer como mínimo de <B>%dMB</B> de memoria para instalar las siguientes protecciones:")
            .replace(QStringLiteral("%d"), QString::number(96));
    text += QStringLiteral("<BR><BR>") + bullet + Translate("Protección contra amenazas desconocidas") +
            QStringLiteral("<BR>") + bullet + Translate("Protección firewall") + QStringLiteral("<BR>") + bullet +
            Translate("Protección contra accesos inseguros a internet");
    text +=
        QStringLiteral("<BR><BR><BR>") +
        Translate("Te recomendamos que amplíes la memoria de tu PC para poder disponer de una protección completa.");
    alerts::ShowMessageBox(text, Translate("No se puede instalar la protección seleccionada"), MB_ICONWARNING);
  }
  return false;
}
