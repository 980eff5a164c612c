#include "SmtpSink.h"

#include <QElapsedTimer>
#include <QThread>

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
  process_.start(ORVAN_SYSTEM_PYTHON, arguments);
  if (!process_.waitForStarted(5000)) throw std::runtime_error("python3 did not start");
  QElapsedTimer timer;
  timer.start();
  QByteArray output;
  while (timer.elapsed() < 15000 && !output.contains('\n')) {
    process_.waitForReadyRead(200);
    output += process_.readAllStandardOutput();
  }
  if (output.startsWith("PORT ")) port_ = output.mid(5).trimmed().toUInt();
  if (port_ == 0) {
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
    if (fs::exists(base.string() + ".eml")) return base;
    QThread::msleep(50);
  }
  return {};
}

int SmtpSink::MessageCount() const {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder_))
    if (entry.path().extension() == ".eml") ++count;
  return count;
}

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
