// orvan-publish: update keys and repositories of the product.
//
//   orvan-publish keygen SECRET-KEY-FILE PUBLIC-KEY-FILE
//   orvan-publish publish --key SECRET-KEY-FILE --from PRODUCT-FOLDER --to REPOSITORY
//                 [--program-version V] [--help-version V] [--news ADDRESS] [--date YYYY-MM-DD]
//                 [--restart]
//
// The secret key file is created readable by its owner only and is never printed.
#include "Publish.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage() {
  std::fputs(
      "usage: orvan-publish keygen SECRET-KEY-FILE PUBLIC-KEY-FILE\n"
      "       orvan-publish publish --key SECRET-KEY-FILE --from PRODUCT-FOLDER --to REPOSITORY\n"
      "                     [--program-version V] [--help-version V] [--news ADDRESS]\n"
      "                     [--date YYYY-MM-DD] [--restart]\n",
      stderr);
  return 2;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "orvan-publish: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  std::string why;
  if (command == "keygen") {
    if (argc != 4) return usage();
    return publish::makeKeys(argv[2], argv[3], why) ? 0 : fail(why);
  }
  if (command != "publish") return usage();
  publish::Options o;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--restart") {
      o.restart = true;
      continue;
    }
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    if (option == "--key")
      o.secretKey = value;
    else if (option == "--from")
      o.from = value;
    else if (option == "--to")
      o.to = value;
    else if (option == "--program-version")
      o.programVersion = value;
    else if (option == "--help-version")
      o.helpVersion = value;
    else if (option == "--news")
      o.news = value;
    else if (option == "--date")
      o.date = value;
    else
      return usage();
  }
  if (o.secretKey.empty() || o.from.empty() || o.to.empty()) return usage();
  std::string report;
  if (!publish::publishRepository(o, report, why)) return fail(why);
  std::fputs(report.c_str(), stdout);
  return 0;
}
