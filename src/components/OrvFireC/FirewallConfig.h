// The firewall's settings file "OrvFire.cfg" in its folder: UTF-8 text, one setting a line.
//   mode=<0..2>   wifi=<0|1>   netbios=<0|1>   report=<blocked connections so far>
//   app=<action 0..2>|<program path>          (one line per application rule)
//   sys=<0|1>|<system rule name>              (one line per system rule)
// Blank lines and lines starting with "#" are skipped. The reader is bounded (file size, line
// length, rule count) and refuses unknown keys and malformed values.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace firewall {

inline constexpr std::size_t kMaxFileSize = 1u << 20;
inline constexpr std::size_t kMaxLineLength = 2048;
inline constexpr std::size_t kMaxRules = 4096;

struct Config {
  std::uint32_t mode = 1;
  std::uint32_t wifi = 1;
  std::uint32_t netbios = 0;
  std::uint32_t report = 0;
  std::map<std::string, std::uint32_t> applicationRules;  // path -> action
  std::map<std::string, std::uint32_t> systemRules;       // name -> enabled
  bool operator==(const Config&) const = default;
};

std::optional<Config> parseConfig(std::string_view text);
std::string formatConfig(const Config& config);

}  // namespace firewall
