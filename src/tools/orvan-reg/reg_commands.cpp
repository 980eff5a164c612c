/*
 * Carries out each parsed operation on the emulated registry through the platform layer and prints
 * results in reg.exe's style. runCommand dispatches on the operation. Each handler parses the key
 * argument, opens keys with RegKey, and writes either through platform::regApply with RegChange
 * records or through regDeleteKey. Before overwriting or deleting, it asks on a terminal unless /f
 * (or /y for export) was given. Export and import convert between the registry and REGEDIT4 text
 * using platform functions; every failure prints "ERROR: ..." to the error stream and yields exit
 * code 1.
 */
#include "reg_commands.h"

#include "platform/folders.h"
#include "platform/regedit4.h"
#include "reg_format.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace orvanreg {

using platform::ErrorCode;
using platform::RegKey;
using platform::RegValue;

namespace fs = std::filesystem;

namespace {

constexpr const char* kDone = "The operation completed successfully.";

// Returns 1 so that handlers can end with "return fail(...)".
int fail(std::ostream& err, const std::string& message) {
  err << "ERROR: " << message << '\n';
  return 1;
}

// Two frequent codes get reg.exe's wording. Any other code uses the platform's text, or a message
// with the code in decimal when that text is empty.
std::string registryMessage(ErrorCode code) {
  switch (code) {
    case platform::kFileNotFound: return "The system was unable to find the specified registry key or value.";
    case platform::kAccessDenied: return "Access is denied.";
    default: break;
  }
  std::string text = platform::errorText(code);
  return text.empty() ? "The registry operation failed with code " + std::to_string(code) + "." : text;
}

// Asks on the terminal. Without one nobody can answer, so the question is refused with a hint.
bool confirm(const std::string& question, std::ostream& out, std::ostream& err) {
  // Standard input is checked, not output, because the answer is read from std::cin.
  if (!::isatty(STDIN_FILENO)) {
    err << "ERROR: " << question << " Not asked: no terminal. Use /f to proceed without asking.\n";
    return false;
  }
  out << question << " (Yes/No)? " << std::flush;
  std::string answer;
  // End of input leaves the answer empty, which counts as no.
  std::getline(std::cin, answer);
  std::transform(answer.begin(), answer.end(), answer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // After lowering, "Y", "yes" and "YES" are accepted, while "yeah" and an empty line cancel.
  if (answer == "y" || answer == "yes") return true;
  err << "ERROR: The operation was cancelled.\n";
  return false;
}

// Value names compare as the registry compares them.
bool sameName(const std::string& a, const std::string& b) {
  // The lengths must match first; letters then compare regardless of case through std::tolower.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// An empty path gives the root name alone; otherwise the root name, a backslash and the path.
std::string displayName(const KeyName& key, const std::string& path) {
  return platform::regRootName(key.root) + (path.empty() ? "" : "\\" + path);
}

// The name, type and data columns are each preceded by four spaces, and an empty name shows as
// "(Default)".
std::string valueLine(const RegValue& value) {
  return "    " + (value.name.empty() ? std::string("(Default)") : value.name) + "    " + typeName(value.type) +
         "    " + formatData(value);
}

// positional[0] exists because parseArguments required exactly one or two positionals for every
// operation that calls this.
bool parseKeyArgument(const Arguments& args, KeyName& key, std::ostream& err) {
  if (parseKeyName(args.positional[0], key)) return true;
  fail(err, "Invalid key name \"" + args.positional[0] +
                "\". A key starts with HKLM\\, HKCU\\ or HKCR\\ (or the long root names).");
  return false;
}

// Prints a key for query /s, and its sub-keys after it; counts the values printed.
ErrorCode queryTree(const KeyName& key, const std::string& path, const std::optional<std::string>& only,
                    std::ostream& out, std::size_t& matches) {
  RegKey handle;
  ErrorCode e = RegKey::open(key.root, path, platform::RegAccess::Read, handle);
  if (e != platform::kSuccess) return e;
  std::vector<RegValue> values;
  std::vector<std::string> children;
  if ((e = handle.values(values)) != platform::kSuccess) return e;
  if ((e = handle.subKeys(children)) != platform::kSuccess) return e;
  // With a name filter only matching values remain. A key without a match is not printed, but its
  // sub-keys are still searched.
  if (only) {
    values.erase(
        std::remove_if(values.begin(), values.end(), [&](const RegValue& v) { return !sameName(v.name, *only); }),
        values.end());
  }
  if (!only || !values.empty()) {
    out << displayName(key, handle.path()) << '\n';
    for (const RegValue& value : values) out << valueLine(value) << '\n';
    out << '\n';
  }
  // Without a filter this counts every value, which query then ignores.
  matches += values.size();
  for (const std::string& child : children) {
    // At the root the handle's path is empty, so the child name is used alone, with no leading
    // backslash.
    e = queryTree(key, handle.path().empty() ? child : handle.path() + "\\" + child, only, out, matches);
    // A child that cannot be found when opened is skipped; any other error stops the whole walk.
    if (e != platform::kSuccess && e != platform::kFileNotFound) return e;
  }
  return platform::kSuccess;
}

int query(const Arguments& args, std::ostream& out, std::ostream& err) {
  KeyName key;
  if (!parseKeyArgument(args, key, err)) return 1;
  RegKey handle;
  // Opening the key first makes a missing key fail before anything is printed.
  ErrorCode e = RegKey::open(key.root, key.path, platform::RegAccess::Read, handle);
  if (e != platform::kSuccess) return fail(err, registryMessage(e));
  const std::string name = handle.path();
  std::optional<std::string> only = args.valueName;
  // /ve becomes a filter on the empty name; parseArguments ensures /v and /ve never come together.
  if (args.defaultValue) only = std::string();

  if (args.recursive) {
    out << '\n';
    std::size_t matches = 0;
    e = queryTree(key, name, only, out, matches);
    if (e != platform::kSuccess) return fail(err, registryMessage(e));
    // Only a filtered recursive search prints a count, and it exits with 1 when nothing matched,
    // after printing the count line.
    if (only) {
      out << "End of search: " << matches << " match(es) found.\n";
      if (matches == 0) return 1;
    }
    return 0;
  }

  if (only) {
    RegValue value;
    e = handle.readValue(*only, value);
    out << '\n' << displayName(key, name) << '\n';
    // A missing default value is not an error: it prints "(value not set)" and succeeds, while a
    // missing named value fails.
    if (e == platform::kFileNotFound && args.defaultValue) {
      out << "    (Default)    REG_SZ    (value not set)\n\n";
      return 0;
    }
    if (e != platform::kSuccess) return fail(err, registryMessage(e));
    out << valueLine(value) << "\n\n";
    return 0;
  }

  std::vector<RegValue> values;
  std::vector<std::string> children;
  // Values and sub-keys are both read before printing, so a failure prints only the error.
  if ((e = handle.values(values)) != platform::kSuccess || (e = handle.subKeys(children)) != platform::kSuccess)
    return fail(err, registryMessage(e));
  out << '\n' << displayName(key, name) << '\n';
  for (const RegValue& value : values) out << valueLine(value) << '\n';
  if (!values.empty()) out << '\n';
  // Sub-keys are listed by their full names: the root name, then the key path, then the child.
  for (const std::string& child : children) out << displayName(key, name.empty() ? child : name + "\\" + child) << '\n';
  if (!children.empty()) out << '\n';
  return 0;
}

int add(const Arguments& args, std::ostream& out, std::ostream& err) {
  KeyName key;
  if (!parseKeyArgument(args, key, err)) return 1;
  // Without a value selector, add only creates the key; /t, /d and /s would have no value to apply
  // to, so they are refused.
  if (!args.valueName && !args.defaultValue) {
    if (args.type || args.data || args.separator)
      return fail(err, "Name the value with /v NAME, or /ve for the default value.");
    RegKey handle;
    ErrorCode e = RegKey::create(key.root, key.path, handle);
    if (e != platform::kSuccess) return fail(err, registryMessage(e));
    out << kDone << '\n';
    return 0;
  }
  RegValue value;
  value.name = args.valueName.value_or(std::string());
  // REG_SZ unless /t names another type.
  value.type = platform::RegType::String;
  if (args.type) {
    std::optional<platform::RegType> type = parseTypeName(*args.type);
    if (!type) return fail(err, "Invalid type \"" + *args.type + "\".");
    value.type = *type;
  }
  if (args.separator && value.type != platform::RegType::MultiString)
    return fail(err, "/s is only for REG_MULTI_SZ data.");
  std::string message;
  // A missing /d is empty text. REG_SZ then stores a single zero byte, REG_MULTI_SZ an empty list,
  // and number types refuse it. The default separator is the two characters backslash and zero.
  if (!parseData(value.type, args.data.value_or(std::string()), args.separator.value_or("\\0"), value.data, message))
    return fail(err, message);

  // The question is asked only when the key opens and the value reads successfully; a failure of
  // either counts as no existing value.
  RegKey existing;
  RegValue old;
  if (!args.force && RegKey::open(key.root, key.path, platform::RegAccess::Read, existing) == platform::kSuccess &&
      existing.readValue(value.name, old) == platform::kSuccess) {
    const std::string shown = value.name.empty() ? "(Default)" : value.name;
    if (!confirm("Value " + shown + " exists, overwrite?", out, err)) return 1;
  }
  platform::RegChange change;
  change.kind = platform::RegChange::Kind::SetValue;
  change.root = key.root;
  change.path = key.path;
  change.value = std::move(value);
  ErrorCode e = platform::regApply({change});
  if (e != platform::kSuccess) return fail(err, registryMessage(e));
  out << kDone << '\n';
  return 0;
}

int remove(const Arguments& args, std::ostream& out, std::ostream& err) {
  KeyName key;
  if (!parseKeyArgument(args, key, err)) return 1;
  RegKey handle;
  ErrorCode e = RegKey::open(key.root, key.path, platform::RegAccess::Read, handle);
  if (e != platform::kSuccess) return fail(err, registryMessage(e));
  const std::string shownKey = displayName(key, handle.path());

  // With no selector the whole key is deleted, after a confirmation unless /f was given.
  if (!args.valueName && !args.defaultValue && !args.allValues) {
    // An empty handle path means a root was named, such as "HKLM" or "HKLM\".
    if (handle.path().empty()) return fail(err, "A root key cannot be deleted.");
    if (!args.force && !confirm("Permanently delete the registry key " + shownKey + "?", out, err)) return 1;
    e = platform::regDeleteKey(key.root, key.path);
    if (e != platform::kSuccess) return fail(err, registryMessage(e));
    out << kDone << '\n';
    return 0;
  }

  std::vector<platform::RegChange> changes;
  std::string question;
  // One DeleteValue change per value the key holds now; a key without values gives an empty list,
  // which still passes through the write check below.
  if (args.allValues) {
    std::vector<RegValue> values;
    if ((e = handle.values(values)) != platform::kSuccess) return fail(err, registryMessage(e));
    for (RegValue& value : values) {
      platform::RegChange change;
      change.kind = platform::RegChange::Kind::DeleteValue;
      change.root = key.root;
      change.path = handle.path();
      change.value.name = std::move(value.name);
      changes.push_back(std::move(change));
    }
    question = "Delete all values under the registry key " + shownKey + "?";
  } else {
    const std::string name = args.valueName.value_or(std::string());
    RegValue value;
    // The value is read first, so a missing value fails before the question is asked.
    if ((e = handle.readValue(name, value)) != platform::kSuccess) return fail(err, registryMessage(e));
    platform::RegChange change;
    change.kind = platform::RegChange::Kind::DeleteValue;
    change.root = key.root;
    change.path = handle.path();
    change.value.name = name;
    changes.push_back(std::move(change));
    question = "Delete the registry value " + (name.empty() ? std::string("(Default)") : name) + "?";
  }
  if (!args.force && !confirm(question, out, err)) return 1;
  // Checks the right to write even when there is nothing to delete.
  RegKey writable;
  // e keeps the code of whichever step failed, because the second call runs only when the open
  // succeeded.
  if ((e = RegKey::open(key.root, handle.path(), platform::RegAccess::Write, writable)) != platform::kSuccess ||
      (e = platform::regApply(changes)) != platform::kSuccess)
    return fail(err, registryMessage(e));
  out << kDone << '\n';
  return 0;
}

int exportKey(const Arguments& args, std::ostream& out, std::ostream& err) {
  KeyName key;
  if (!parseKeyArgument(args, key, err)) return 1;
  std::string text;
  // The text is built before the file is checked or written, so a registry error leaves the file
  // as it was.
  ErrorCode e = platform::exportRegedit4(key.root, key.path, text);
  if (e == platform::kInvalidData)
    return fail(err, "A name under the key holds a line break, which REGEDIT4 text cannot carry.");
  if (e != platform::kSuccess) return fail(err, registryMessage(e));
  const fs::path file = args.positional[1];
  std::error_code ec;
  // An error while checking counts as no file, so no question is asked.
  if (fs::exists(file, ec) && !args.overwriteFile &&
      !confirm("File " + file.string() + " already exists. Overwrite it?", out, err))
    return 1;
  // Written to a new file of a random name beside the target and renamed over it, so a failed
  // export leaves the old file and a link planted at either name is never followed.
  if (platform::replaceFile(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}) !=
      platform::kSuccess)
    return fail(err, "Cannot write " + file.string() + ".");
  out << kDone << '\n';
  return 0;
}

int importFile(const Arguments& args, std::ostream& out, std::ostream& err) {
  const fs::path file = args.positional[0];
  std::error_code ec;
  // Refuses directories, missing paths and paths that cannot be examined.
  if (!fs::is_regular_file(file, ec)) return fail(err, "Cannot open " + file.string() + ".");
  if (fs::file_size(file, ec) > platform::kMaxRegedit4Size)
    return fail(err, file.string() + " is larger than " + std::to_string(platform::kMaxRegedit4Size >> 20) + " MB.");
  std::ifstream stream(file, std::ios::binary);
  // Bounded even when the file grows while it is read: the importer refuses the excess.
  std::string text;
  char chunk[65536];
  // Stops once text passes the limit, so it never holds more than the limit plus one 65536-byte
  // chunk.
  while (stream && text.size() <= platform::kMaxRegedit4Size) {
    stream.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<std::size_t>(stream.gcount()));
  }
  // bad() reports a read error; reaching end of file sets only eof and fail, which end the loop
  // normally.
  if (stream.bad()) return fail(err, "Cannot read " + file.string() + ".");
  platform::Regedit4Error error;
  ErrorCode e = platform::importRegedit4(
      text, error, args.keepValues ? platform::ExistingValues::Keep : platform::ExistingValues::Replace);
  if (e == platform::kSuccess) {
    out << kDone << '\n';
    return 0;
  }
  // A positive line number locates where the text was refused; otherwise the importer's message,
  // or the code's message, is shown.
  if (error.line > 0)
    return fail(
        err, file.string() + ", line " + std::to_string(error.line) + ": " + error.message + ". Nothing was imported.");
  return fail(err,
              "Cannot import " + file.string() + ": " + (error.message.empty() ? registryMessage(e) : error.message));
}

// Printed by the Help operation, which parseArguments chooses for "/?" or when no operation verb
// is given.
const char* const kUsage =
    "orvan-reg: reads and writes the registry of the emulated machine.\n"
    "\n"
    "  orvan-reg QUERY KEY [/v NAME | /ve] [/s]\n"
    "  orvan-reg ADD KEY [/v NAME | /ve] [/t TYPE] [/s SEPARATOR] [/d DATA] [/f]\n"
    "  orvan-reg DELETE KEY [/v NAME | /ve | /va] [/f]\n"
    "  orvan-reg EXPORT KEY FILE [/y]\n"
    "  orvan-reg IMPORT FILE [/keep]\n"
    "\n"
    "  KEY   HKLM\\path, HKCU\\path or HKCR\\path (or HKEY_LOCAL_MACHINE, ...)\n"
    "  TYPE  REG_SZ (default), REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_DWORD_BIG_ENDIAN,\n"
    "        REG_QWORD, REG_BINARY, REG_NONE\n"
    "  DATA  numbers in decimal or 0x hex; binary data as hex digits; REG_MULTI_SZ items\n"
    "        separated by \\0 unless /s gives another separator\n"
    "  /f    overwrite or delete without asking; without it, orvan-reg asks on a terminal\n"
    "        and refuses when there is none\n"
    "  /keep values the registry already holds stay; only missing ones are imported\n"
    "\n"
    "The machine is $ORVAN_ROOT. Exit code 0 on success, 1 on failure.\n";

}  // namespace

// Returns the handler's exit code; the final return covers a value outside the enumeration.
int runCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
  switch (args.operation) {
    case Operation::Help: out << kUsage; return 0;
    case Operation::Query: return query(args, out, err);
    case Operation::Add: return add(args, out, err);
    case Operation::Delete: return remove(args, out, err);
    case Operation::Export: return exportKey(args, out, err);
    case Operation::Import: return importFile(args, out, err);
  }
  return 1;
}

}  // namespace orvanreg
