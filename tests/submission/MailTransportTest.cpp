// Sending submissions to a real SMTP server on loopback.
#include "submission/EnvioSOS.h"

#include "SmtpSink.h"
#include "platform/registry.h"
#include "services/ProductEnvironment.h"
#include "temp_machine.h"

#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using platform::RegRoot;

namespace {

// Same helper as in the other submission tests: ASSERT failures return only from it.
void setProductString(const std::string& name, const std::string& value) {
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(RegRoot::LocalMachine, kProductRegKey, key), platform::kSuccess);
  ASSERT_EQ(key.writeString(name, value), platform::kSuccess);
}

// Returns an empty string when the product key cannot be opened for reading, which lets tests
// check that no server was remembered.
std::string productString(const std::string& name) {
  platform::RegKey key;
  std::string value;
  if (platform::RegKey::open(RegRoot::LocalMachine, kProductRegKey, platform::RegAccess::Read, key) ==
      platform::kSuccess)
    key.readString(name, value);
  return value;
}

// Creates one account under the current user's internet account key with its SMTP server; the
// fallback test shows the transport trying these once the lab relay fails.
void addDiscoveredServer(const std::string& account, const std::string& server) {
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(RegRoot::CurrentUser,
                                     "Software\\Microsoft\\Internet Account Manager\\Accounts\\" + account, key),
            platform::kSuccess);
  ASSERT_EQ(key.writeString("SMTP Server", server), platform::kSuccess);
}

class MailTransportTest : public TempMachineTest {
 protected:
  void SetUp() override {
    product = machine.scratch() / "product";
    fs::create_directories(product);
    setProductString("Version", "7.1.2");
  }
  // The product folder path ends in a slash, and the two numeric fields are left at 0 for every
  // test here.
  SubmissionSetup setup() const { return {product.string() + "/", "Orvan Antivirus", 0, 0}; }

  fs::path product;
};

TEST_F(MailTransportTest, FileSubmissionArrivesWithSubjectBodyAndStore) {
  SmtpSink sink(machine.scratch() / "mail");
  setProductString("LabRelay", sink.Address());
  // The relay written before construction is the server the object picks up.
  TEnvioSOS envio(setup());
  EXPECT_EQ(envio.SmtpServer(), sink.Address());

  // A store with binary content of every byte value.
  const fs::path file = machine.scratch() / "sample.bin";
  std::string content;
  // Multiplying by 7 modulo 256 visits every byte value once in each run of 256, because 7 is odd,
  // so the file holds all 256 values many times over.
  for (int i = 0; i < 70000; ++i) content += static_cast<char>(i * 7 % 256);
  std::ofstream(file, std::ios::binary) << content;
  std::vector<SRenombrado> items(1);
  items[0].path = file.string();
  items[0].kind = 4;
  ASSERT_GT(envio.BuildStore(items), 0u);
  // The store is read before sending so the attachment the sink received can be compared with it
  // byte for byte.
  const std::string store = ReadWholeFile(envio.StorePath());

  QProgressBar bar;
  // The test only lends the bar; Send sets its range and moves it to the end.
  envio.SetProgressBar(&bar);
  envio.SetUserName("Ana");
  ASSERT_TRUE(envio.Send("ana@example.org", "Este programa se comporta raro.", 0, TEnvioSOS::kFiles))
      << envio.LastError();
  EXPECT_EQ(envio.State(), TEnvioSOS::kSent);
  EXPECT_EQ(bar.maximum(), 200);
  EXPECT_EQ(bar.value(), 200);

  const fs::path message = sink.WaitForMessage(1);
  ASSERT_FALSE(message.empty());
  // The sink writes each part of a received message to its own file, named by a suffix on the
  // message path.
  EXPECT_EQ(ReadWholeFile(message.string() + ".subject"), "SOS Virus. Orvan Antivirus (7.1.2)");
  EXPECT_EQ(ReadWholeFile(message.string() + ".to"), kDefaultLabAddress);
  // The envelope file holds the sender and then the recipient, one per line; with no fixed
  // recipient the default lab address is used.
  EXPECT_EQ(ReadWholeFile(message.string() + ".envelope"),
            "ana@example.org\n" + std::string(kDefaultLabAddress) + "\n");
  // rfind with position 0 can only match at the very start, so this checks that the body begins
  // with the 68-dash rule and the user and language lines.
  const std::string body = ReadWholeFile(message.string() + ".body");
  // Line feeds inside an item travel as CR LF.
  EXPECT_EQ(body.rfind("Orvan Antivirus:\r\n" + std::string(68, '-') +
                           "\r\n\r\nUser name (Usuario): Ana\r\n"
                           "Idioma de Orvan Antivirus: Castellano\r\n\r\n\r\n",
                       0),
            0u)
      << body;
  EXPECT_NE(body.find("Descripción del problema:\r\nEste programa se comporta raro.\r\n"), std::string::npos);
  // The attachment must arrive exactly as the store was built.
  EXPECT_EQ(ReadWholeFile(message.string() + ".att.Almacen.pz"), store);
}

TEST_F(MailTransportTest, SupportAndSuggestionSubjectsAndHeads) {
  SmtpSink sink(machine.scratch() / "mail");
  setProductString("LabRelay", sink.Address());
  TEnvioSOS envio(setup());
  // Two sends from one object arrive as two messages, numbered 1 and 2 by the sink in the order
  // received.
  envio.SetTechnicalSupportAddress("support@example.org");
  envio.SetUserName("Ñoño");
  ASSERT_TRUE(envio.Send("ana@example.org", "¿Cómo actualizo?", 0, TEnvioSOS::kSupport)) << envio.LastError();
  ASSERT_TRUE(envio.Send("ana@example.org", "Más colores", 0, TEnvioSOS::kSuggestion)) << envio.LastError();

  const fs::path support = sink.WaitForMessage(1), suggestion = sink.WaitForMessage(2);
  ASSERT_FALSE(support.empty());
  ASSERT_FALSE(suggestion.empty());
  EXPECT_EQ(ReadWholeFile(support.string() + ".subject"), "Technical support Orvan Antivirus (7.1.2)");
  EXPECT_EQ(ReadWholeFile(support.string() + ".to"), "support@example.org");
  const std::string supportBody = ReadWholeFile(support.string() + ".body");
  // A support body opens with the user and current version lines; the enquiry follows under a
  // 52-dash rule.
  EXPECT_EQ(supportBody.rfind("User name (Usuario): Ñoño\r\n\r\nCurrent version (Versión actual): 7.1.2\r\n", 0), 0u)
      << supportBody;
  EXPECT_NE(supportBody.find("Enquiry (Consulta):\r\n" + std::string(52, '-') + "\r\n¿Cómo actualizo?\r\n"),
            std::string::npos);
  EXPECT_EQ(ReadWholeFile(suggestion.string() + ".subject"), "Sugerencia del Orvan Antivirus (7.1.2)");
  // Suggestions go to their own default address, not to the lab or support one.
  EXPECT_EQ(ReadWholeFile(suggestion.string() + ".to"), kDefaultSuggestionsAddress);
  EXPECT_EQ(ReadWholeFile(suggestion.string() + ".body"),
            "Sugerencia:\r\n" + std::string(52, '-') + "\r\nMás colores\r\n\r\n\r\n");
}

TEST_F(MailTransportTest, NonAsciiSubjectIsEncodedAndDecodesBack) {
  SmtpSink sink(machine.scratch() / "mail");
  setProductString("LabRelay", sink.Address());
  SubmissionSetup s = setup();
  // A non-ASCII product name goes into the subject, so the raw message must carry it as a base64
  // UTF-8 encoded word, while the sink's decoded subject reads as plain text.
  s.productName = "Protección Orvan";
  TEnvioSOS envio(s);
  ASSERT_TRUE(envio.Send("ana@example.org", "x", 0, TEnvioSOS::kSuggestion)) << envio.LastError();
  const fs::path message = sink.WaitForMessage(1);
  ASSERT_FALSE(message.empty());
  EXPECT_EQ(ReadWholeFile(message.string() + ".subject"), "Sugerencia del Protección Orvan (7.1.2)");
  EXPECT_NE(ReadWholeFile(message.string() + ".eml").find("=?UTF-8?B?"), std::string::npos);
}

TEST_F(MailTransportTest, FallbackToADiscoveredServerIsRemembered) {
  SmtpSink sink(machine.scratch() / "mail");
  // With the relay dead, the accounts are tried in turn: account 1 holds CR LF and an SMTP
  // command, 2 is unreachable, 3 is the sink and 4 is after it; the sink receiving exactly one
  // message shows the transport stopped at the first working server.
  setProductString("LabRelay", SmtpSink::kDeadServer);
  addDiscoveredServer("1", "bad server\r\nRCPT TO:<x@example.org>");
  addDiscoveredServer("2", SmtpSink::kDeadServer);
  addDiscoveredServer("3", sink.Address());
  addDiscoveredServer("4", "127.0.0.1:2");
  TEnvioSOS envio(setup());
  ASSERT_TRUE(envio.Send("ana@example.org", "x", 0, TEnvioSOS::kSuggestion)) << envio.LastError();
  EXPECT_EQ(envio.State(), TEnvioSOS::kSent);
  ASSERT_FALSE(sink.WaitForMessage(1).empty());
  EXPECT_EQ(sink.MessageCount(), 1);
  EXPECT_EQ(envio.SmtpServer(), sink.Address());
  // The working server is saved as SMTPServer with OrvanServer 0, the pair the main window test
  // shows makes the saved server the next default.
  EXPECT_EQ(productString("SMTPServer"), sink.Address());
  platform::RegKey key;
  // Starts at 1 so that a read leaving it untouched cannot pass the check for 0.
  std::uint32_t orvanServer = 1;
  ASSERT_EQ(platform::RegKey::open(RegRoot::LocalMachine, kProductRegKey, platform::RegAccess::Read, key),
            platform::kSuccess);
  ASSERT_EQ(key.readDword("OrvanServer", orvanServer), platform::kSuccess);
  EXPECT_EQ(orvanServer, 0u);
}

TEST_F(MailTransportTest, EveryServerFailingGivesStateOneWithTheReason) {
  // No accounts are added here, so the dead relay is the only candidate.
  setProductString("LabRelay", SmtpSink::kDeadServer);
  TEnvioSOS envio(setup());
  EXPECT_FALSE(envio.Send("ana@example.org", "x", 0, TEnvioSOS::kSuggestion));
  EXPECT_EQ(envio.State(), TEnvioSOS::kFailed);
  EXPECT_FALSE(envio.LastError().empty());
  // A failed send remembers no server.
  EXPECT_EQ(productString("SMTPServer"), "");
}

TEST_F(MailTransportTest, RefusingServerGivesStateOneWithItsAnswer) {
  SmtpSink refusing(machine.scratch() / "refusing", SmtpSink::Mode::Refuse);
  setProductString("LabRelay", refusing.Address());
  TEnvioSOS envio(setup());
  EXPECT_FALSE(envio.Send("ana@example.org", "x", 0, TEnvioSOS::kSuggestion));
  EXPECT_EQ(envio.State(), TEnvioSOS::kFailed);
  // The server's own refusal reply is carried into LastError.
  EXPECT_NE(envio.LastError().find("550 5.7.1 Relaying denied"), std::string::npos) << envio.LastError();
  EXPECT_EQ(refusing.MessageCount(), 0);
}

TEST_F(MailTransportTest, StalledServerIsCancelledAndNoFallbackIsTried) {
  SmtpSink stalled(machine.scratch() / "stalled", SmtpSink::Mode::Stall);
  SmtpSink sink(machine.scratch() / "mail");
  setProductString("LabRelay", stalled.Address());
  addDiscoveredServer("1", sink.Address());
  // Send keeps the event loop running, which lets the timer fire 300 ms into the stalled exchange.
  TEnvioSOS envio(setup());
  // The cancel button's click arrives through the event loop while the send runs.
  QTimer::singleShot(300, [&envio] { envio.Cancel(); });
  EXPECT_FALSE(envio.Send("ana@example.org", "x", 0, TEnvioSOS::kSuggestion));
  EXPECT_EQ(envio.State(), TEnvioSOS::kCancelled) << envio.LastError();
  // A cancel ends the send outright: the working account server gets nothing and no server is
  // remembered.
  EXPECT_EQ(sink.MessageCount(), 0);
  EXPECT_EQ(productString("SMTPServer"), "");
}

// A server that offers STARTTLS gets the message only over TLS, and only when its certificate
// is trusted: an untrusted one ends the send with nothing said in the clear after it.
TEST_F(MailTransportTest, StartTlsServerGetsTheMessageEncryptedOnlyWithATrustedCertificate) {
  SmtpSink sink(machine.scratch() / "tls", SmtpSink::Mode::StartTls);
  setProductString("LabRelay", sink.Address());
  {
    TEnvioSOS envio(setup());
    EXPECT_FALSE(envio.Send("ana@example.org", "sin cifrar no", 0, TEnvioSOS::kSuggestion));
    EXPECT_EQ(envio.State(), TEnvioSOS::kFailed);
    EXPECT_NE(envio.LastError().find("certificate"), std::string::npos) << envio.LastError();
    EXPECT_EQ(envio.LastError().find("530"), std::string::npos) << envio.LastError();  // no MAIL in the clear
  }
  EXPECT_EQ(sink.MessageCount(), 0);
  // The sink logs one line per TLS handshake; the refused one is expected to begin with "failed ".
  const std::string refused = sink.WaitForHandshakes(1);
  EXPECT_EQ(refused.rfind("failed ", 0), 0u) << refused;

  // Naming the sink's certificate file as MailCAFile makes the next object trust that server.
  setProductString("MailCAFile", sink.CertificatePath().string());
  TEnvioSOS envio(setup());
  ASSERT_TRUE(envio.Send("ana@example.org", "cifrado", 0, TEnvioSOS::kSuggestion)) << envio.LastError();
  const fs::path message = sink.WaitForMessage(1);
  ASSERT_FALSE(message.empty());
  // The sink records the negotiated protocol next to the message; a TLSv1. prefix shows the body
  // came over TLS.
  EXPECT_EQ(ReadWholeFile(message.string() + ".tls").rfind("TLSv1.", 0), 0u);
  EXPECT_NE(ReadWholeFile(message.string() + ".body").find("cifrado"), std::string::npos);
  const std::string handshakes = sink.WaitForHandshakes(2);
  // The second handshake line, after a line feed, is expected to report success.
  EXPECT_NE(handshakes.find("\nok TLSv1."), std::string::npos) << handshakes;
}

TEST_F(MailTransportTest, InjectedHeaderTextsAreRefusedWithNothingSent) {
  SmtpSink sink(machine.scratch() / "mail");
  setProductString("LabRelay", sink.Address());
  // Each case must be refused before anything reaches the server: CR LF or a bare LF in the
  // sender, a NUL (the 17-byte string keeps the byte and the x after the 15-character address), CR
  // LF in the product name, and a sender in angle brackets.
  struct Case {
    std::string sender;
    std::string productName;
  } cases[] = {
      {"ana@example.org\r\nRCPT TO:<victim@example.org>", "Orvan"},
      {"ana@example.org\nBcc: victim@example.org", "Orvan"},
      {std::string("ana@example.org\0x", 17), "Orvan"},
      {"ana@example.org", "Orvan\r\nBcc: victim@example.org"},
      {"<ana@example.org>", "Orvan"},
  };
  for (const Case& c : cases) {
    SubmissionSetup s = setup();
    s.productName = c.productName;
    TEnvioSOS envio(s);
    EXPECT_FALSE(envio.Send(c.sender, "x", 0, TEnvioSOS::kSuggestion)) << c.sender;
    EXPECT_EQ(envio.State(), TEnvioSOS::kFailed);
    EXPECT_FALSE(envio.LastError().empty());
  }
  // One sink serves every case, so a count of 0 covers all five.
  EXPECT_EQ(sink.MessageCount(), 0);
}

TEST(MailHeaderTest, EncodedWordsAndCharsets) {
  EXPECT_EQ(EncodeHeaderText("Plain subject"), "Plain subject");
  // "Sí" is the bytes 53 C3 AD in UTF-8, whose base64 is U8Ot.
  EXPECT_EQ(EncodeHeaderText("Sí"), "=?UTF-8?B?U8Ot?=");
  const std::string encoded = EncodeHeaderText(std::string(40, 'a') + "ñññññ");
  // Forty ASCII letters plus five two-byte letters come out as more than one encoded word, folded
  // with CR LF and a space between them.
  EXPECT_NE(encoded.find("?=\r\n =?UTF-8?B?"), std::string::npos);
  EXPECT_STREQ(MailCharsetName(204), "WINDOWS-1251");
  EXPECT_STREQ(MailCharsetName(0), "ISO-8859-1");
  EXPECT_STREQ(MailCharsetName(128), "SHIFT-JIS");
}

}  // namespace
