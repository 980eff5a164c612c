/*
 * Reads and writes the firewall settings text. parseConfig walks the text line by line, drops one
 * trailing carriage return, skips blank and comment lines, and fills a Config that starts from its
 * defaults. It refuses the whole text at the first bad line. A later line with the same key
 * overwrites an earlier one. formatConfig writes the four numeric keys and then each rule in map
 * order, in the form parseConfig reads.
 */
#include "FirewallConfig.h"

#include <charconv>

namespace firewall {

namespace {

// from_chars accepts neither a sign nor spaces, and reports a value too large for 32 bits as an
// error; for example "3" against max 2 fails.
bool number(std::string_view text, std::uint32_t max, std::uint32_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out <= max;
}

// "<number>|<text>" with a non-empty text without line breaks: a carriage return left in the
// text (the reader drops only the one that ends the line) would not read back the same.
bool numberAndText(std::string_view value, std::uint32_t max, std::uint32_t& n, std::string& text) {
  // The split is at the first bar, so "1|a|b" gives the number 1 and the text "a|b".
  const std::size_t bar = value.find('|');
  if (bar == std::string_view::npos || bar + 1 >= value.size()) return false;
  if (value.find('\r', bar + 1) != std::string_view::npos) return false;
  if (!number(value.substr(0, bar), max, n)) return false;
  text = std::string(value.substr(bar + 1));
  return true;
}

}  // namespace

std::optional<Config> parseConfig(std::string_view text) {
  if (text.size() > kMaxFileSize) return std::nullopt;
  Config config;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is consumed whole, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The length check comes before the comment skip, so an overlong comment line also refuses the
    // file.
    if (line.size() > kMaxLineLength) return std::nullopt;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    std::uint32_t n = 0;
    std::string name;
    if (key == "mode") {
      if (!number(value, 2, config.mode)) return std::nullopt;
    } else if (key == "wifi") {
      if (!number(value, 1, config.wifi)) return std::nullopt;
    } else if (key == "netbios") {
      if (!number(value, 1, config.netbios)) return std::nullopt;
    } else if (key == "report") {
      if (!number(value, UINT32_MAX, config.report)) return std::nullopt;
    } else if (key == "app") {
      // The limit counts entries already held, so once kMaxRules rules are held even a repeated
      // path is refused.
      if (!numberAndText(value, 2, n, name) || config.applicationRules.size() >= kMaxRules) return std::nullopt;
      config.applicationRules[name] = n;
    } else if (key == "sys") {
      if (!numberAndText(value, 1, n, name) || config.systemRules.size() >= kMaxRules) return std::nullopt;
      config.systemRules[name] = n;
    } else {
      return std::nullopt;
    }
  }
  return config;
}

std::string formatConfig(const Config& config) {
  // Starts with "#", so parseConfig skips it on the way back in.
  std::string out = "# Firewall settings, written by OrvFireC\n";
  out += "mode=" + std::to_string(config.mode) + "\n";
  out += "wifi=" + std::to_string(config.wifi) + "\n";
  out += "netbios=" + std::to_string(config.netbios) + "\n";
  out += "report=" + std::to_string(config.report) + "\n";
  for (const auto& [path, action] : config.applicationRules) out += "app=" + std::to_string(action) + "|" + path + "\n";
  for (const auto& [name, enabled] : config.systemRules) out += "sys=" + std::to_string(enabled) + "|" + name + "\n";
  return out;
}

}  // namespace firewall
