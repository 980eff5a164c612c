/*
 * Runs an SMTP server script under Python as a child process for the object's lifetime, then reads
 * back what it stored in the folder. The constructor passes the script path and the folder, plus
 * one flag for every mode except Store. For StartTls it first has openssl make a one-day
 * self-signed key and certificate. It then waits for a "PORT n" line on the child's standard
 * output. The waiting helpers poll the folder every 50 ms for at most 100 tries, about five
 * seconds, and the destructor kills the child.
 */
#include "SmtpSink.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

SmtpSink::SmtpSink(const fs::path& folder, Mode mode) : folder_(folder) {
  fs::create_directories(folder_);
  QStringList arguments{QString::fromStdString((fs::path(ORVAN_SMTP_SINK)).string()),
                        QString::fromStdString(folder_.string())};
  if (mode == Mode::Stall) arguments << "--stall";
  if (mode == Mode::Discard) arguments << "--discard";
  if (mode == Mode::Refuse) arguments << "--refuse";
  if (mode == Mode::StartTls) {
    const fs::path key = folder_ / "tls" / "key.pem";
    fs::create_directories(key.parent_path());
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", QString::fromStdString(key.string()),
                              "-out", QString::fromStdString(CertificatePath().string())});
    // A timeout after 30 seconds or a nonzero exit throws with openssl's error output, so a server
    // is never started without its certificate.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
      throw std::runtime_error("openssl made no certificate: " + openssl.readAllStandardError().toStdString());
    arguments << "--starttls" << QString::fromStdString(CertificatePath().string())
              << QString::fromStdString(key.string());
  }
  process_.start(ORVAN_SYSTEM_PYTHON, arguments);
  if (!process_.waitForStarted(5000)) throw std::runtime_error("python3 did not start");
  QElapsedTimer timer;
  timer.start();
  QByteArray output;
  // Output can arrive in pieces, so it is gathered in 200 ms waits until a newline appears or 15
  // seconds pass.
  while (timer.elapsed() < 15000 && !output.contains('\n')) {
    process_.waitForReadyRead(200);
    output += process_.readAllStandardOutput();
  }
  // "PORT 2525\n" gives 2525. Any other output, or text that toUInt cannot parse (it yields 0),
  // leaves port_ at 0.
  if (output.startsWith("PORT ")) port_ = output.mid(5).trimmed().toUInt();
  if (port_ == 0) {
    // The child is killed before throwing, because the destructor never runs for an object whose
    // constructor threw.
    process_.kill();
    process_.waitForFinished(3000);
    throw std::runtime_error("the SMTP server did not start: " + output.toStdString() +
                             process_.readAllStandardError().toStdString());
  }
}

SmtpSink::~SmtpSink() {
  process_.kill();
  process_.waitForFinished(3000);
}

fs::path SmtpSink::WaitForMessage(int n) const {
  const fs::path base = folder_ / std::to_string(n);
  for (int i = 0; i < 100; ++i) {
    // Message n is stored as <n>.eml. The base is returned without an extension so callers can add
    // their own, such as .tls; after 100 tries it returns an empty path.
    if (fs::exists(base.string() + ".eml")) return base;
    QThread::msleep(50);
  }
  return {};
}

std::string SmtpSink::WaitForHandshakes(int count) const {
  std::string log;
  for (int i = 0; i < 100; ++i) {
    log = ReadWholeFile(folder_ / "handshakes");
    // Each logged handshake is one line. After the last try, whatever log was read is returned
    // even if it is short.
    if (std::count(log.begin(), log.end(), '\n') >= count) break;
    QThread::msleep(50);
  }
  return log;
}

int SmtpSink::MessageCount() const {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder_))
    if (entry.path().extension() == ".eml") ++count;
  return count;
}

std::string ReadWholeFile(const fs::path& path) {
  // A missing or unopenable file copies nothing into the stream, so the result is an empty string;
  // WaitForHandshakes relies on this before the log exists.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
