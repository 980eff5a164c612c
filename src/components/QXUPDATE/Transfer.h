// Downloads of the update engine through libcurl: http, https (certificates checked) and
// file addresses, redirects only to http or https, the proxy of the configuration store
// (its credentials are given to libcurl as options, never put into an address), and a
// transfer that stalls is given up after a bounded time. Results are 0, an HTTP status, a
// WinINet-style code (QXUPDATE_NET_*) or an engine code (cancelled, a failed write).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qxupdate {

struct ProxySettings {
  bool use = false;
  std::string host;
  std::uint32_t port = 0;
  bool authenticate = false;
  std::string user;
  std::string password;
};

struct TransferLimits {
  long connectSeconds = 15;
  long stallSeconds = 30;      // less than one byte a second for this long ends the transfer
  std::uint64_t maxBytes = 0;  // a body larger than this ends the transfer (0: no limit)
};

// Receives the body in pieces; returns 0 to go on or the code to fail with.
using BodySink = std::function<std::int32_t(const std::uint8_t* data, std::size_t size)>;
// Called while the transfer runs; true asks it to stop (code 40).
using CancelCheck = std::function<bool(std::uint64_t done, std::uint64_t expected)>;

// Initialises libcurl once per process (call before threads start transfers).
bool transferLibraryReady();

// The scheme of an address the engine may download from: http, https or file.
bool allowedAddress(const std::string& address);

// The downloads of one run. They share one libcurl handle, so the requests of a run reuse
// the server's (or the proxy's) connection and its name look-up instead of opening new ones.
class Transfer {
 public:
  Transfer();
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  std::int32_t fetch(const std::string& url, const ProxySettings& proxy, const TransferLimits& limits,
                     const BodySink& sink, const CancelCheck& cancel);

 private:
  void* curl_;  // CURL*, null when libcurl could not make one
};

}  // namespace qxupdate
