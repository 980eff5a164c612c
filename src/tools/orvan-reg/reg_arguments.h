// The command line of orvan-reg: an operation, its positional arguments (key, file) and the
// reg.exe switches, which may start with "/" or "-" and are not case-sensitive.
#pragma once

#include "platform/registry.h"

#include <optional>
#include <string>
#include <vector>

namespace orvanreg {

enum class Operation { Help, Query, Add, Delete, Export, Import };

struct Arguments {
  Operation operation = Operation::Help;
  std::vector<std::string> positional;
  std::optional<std::string> valueName;  // /v NAME
  bool defaultValue = false;             // /ve
  bool allValues = false;                // /va
  std::optional<std::string> type;       // /t
  std::optional<std::string> data;       // /d
  std::optional<std::string> separator;  // /s of add (REG_MULTI_SZ)
  bool recursive = false;                // /s of query
  bool force = false;                    // /f
  bool overwriteFile = false;            // /y of export
  bool keepValues = false;               // /keep of import
};

// Parses argv[1..]; false with a message for a command line reg.exe would refuse.
bool parseArguments(const std::vector<std::string>& args, Arguments& out, std::string& message);

struct KeyName {
  platform::RegRoot root = platform::RegRoot::LocalMachine;
  std::string path;
};

// "HKLM\SOFTWARE\X" and the long root names; false for anything else.
bool parseKeyName(const std::string& text, KeyName& out);

}  // namespace orvanreg
