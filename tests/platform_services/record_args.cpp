// Writes its working folder and arguments (one per line, length first) to the file named by
// $ORVAN_RECORD_FILE, through a temporary file renamed at the end so readers see all or none.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* target = std::getenv("ORVAN_RECORD_FILE");
  if (!target) return 2;
  std::string temp = std::string(target) + ".part";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return 3;
  char cwd[4096] = {};
  if (!::getcwd(cwd, sizeof cwd)) cwd[0] = '\0';
  std::fprintf(out, "%zu %s\n", std::string(cwd).size(), cwd);
  for (int i = 1; i < argc; ++i) std::fprintf(out, "%zu %s\n", std::string(argv[i]).size(), argv[i]);
  std::fclose(out);
  return std::rename(temp.c_str(), target) == 0 ? 0 : 4;
}
