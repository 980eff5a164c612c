// orvan-reg: the registry of the emulated machine from the command line, as reg.exe.
#include "reg_arguments.h"
#include "reg_commands.h"

#include <iostream>

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  orvanreg::Arguments parsed;
  std::string message;
  if (!orvanreg::parseArguments(args, parsed, message)) {
    std::cerr << "ERROR: " << message << "\nType \"orvan-reg /?\" for usage.\n";
    return 1;
  }
  return orvanreg::runCommand(parsed, std::cout, std::cerr);
}
