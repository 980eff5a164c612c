/*
 * Turns the words after the program name into an Arguments record. The first word picks the
 * operation. Each later word is then either a switch that isSwitch recognises, which is accepted
 * only for the operations that allow it, or a positional argument. A switch that takes a value
 * consumes the next word, and repeating any switch is refused. After the loop the positional count
 * must match the operation and at most one of /v, /ve and /va may appear; parseKeyName later
 * splits a key argument into its root and path.
 */
#include "reg_arguments.h"

#include <algorithm>
#include <cctype>

namespace orvanreg {

namespace {

// Each byte goes through unsigned char before std::tolower, so bytes above 127 are never passed as
// negative values.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Only the known switch names count as switches, so that a file path such as /tmp/x.reg is an
// argument.
bool isSwitch(const std::string& arg) {
  // A lone "/" or "-" and any word of one character are positional; "/V", "-ve" and "/KEEP" count
  // as switches once lowered.
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return false;
  const std::string name = lower(arg.substr(1));
  for (const char* known : {"?", "v", "ve", "va", "t", "d", "s", "f", "y", "keep"})
    if (name == known) return true;
  return false;
}

// The number of positional arguments an operation needs, and the usage line quoted in its error
// messages.
struct Expected {
  std::size_t positional;
  const char* usage;
};

// Help falls through to zero and an empty usage; parseArguments never checks Help, because it
// returns before these checks.
Expected expectedFor(Operation operation) {
  switch (operation) {
    case Operation::Query: return {1, "QUERY KEY [/v NAME | /ve] [/s]"};
    case Operation::Add: return {1, "ADD KEY [/v NAME | /ve] [/t TYPE] [/s SEPARATOR] [/d DATA] [/f]"};
    case Operation::Delete: return {1, "DELETE KEY [/v NAME | /ve | /va] [/f]"};
    case Operation::Export: return {2, "EXPORT KEY FILE [/y]"};
    case Operation::Import: return {1, "IMPORT FILE [/keep]"};
    case Operation::Help: break;
  }
  return {0, ""};
}

}  // namespace

bool parseArguments(const std::vector<std::string>& args, Arguments& out, std::string& message) {
  // Resetting first leaves no fields from an earlier call; a help verb then returns true with the
  // default Help operation.
  out = Arguments{};
  if (args.empty()) {
    message = "Invalid syntax.";
    return false;
  }
  const std::string verb = lower(args[0]);
  // The verb is tested after lowering, so "/H" and "-?" also show help.
  if (verb == "/?" || verb == "-?" || verb == "/h" || verb == "--help") return true;
  if (verb == "query")
    out.operation = Operation::Query;
  else if (verb == "add")
    out.operation = Operation::Add;
  else if (verb == "delete")
    out.operation = Operation::Delete;
  else if (verb == "export")
    out.operation = Operation::Export;
  else if (verb == "import")
    out.operation = Operation::Import;
  else {
    message = "Invalid operation \"" + args[0] + "\".";
    return false;
  }
  // Every switch below is checked against the verb's operation; a switch known to isSwitch but
  // meant for another operation leaves ok false.
  const Operation op = out.operation;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!isSwitch(arg)) {
      out.positional.push_back(arg);
      continue;
    }
    const std::string name = lower(arg.substr(1));
    // Fails when no word follows or when the slot is already filled, so "/v a /v b" is refused.
    // The next word is taken as the value even when it looks like a switch: "/d /f" stores "/f" as
    // the data.
    auto takeValue = [&](std::optional<std::string>& slot) {
      if (i + 1 >= args.size() || slot) return false;
      slot = args[++i];
      return true;
    };
    bool ok = false;
    // /? after the verb ends parsing at once, so the words after it are never examined.
    if (name == "?") {
      out.operation = Operation::Help;
      return true;
    } else if (name == "v" && (op == Operation::Query || op == Operation::Add || op == Operation::Delete)) {
      ok = takeValue(out.valueName);
    } else if (name == "ve" && (op == Operation::Query || op == Operation::Add || op == Operation::Delete)) {
      ok = !out.defaultValue;
      out.defaultValue = true;
    } else if (name == "va" && op == Operation::Delete) {
      ok = !out.allValues;
      out.allValues = true;
    } else if (name == "t" && op == Operation::Add) {
      ok = takeValue(out.type);
    } else if (name == "d" && op == Operation::Add) {
      ok = takeValue(out.data);
    } else if (name == "s" && op == Operation::Add) {
      ok = takeValue(out.separator);
    } else if (name == "s" && op == Operation::Query) {
      ok = !out.recursive;
      out.recursive = true;
    } else if (name == "f" && (op == Operation::Add || op == Operation::Delete)) {
      ok = !out.force;
      out.force = true;
    } else if (name == "keep" && op == Operation::Import) {
      ok = !out.keepValues;
      out.keepValues = true;
    } else if (name == "y" && op == Operation::Export) {
      ok = !out.overwriteFile;
      out.overwriteFile = true;
    }
    // ok is still false for a switch repeated, such as "/f /f", or one not valid for this
    // operation.
    if (!ok) {
      message = "Invalid syntax: unexpected \"" + arg + "\". Usage: orvan-reg " + expectedFor(op).usage;
      return false;
    }
  }
  // Counts the value selectors: "/v x /ve" gives 2 and is refused.
  const int choices = (out.valueName ? 1 : 0) + (out.defaultValue ? 1 : 0) + (out.allValues ? 1 : 0);
  if (out.positional.size() != expectedFor(op).positional || choices > 1) {
    message = std::string("Invalid syntax. Usage: orvan-reg ") + expectedFor(op).usage;
    return false;
  }
  return true;
}

// The root is the text before the first backslash, or the whole text when there is none. "HKLM"
// and "HKLM\" both give an empty path, and "HKLM\SOFTWARE\X" gives "SOFTWARE\X".
bool parseKeyName(const std::string& text, KeyName& out) {
  const std::size_t slash = text.find('\\');
  std::optional<platform::RegRoot> root = platform::parseRegRoot(text.substr(0, slash));
  if (!root) return false;
  out.root = *root;
  out.path = slash == std::string::npos ? std::string() : text.substr(slash + 1);
  return true;
}

}  // namespace orvanreg
