/*
 * Sends one mail message over SMTP through a libcurl loaded at run time: header texts and
 * addresses are checked for line breaks first, then the body and attachments become a MIME post,
 * and the transfer runs on curl's multi interface on the calling thread. Connect only checks the
 * host and creates the easy handle. SendMessage must follow it and reuses that handle, so a server
 * connection can stay open between messages, and Quit or the destructor frees it. The progress
 * event, the event pump and the abort flag are the caller's hooks into a running transfer.
 */
#include "submission/SmtpClient.h"

#include "submission/CurlLibrary.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringConverter>

#include <cstring>
#include <filesystem>
#include <memory>

namespace {

bool isPlainAscii(const std::string& text) {
  // Only bytes 0x20 through 0x7E count, so a tab, any control byte or any UTF-8 byte sends the
  // text to encoded words.
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

// "<addr>" for the SMTP envelope; refused when it could break the command.
bool envelopeAddress(const std::string& address, std::string& out) {
  if (address.empty() || !IsSafeHeaderText(address)) return false;
  for (unsigned char c : address)
    if (c <= ' ' || c == '<' || c == '>' || c == 0x7f) return false;
  out = "<" + address + ">";
  return true;
}

// The body in the message's character set; UTF-8 when that set cannot hold it.
QByteArray encodeBody(const std::string& text, std::string& charset) {
  // The input is read as UTF-8, and the stateless encoder converts the whole body in one call.
  const QString body = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  QStringEncoder encoder(charset.c_str(), QStringConverter::Flag::Stateless);
  // An unknown set name gives an invalid encoder, and a character the set cannot hold sets the
  // error flag. Both fall back to UTF-8, and charset is rewritten so the caller's content type
  // names the bytes actually sent.
  if (encoder.isValid()) {
    QByteArray bytes = encoder.encode(body);
    if (!encoder.hasError()) return bytes;
  }
  charset = "UTF-8";
  return body.toUtf8();
}

}  // namespace

const char* MailCharsetName(int code) {
  switch (code) {
    case 128: return "SHIFT-JIS";
    case 130: return "Johab";
    case 134: return "GB2312";
    case 136: return "BIG5";
    case 161: return "WINDOWS-1253";
    case 204: return "WINDOWS-1251";
    case 238: return "WINDOWS-1250";
    // Any other code, zero included, yields ISO-8859-1.
    default: return "ISO-8859-1";
  }
}

bool IsSafeHeaderText(const std::string& text) {
  // The string is built with length 3 so the zero byte is in the searched set; a plain literal
  // would end at it and search for CR and LF only.
  return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

std::string EncodeHeaderText(const std::string& text) {
  if (isPlainAscii(text)) return text;
  // Encoded words of at most 75 characters: 45 bytes of UTF-8 each, never splitting a
  // character.
  std::string result;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // 45 bytes become 60 base64 characters; with the 12 of "=?UTF-8?B?" and "?=", each word is 72
    // characters, under the limit of 75.
    std::size_t end = std::min(text.size(), pos + 45);
    while (end < text.size() && end > pos && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    const QByteArray chunk = QByteArray(text.data() + pos, static_cast<qsizetype>(end - pos)).toBase64();
    // Later words go on folded header lines: CR LF, then a space.
    if (!result.empty()) result += "\r\n ";
    result += "=?UTF-8?B?" + chunk.toStdString() + "?=";
    pos = end;
  }
  return result;
}

SmtpClient::SmtpClient() = default;

SmtpClient::~SmtpClient() { Quit(); }

bool SmtpClient::fail(std::string text) {
  error_ = true;
  lastError_ = std::move(text);
  return false;
}

void SmtpClient::pump() const {
  if (pump_) pump_();
}

bool SmtpClient::Connect() {
  error_ = false;
  lastError_.clear();
  // The host is checked on every call; an invalid host fails even while a session is open, and
  // that session stays open.
  if (!IsSafeHeaderText(host_) || !ParseMailServer(host_)) return fail("Invalid mail server name");
  // An open session keeps its handle and any connection it holds.
  if (connected_) return true;
  api_ = LoadCurlLibrary();
  curl_ = api_ ? api_->curl_easy_init() : nullptr;
  if (!curl_) return fail("The mail transport could not be started");
  // The CA file is set only on a newly created handle, so a change takes effect after Quit and the
  // next Connect.
  if (!caFile_.empty()) api_->curl_easy_setopt(static_cast<CURL*>(curl_), CURLOPT_CAINFO, caFile_.c_str());
  connected_ = true;
  return true;
}

void SmtpClient::Quit() {
  if (curl_) api_->curl_easy_cleanup(static_cast<CURL*>(curl_));  // sends QUIT on an open connection
  // Clearing both lets the next Connect create a fresh handle, and a second Quit finds no handle
  // to clean up.
  curl_ = nullptr;
  connected_ = false;
}

bool SmtpClient::SendMessage(const MailMessage& message) {
  error_ = false;
  lastError_.clear();
  if (!connected_ || !curl_) return fail("Not connected");
  // The host is parsed again to get the host and port for the URL.
  const auto server = ParseMailServer(host_);
  if (!server) return fail("Invalid mail server name");

  std::string from, to;
  // The display name and subject are checked because a line break in them would add header lines;
  // the addresses are checked by envelopeAddress.
  for (const std::string* text : {&message.userName, &message.subject})
    if (!IsSafeHeaderText(*text)) return fail("A header text holds a line break or a zero character");
  if (!envelopeAddress(message.sender, from)) return fail("Invalid sender address");
  if (!envelopeAddress(message.recipient, to)) return fail("Invalid recipient address");

  if (progress_) progress_(Progress::Encoding, 0);
  const CurlLibrary& api = *api_;
  CURL* curl = static_cast<CURL*>(curl_);
  // The unique_ptr frees the MIME data on every return, including an attachment failure.
  std::unique_ptr<curl_mime, decltype(api.curl_mime_free)> mime(api.curl_mime_init(curl), api.curl_mime_free);
  // One item per line; line feeds inside an item become CR LF as SMTP wants them.
  std::string body;
  for (const std::string& line : message.lines) {
    for (char c : line) {
      // A line feed gets a CR in front unless one already precedes it: "a\nb" becomes
      // "a\r\nb\r\n", while "a\r\nb" keeps its single CR.
      if (c == '\n' && (body.empty() || body.back() != '\r')) body += '\r';
      body += c;
    }
    body.append("\r\n");
  }
  // An empty charset in the message falls back to ISO-8859-1; encodeBody may still change it to
  // UTF-8.
  std::string charset = message.charset.empty() ? "ISO-8859-1" : message.charset;
  const QByteArray bodyBytes = encodeBody(body, charset);
  curl_mimepart* text = api.curl_mime_addpart(mime.get());
  api.curl_mime_data(text, bodyBytes.constData(), static_cast<std::size_t>(bodyBytes.size()));
  api.curl_mime_type(text, ("text/plain; charset=" + charset).c_str());
  api.curl_mime_encoder(text, "quoted-printable");
  for (const std::string& path : message.attachments) {
    curl_mimepart* part = api.curl_mime_addpart(mime.get());
    // A failing call for an attachment ends the send, with its path in the error, before the
    // transfer begins.
    if (api.curl_mime_filedata(part, path.c_str()) != CURLE_OK) return fail("Cannot read the attachment " + path);
    // Only the file's own name, without its folder, is sent as the attachment's name.
    api.curl_mime_filename(part, std::filesystem::path(path).filename().string().c_str());
    api.curl_mime_type(part, "application/octet-stream");
    api.curl_mime_encoder(part, "base64");
  }
  if (progress_) progress_(Progress::Encoding, 100);

  const std::string fromHeader =
      "From: " + (message.userName.empty() ? from : EncodeHeaderText(message.userName) + " " + from);
  const std::string toHeader = "To: " + to;
  const std::string subjectHeader = "Subject: " + EncodeHeaderText(message.subject);
  std::unique_ptr<curl_slist, decltype(api.curl_slist_free_all)> headers(nullptr, api.curl_slist_free_all);
  for (const std::string* h : {&fromHeader, &toHeader, &subjectHeader})
    headers.reset(api.curl_slist_append(headers.release(), h->c_str()));
  std::unique_ptr<curl_slist, decltype(api.curl_slist_free_all)> recipients(api.curl_slist_append(nullptr, to.c_str()),
                                                                            api.curl_slist_free_all);

  const std::string url = "smtp://" + server->host + ":" + std::to_string(server->port);
  char errorText[CURL_ERROR_SIZE] = {};
  api.curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  api.curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  api.curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
  api.curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  api.curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
  api.curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  // STARTTLS whenever the server offers it; its certificate is then checked (a failed check
  // ends the transfer, nothing goes in the clear after it).
  api.curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  api.curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  api.curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024L);
  api.curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout_.count()));
  // The time-out is kept in milliseconds, but this option takes seconds, rounded up: 30000 becomes
  // 30 and 1500 becomes 2.
  api.curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>((timeout_.count() + 999) / 1000));
  // A transfer that moves nothing for the time-out is a stalled server.
  api.curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  api.curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>((timeout_.count() + 999) / 1000));
  // The server's last refusal (a 4xx or 5xx answer), for the error text.
  std::string serverAnswer;
  api.curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &serverAnswer);
  api.curl_easy_setopt(
      curl, CURLOPT_DEBUGFUNCTION, +[](CURL*, curl_infotype type, char* data, size_t size, void* answer) {
        // For SMTP, incoming header data are the server's reply lines. The last one starting with
        // 4 or 5 is kept, cut to 512 bytes and stripped of trailing CR or LF.
        if (type == CURLINFO_HEADER_IN) {
          std::string line(data, std::min<size_t>(size, 512));
          while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
          if (!line.empty() && (line[0] == '4' || line[0] == '5')) *static_cast<std::string*>(answer) = line;
        }
        return 0;
      });
  // libcurl calls the debug function only while verbose output is on.
  api.curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  // Progress must be switched on for the transfer-info function to be called.
  api.curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  api.curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  api.curl_easy_setopt(
      curl, CURLOPT_XFERINFOFUNCTION,
      +[](void* data, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) -> int {
        auto* self = static_cast<SmtpClient*>(data);
        if (self->progress_ && ultotal > 0) self->progress_(Progress::Sending, static_cast<int>(ulnow * 100 / ultotal));
        // A nonzero return makes libcurl stop the transfer with CURLE_ABORTED_BY_CALLBACK, so an
        // abort set from a pumped event takes effect at the next callback.
        return self->abort_ ? 1 : 0;
      });

  CURLM* multi = api.curl_multi_init();
  api.curl_multi_add_handle(multi, curl);
  int running = 1;
  CURLcode result = CURLE_OK;
  // Each turn checks the abort flag, drives the transfer, waits up to 20 ms for socket activity,
  // then runs the caller's event pump, where a cancel button can call Abort.
  while (running) {
    if (abort_) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    if (api.curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_SEND_ERROR;
      break;
    }
    if (running) api.curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    pump();
  }
  int pending = 0;
  while (CURLMsg* msg = api.curl_multi_info_read(multi, &pending))
    if (msg->msg == CURLMSG_DONE) result = msg->data.result;
  api.curl_multi_remove_handle(multi, curl);
  api.curl_multi_cleanup(multi);
  // The easy handle outlives this call, but the MIME data, header lists, error buffer and answer
  // string die on return, so every option pointing at them is cleared.
  api.curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
  api.curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  api.curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
  api.curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  api.curl_easy_setopt(curl, CURLOPT_DEBUGDATA, nullptr);
  api.curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);

  // An abort raised after the transfer already succeeded still counts as a cancel.
  if (result == CURLE_OK && abort_) result = CURLE_ABORTED_BY_CALLBACK;
  if (result != CURLE_OK) {
    // An aborted transfer leaves the connection in an unknown state: start afresh next time.
    if (result == CURLE_ABORTED_BY_CALLBACK) {
      Quit();
      return fail("Cancelled");
    }
    // libcurl's detailed error text is preferred, with its generic text for the code as a
    // fallback; the server's refusal is appended in parentheses.
    std::string reason = errorText[0] ? errorText : api.curl_easy_strerror(result);
    if (!serverAnswer.empty()) reason += " (" + serverAnswer + ")";
    return fail(reason);
  }
  if (progress_) progress_(Progress::Sending, 100);
  return true;
}
