// The SMTP client and message of a submission: one message with a text body and attached
// files, sent over SMTP through libcurl (MIME with base64 attachments, STARTTLS whenever the
// server offers it), which the first Connect loads (submission/CurlLibrary.h). The transfer runs on the calling thread
// through curl's multi interface and lets the caller's event pump run between steps, so a user interface stays
// responsive and its cancel button can set the abort flag; the transfer then stops at once.
#pragma once

#include "services/MailAccounts.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct CurlLibrary;

struct MailMessage {
  std::string userName;   // display name of the sender
  std::string sender;     // sender address
  std::string recipient;  // recipient address
  std::string subject;
  std::vector<std::string> lines;  // the body, one item per line (UTF-8)
  std::string charset = "ISO-8859-1";
  std::vector<std::string> attachments;  // paths
};

// Name of the message's character set for a font character-set code.
const char* MailCharsetName(int code);
// A header text as it may stand in a header: unchanged when plain printable ASCII, else one
// or more RFC 2047 encoded words (UTF-8, base64).
std::string EncodeHeaderText(const std::string& text);
// True when the text can go into a header or an SMTP command: no CR, LF or NUL.
bool IsSafeHeaderText(const std::string& text);

class SmtpClient {
 public:
  enum class Progress { Encoding, Sending };
  using ProgressEvent = std::function<void(Progress, int percent)>;
  using EventPump = std::function<void()>;

  SmtpClient();
  ~SmtpClient();
  SmtpClient(const SmtpClient&) = delete;
  SmtpClient& operator=(const SmtpClient&) = delete;

  void SetHost(const std::string& host) { host_ = host; }
  const std::string& Host() const { return host_; }
  // Port used when the host names none ("host:port" names its own).
  void SetPort(unsigned port) { port_ = port; }
  void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
  // A PEM file of certificate authorities trusted for the server's certificate besides the
  // system's; empty for the system's alone. A server that offers STARTTLS must show a
  // certificate they vouch for, or nothing is sent. Taken when a session starts.
  void SetCaFile(const std::string& path) { caFile_ = path; }
  void SetProgressEvent(ProgressEvent event) { progress_ = std::move(event); }
  void SetEventPump(EventPump pump) { pump_ = std::move(pump); }

  // Checks the host and prepares a session; the connection itself is made by the first
  // send and then kept until Quit. False (and the error flag) for a host that is not a
  // host name or address, or when libcurl cannot be loaded.
  bool Connect();
  bool Connected() const { return connected_; }
  // Sends the message to the connected host. False on any failure, with the error flag and
  // the last error text set (the server's answer when there was one).
  bool SendMessage(const MailMessage& message);
  // Ends the session (the server is sent QUIT when a connection is open).
  void Quit();

  void Abort() { abort_ = true; }
  void ClearAbort() { abort_ = false; }
  bool Aborted() const { return abort_; }
  bool Error() const { return error_; }
  const std::string& LastError() const { return lastError_; }

 private:
  bool fail(std::string text);
  void pump() const;

  std::string host_;
  unsigned port_ = 25;
  std::chrono::milliseconds timeout_{30000};
  std::string caFile_;
  ProgressEvent progress_;
  EventPump pump_;
  std::atomic<bool> abort_{false};
  bool connected_ = false;
  bool error_ = false;
  std::string lastError_;
  const CurlLibrary* api_ = nullptr;
  void* curl_ = nullptr;  // the session's easy handle; keeps the connection between messages
};
