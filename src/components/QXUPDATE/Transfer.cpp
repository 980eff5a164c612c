/*
 * Wraps one reused libcurl easy handle. fetch() resets it, sets the address, protocol limits,
 * timeouts, callbacks and proxy, then runs the request synchronously. onBody and onProgress share
 * a Context on the stack of fetch(). The callbacks enforce the byte limit, forward body pieces to
 * the sink, poll the cancel check and record an engine code. fetch() returns that code first, then
 * a proxy or HTTP status, then a QXUPDATE_NET_* code from networkCode().
 */
#include "Transfer.h"

#include "interfaces/QXUPDATE.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace qxupdate {

namespace {

// Lives only during curl_easy_perform; failure holds the code that made a callback abort, which
// takes precedence over libcurl's own result.
struct Context {
  const BodySink* sink;
  const CancelCheck* cancel;
  std::uint64_t maxBytes;
  std::uint64_t received = 0;
  std::int32_t failure = 0;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* c = static_cast<Context*>(user);
  const std::size_t bytes = size * count;
  c->received += bytes;
  // The limit is checked on the running total before the sink sees the piece. With maxBytes 1000,
  // pieces of 600 and 600 pass the first and refuse the second, so the sink never receives more
  // than the limit.
  if (c->maxBytes != 0 && c->received > c->maxBytes) {
    c->failure = QXUPDATE_ERR_BAD_FILE;
    // Makes libcurl abort with a write error; the reason stays in failure.
    return CURL_WRITEFUNC_ERROR;
  }
  if (const std::int32_t code = (*c->sink)(reinterpret_cast<const std::uint8_t*>(data), bytes)) {
    c->failure = code;
    return CURL_WRITEFUNC_ERROR;
  }
  return bytes;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* c = static_cast<Context*>(user);
  // An empty cancel function never cancels; now and total are libcurl's downloaded and expected
  // byte counts, with total 0 while unknown.
  if (*c->cancel && (*c->cancel)(static_cast<std::uint64_t>(now), static_cast<std::uint64_t>(total))) {
    c->failure = QXUPDATE_ERR_CANCELLED;
    // A non-zero return makes libcurl abort the transfer.
    return 1;
  }
  return 0;
}

std::int32_t networkCode(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return QXUPDATE_NET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return QXUPDATE_NET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return QXUPDATE_NET_CANNOT_CONNECT;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_TOO_MANY_REDIRECTS: return QXUPDATE_NET_BAD_ADDRESS;
    case CURLE_FILE_COULDNT_READ_FILE:
    // A missing file: address or a missing remote file is reported as HTTP 404, like a missing
    // file on a web server.
    case CURLE_REMOTE_FILE_NOT_FOUND: return 404;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: return QXUPDATE_NET_SECURE_FAILURE;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return QXUPDATE_NET_CONNECTION_RESET;
    default: return QXUPDATE_NET_CONNECTION_ABORTED;  // closed early, nothing or half received
  }
}

// A proxy host as typed in the settings: an optional "http://", a name or address, no
// credentials, path or blanks.
bool proxyHost(const std::string& typed, std::string& host) {
  host = typed;
  if (host.rfind("http://", 0) == 0) host.erase(0, 7);
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (host.empty() || host.size() > 255) return false;
  // The set leaves out '@', '/' and blanks, so credentials, paths and spaces are refused; ':' and
  // brackets let a port or an IPv6 literal such as [::1] through.
  return std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
  });
}

}  // namespace

bool transferLibraryReady() {
  static std::once_flag once;
  static bool ready = false;
  // call_once makes concurrent first calls wait for one init; a failed init is remembered and not
  // retried.
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ready;
}

bool allowedAddress(const std::string& address) {
  auto starts = [&](const char* scheme) {
    const std::size_t n = std::char_traits<char>::length(scheme);
    if (address.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://") || starts("file://");
}

// A null handle makes every fetch() fail with QXUPDATE_NET_CONNECTION_ABORTED.
Transfer::Transfer() : curl_(transferLibraryReady() ? curl_easy_init() : nullptr) {}

Transfer::~Transfer() {
  if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

std::int32_t Transfer::fetch(const std::string& url, const ProxySettings& proxy, const TransferLimits& limits,
                             const BodySink& sink, const CancelCheck& cancel) {
  if (!curl_) return QXUPDATE_NET_CONNECTION_ABORTED;
  if (!allowedAddress(url)) return QXUPDATE_NET_BAD_ADDRESS;
  CURL* h = static_cast<CURL*>(curl_);
  // Every option of the previous request goes; its open connection and look-ups stay.
  curl_easy_reset(h);
  Context context{&sink, &cancel, limits.maxBytes};

  // Folder names with blanks are common in file addresses; a blank is not valid in a URL.
  std::string address;
  for (char c : url) address += c == ' ' ? std::string("%20") : std::string(1, c);
  curl_easy_setopt(h, CURLOPT_URL, address.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // Redirects may not lead to a file address, so a server cannot send the engine to a local file.
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  // HTTP statuses of 400 and above end the transfer as CURLE_HTTP_RETURNED_ERROR instead of
  // arriving as a body.
  curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  // libcurl uses no signals for its timeouts, as needed when several threads use it.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &context);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &context);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  // Pieces handed to onBody are at most 256 KiB.
  curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 256L * 1024L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Orvan-Update/1");

  // Only the product's own proxy settings apply, never the environment's.
  std::string host;
  if (proxy.use) {
    if (!proxyHost(proxy.host, host) || proxy.port == 0 || proxy.port > 65535) return QXUPDATE_NET_BAD_ADDRESS;
    curl_easy_setopt(h, CURLOPT_PROXY, host.c_str());
    curl_easy_setopt(h, CURLOPT_PROXYPORT, static_cast<long>(proxy.port));
    curl_easy_setopt(h, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    // An empty no-proxy list sends every host, local ones included, through the proxy.
    curl_easy_setopt(h, CURLOPT_NOPROXY, "");
    if (proxy.authenticate) {
      curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxy.user.c_str());
      curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxy.password.c_str());
      // CURLAUTH_ANY lets libcurl pick whichever scheme the proxy offers.
      curl_easy_setopt(h, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
    }
  } else {
    // An empty proxy string turns proxy use off, including proxies named by environment variables.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
  }

  const CURLcode result = curl_easy_perform(h);
  if (result == CURLE_OK) return 0;
  // A callback's code (size limit, sink failure or cancel) wins over libcurl's result.
  if (context.failure != 0) return context.failure;
  long status = 0;
  // The proxy's answer to CONNECT, such as 407, is reported before the server's status.
  curl_easy_getinfo(h, CURLINFO_HTTP_CONNECTCODE, &status);
  if (status >= 400) return static_cast<std::int32_t>(status);
  status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // The server status counts only when FAILONERROR ended the transfer, so a 404 answer returns
  // 404.
  if (result == CURLE_HTTP_RETURNED_ERROR && status >= 400) return static_cast<std::int32_t>(status);
  return networkCode(result);
}

}  // namespace qxupdate
