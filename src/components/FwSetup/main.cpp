// "FwSetup.exe", the setup of the product's network protections:
//   /tp  installation of the protection against unknown threats and intrusions
//   /cp  installation of the protection against unsafe Internet access
// On this platform the product's installer does the installing; this program records the
// request for it under HKLM <product key>\Setup ("InstallUnknownThreatProtection" or
// "InstallConnectionProtection" = 1, "RequestedAt" = UTC time "YYYY-MM-DD HH:MM:SS") and
// tells the user. Writing there needs an administrator, as installing does.
// Exit codes: 0 recorded, 2 bad arguments, 5 not allowed to record (not an administrator).
#include "platform/error.h"
#include "platform/registry.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

constexpr const char* kSetupKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base\\Setup";

struct Request {
  const char* argument;
  const char* value;
  const char* text;
};

constexpr Request kRequests[] = {
    {"/tp", "InstallUnknownThreatProtection",
     "Se ha solicitado la instalación de la protección contra amenazas desconocidas."},
    {"/cp", "InstallConnectionProtection",
     "Se ha solicitado la instalación de la protección de accesos inseguros a internet."},
};

std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

int record(const Request& request) {
  platform::RegKey key;
  platform::ErrorCode error = platform::RegKey::create(platform::RegRoot::LocalMachine, kSetupKey, key);
  if (error == platform::kSuccess) error = key.writeDword(request.value, 1);
  if (error == platform::kSuccess) error = key.writeString("RequestedAt", utcNow());
  if (error != platform::kSuccess) {
    std::fprintf(stderr, "FwSetup: the installation request could not be recorded (%s).\n",
                 platform::errorText(error).c_str());
    return error == platform::kAccessDenied ? 5 : 4;
  }
  std::printf("%s\n", request.text);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) {
    const std::string argument = argv[1];
    std::string lower = argument;
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const Request& r : kRequests) {
      if (lower == r.argument) return record(r);
    }
    std::fprintf(stderr, "FwSetup: unknown argument \"%s\".\n", argument.c_str());
  }
  std::fprintf(stderr, "usage: FwSetup /tp | /cp\n");
  return 2;
}
