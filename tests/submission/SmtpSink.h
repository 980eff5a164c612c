// A real SMTP server (smtp_sink.py over aiosmtpd) on a loopback port for the life of the
// object, storing what it receives in a folder.
#pragma once

#include <QProcess>

#include <filesystem>
#include <string>

class SmtpSink {
 public:
  // StartTls: Store behind STARTTLS, which the server requires before MAIL, with a new
  // self-signed certificate for 127.0.0.1 (CertificatePath); FOLDER/handshakes logs how each
  // handshake ended and <n>.tls the TLS version of the session that brought message n.
  enum class Mode { Store, Stall, Discard, Refuse, StartTls };
  explicit SmtpSink(const std::filesystem::path& folder, Mode mode = Mode::Store);
  ~SmtpSink();

  unsigned Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Waits up to a few seconds for message n (1-based) to be stored; its base path, or empty.
  std::filesystem::path WaitForMessage(int n) const;
  int MessageCount() const;
  // StartTls: waits up to a few seconds for `count` handshakes to be logged; the log.
  std::string WaitForHandshakes(int count) const;
  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path CertificatePath() const { return folder_ / "tls" / "cert.pem"; }

  // A loopback server on which nothing listens (port 1, never served here).
  static constexpr const char* kDeadServer = "127.0.0.1:1";

 private:
  std::filesystem::path folder_;
  QProcess process_;
  unsigned port_ = 0;
};

std::string ReadWholeFile(const std::filesystem::path& path);
