// Helpers shared by the services tests.
#pragma once

#include "platform/registry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// The product folder of the build with a trailing separator.
std::string productFolder();
// A folder of damaged libraries ("no-chsize", "no-text2", "no-change"), with separator.
std::string fixtureFolder(const std::string& name);

void setDword(platform::RegRoot root, const std::string& key, const std::string& name, std::uint32_t value);
void setString(platform::RegRoot root, const std::string& key, const std::string& name, const std::string& value);
// Points "Instalador" at a folder (a separator is added).
void setInstallFolder(const std::filesystem::path& folder);

void writeFile(const std::filesystem::path& path, const std::string& content);
// Builds a product-information file from its text description and writes it to path.
void writeProductInfo(const std::filesystem::path& path, const std::string& description);
std::string readFile(const std::filesystem::path& path);

// Runs fn in a child process that has given up root (uid/gid 65534), so that file
// permissions apply; returns fn's result.
bool runUnprivileged(const std::function<bool()>& fn);

// Waits up to a few seconds for a file to appear with some content.
std::string waitForFile(const std::filesystem::path& path);

// A program that appends its arguments, one a line, to a file.
void writeRecorder(const std::filesystem::path& program, const std::filesystem::path& log);
