// Sending a 10 MB attachment to an SMTP server on loopback (aiosmtpd, storing nothing):
// the submission's SMTP client against the curl program sending the same message
// (curl --mail-from --mail-rcpt --upload-file), alternating in one run. Counter
// ratio_vs_curl = our best time / curl's best time: the machine is shared, and the best of
// several sends is the figure least disturbed by other work.
#include "SmtpSink.h"
#include "submission/SmtpClient.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

namespace {

constexpr std::size_t kAttachmentSize = 10 * 1024 * 1024;

std::string attachmentBytes() {
  std::string data(kAttachmentSize, '\0');
  std::uint32_t x = 12345;
  for (char& c : data) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return data;
}

// The same message as curl sends it: headers, a text part and the base64 attachment.
std::string mimeMessage(const std::string& attachment) {
  std::string base64 = QByteArray::fromStdString(attachment).toBase64().toStdString();
  std::string lines;
  for (std::size_t i = 0; i < base64.size(); i += 76) lines += base64.substr(i, 76) + "\r\n";
  return "From: bench@example.org\r\nTo: <lab@example.org>\r\nSubject: SOS Virus. Bench\r\n"
         "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
         "--b1\r\nContent-Type: text/plain; charset=ISO-8859-1\r\n\r\nbody\r\n"
         "--b1\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
         "Content-Disposition: attachment; filename=\"Almacen.pz\"\r\n\r\n" +
         lines + "--b1--\r\n";
}

void BM_MailAttachment(benchmark::State& state) {
  QTemporaryDir folder;
  SmtpSink sink(folder.path().toStdString() + "/mail", SmtpSink::Mode::Discard);
  const std::string attachmentPath = folder.path().toStdString() + "/Almacen.pz";
  const std::string emlPath = folder.path().toStdString() + "/message.eml";
  const std::string attachment = attachmentBytes();
  std::ofstream(attachmentPath, std::ios::binary) << attachment;
  std::ofstream(emlPath, std::ios::binary) << mimeMessage(attachment);

  MailMessage message;
  message.sender = "bench@example.org";
  message.recipient = "lab@example.org";
  message.subject = "SOS Virus. Bench";
  message.lines = {"body"};
  message.attachments = {attachmentPath};

  using Clock = std::chrono::steady_clock;
  Clock::duration ours = Clock::duration::max(), theirs = Clock::duration::max();
  for (auto _ : state) {
    auto start = Clock::now();
    SmtpClient client;
    client.SetHost(sink.Address());
    if (!client.Connect() || !client.SendMessage(message)) state.SkipWithError(client.LastError().c_str());
    client.Quit();
    ours = std::min(ours, Clock::now() - start);

    start = Clock::now();
    const int exitCode = QProcess::execute(
        "curl", {"-s", "--url", QString::fromStdString("smtp://" + sink.Address()), "--mail-from", "bench@example.org",
                 "--mail-rcpt", "lab@example.org", "--upload-file", QString::fromStdString(emlPath)});
    theirs = std::min(theirs, Clock::now() - start);
    if (exitCode != 0) state.SkipWithError("curl failed");
  }
  state.counters["ratio_vs_curl"] =
      std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kAttachmentSize));
}
BENCHMARK(BM_MailAttachment)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
