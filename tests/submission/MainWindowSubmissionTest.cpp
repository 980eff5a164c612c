// The main window makes the submission objects at construction and releases them at
// destruction; a send running when the window goes is cancelled, not pulled from under it.
#include "SmtpSink.h"
#include "pages/ConsoleContext.h"
#include "platform/registry.h"
#include "product/ConsoleProduct.h"
#include "product/SubmissionObjects.h"
#include "services/AlertWindows.h"
#include "services/ProductEnvironment.h"
#include "shell/Main.h"
#include "temp_machine.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using platform::RegRoot;

namespace {

// Writes the string when text is given, otherwise the dword; the write results are not checked.
void setProduct(const std::string& name, const std::string* text, std::uint32_t dword = 0) {
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(RegRoot::LocalMachine, kProductRegKey, key), platform::kSuccess);
  if (text)
    key.writeString(name, *text);
  else
    key.writeDword(name, dword);
}

class MainWindowSubmissionTest : public TempMachineTest {
 protected:
  void SetUp() override {
    // Boxes raised in these tests are answered with Yes.
    alerts::AnswerBoxes({IDYES});
    product = machine.scratch() / "install";
    fs::create_directories(product);
    // The window reads the support address from this file's Support section when it is
    // constructed.
    std::ofstream(product / "AVBase.ini") << "[Support]\nEMail=help@example.org\n";
    context.installDir = product.string() + "/";
    for (int id = 1; id <= 7; ++id) context.branding[id] = QStringLiteral("Brand%1").arg(id);
  }
  void TearDown() override {
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }

  fs::path product;
  ConsoleContext context;
};

TEST_F(MainWindowSubmissionTest, ConstructionMakesTheObjectAndDestructionReleasesIt) {
  // The saved SMTPServer is used only when OrvanServer exists and is 0 and the server is not
  // empty; every other case falls back to the default lab relay.
  struct Case {
    const char* smtpServer;
    std::uint32_t orvanServer;
    bool orvanServerSet;
    std::string expected;
  } cases[] = {
      {"mail.example.org", 0, true, "mail.example.org"},
      {"mail.example.org", 1, true, kDefaultLabRelay},
      {"mail.example.org", 0, false, kDefaultLabRelay},
      {"", 0, true, kDefaultLabRelay},
  };
  for (const Case& c : cases) {
    // Each case gets its own TempMachine, since the third case needs OrvanServer absent after the
    // earlier cases wrote it.
    TempMachine own;
    const std::string server = c.smtpServer;
    setProduct("SMTPServer", &server);
    if (c.orvanServerSet) setProduct("OrvanServer", nullptr, c.orvanServer);
    auto window = std::make_unique<TFormMain>(context);
    SubmissionObjects* objects = window->Product().SubmissionObjectsOf();
    ASSERT_NE(objects, nullptr);
    ASSERT_NE(objects->Envio(), nullptr);
    EXPECT_EQ(objects->Envio()->SmtpServer(), c.expected) << c.smtpServer << " " << c.orvanServer;
    EXPECT_EQ(objects->Envio()->TechnicalSupportAddress(), "help@example.org");
    // The store path must lie outside the install folder.
    EXPECT_EQ(objects->Envio()->StorePath().find(context.installDir), std::string::npos);

    // The window owns the work folder: a store left inside it does not stop the folder from being
    // removed when the window is destroyed.
    const std::string folder = objects->Envio()->PrepareWorkFolder();
    ASSERT_FALSE(folder.empty());
    std::ofstream(objects->Envio()->StorePath()) << "store";
    window.reset();
    EXPECT_FALSE(fs::exists(folder));
  }
}

TEST_F(MainWindowSubmissionTest, ClosingTheWindowDuringASendCancelsIt) {
  SmtpSink stalled(machine.scratch() / "stalled", SmtpSink::Mode::Stall);
  const std::string relay = stalled.Address();
  setProduct("LabRelay", &relay);
  auto window = std::make_unique<TFormMain>(context);
  TEnvioSOS* envio = window->Product().SubmissionObjectsOf()->Envio();
  ASSERT_EQ(envio->SmtpServer(), relay);
  // The window is destroyed from the event loop while Send waits on the stalled server; Send
  // returning false afterwards shows it was cancelled rather than cut off, and envio is not used
  // again.
  QTimer::singleShot(300, [&window] { window.reset(); });
  EXPECT_FALSE(envio->Send("ana@example.org", "x", 0, TEnvioSOS::kSuggestion));
  EXPECT_EQ(window, nullptr);
}

}  // namespace
