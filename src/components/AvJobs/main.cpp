// "AvJobs.exe", the product's task launcher:
//   /Reiniciar        asks the user to restart the computer: records the request in the
//                     user's product key ("RestartRequested" = 1) and tells the user, in a
//                     desktop message box when a display is there, on standard output always
//   /LaunchURL:<url>  opens an http or https address with the desktop's opener
// Exit codes: 0 done, 2 bad arguments, 3 the address was refused, 4 the task failed.
#include "platform/process.h"
#include "platform/registry.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr const char* kProductKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base";
constexpr const char* kRestartText = "Es necesario reiniciar tu ordenador para activar la nueva protección instalada.";
constexpr const char* kMessageBoxProgram = "/usr/bin/xmessage";

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    const char b = prefix[i] >= 'A' && prefix[i] <= 'Z' ? static_cast<char>(prefix[i] - 'A' + 'a') : prefix[i];
    if (a != b) return false;
  }
  return true;
}

// Only web addresses: anything else handed to the desktop's opener could start a program.
bool isWebAddress(std::string_view url) {
  if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) return false;
  const std::size_t hostStart = url.find("//") + 2;
  if (hostStart >= url.size() || url[hostStart] == '/') return false;
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

int requestRestart() {
  platform::RegKey key;
  const bool recorded =
      platform::RegKey::create(platform::RegRoot::CurrentUser, kProductKey, key) == platform::kSuccess &&
      key.writeDword("RestartRequested", 1) == platform::kSuccess;
  std::printf("%s\n", kRestartText);
  std::fflush(stdout);
  const char* display = std::getenv("DISPLAY");
  std::error_code ec;
  if (display != nullptr && *display != '\0' && std::filesystem::exists(kMessageBoxProgram, ec)) {
    platform::startProcess(kMessageBoxProgram,
                           {"-center", "-title", "Pendiente de reinicio", "-buttons", "Aceptar:0", kRestartText});
  }
  if (!recorded) {
    std::fprintf(stderr, "AvJobs: the restart request could not be recorded.\n");
    return 4;
  }
  return 0;
}

int launchUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    std::fprintf(stderr, "AvJobs: \"%s\" is not an http or https address; it was not opened.\n", url.c_str());
    return 3;
  }
  if (!platform::shellOpen(url)) {
    std::fprintf(stderr, "AvJobs: the address could not be opened.\n");
    return 4;
  }
  return 0;
}

void usage() {
  std::fprintf(stderr,
               "usage: AvJobs /Reiniciar\n"
               "       AvJobs /LaunchURL:<http or https address>\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    usage();
    return 2;
  }
  const std::string argument = argv[1];
  if (startsWithNoCase(argument, "/Reiniciar") && argument.size() == 10) return requestRestart();
  if (startsWithNoCase(argument, "/LaunchURL:")) return launchUrl(argument.substr(11));
  std::fprintf(stderr, "AvJobs: unknown argument \"%s\".\n", argument.c_str());
  usage();
  return 2;
}
