// The submission wizard walked through the real console offscreen up to a real SMTP server on
// loopback: the file submission (the scan library's chooser, the compression dialog, the sending
// page), and the support question and suggestion composed on their pages.
#include "SmtpSink.h"
#include "controls/FlatEdit.h"
#include "controls/FlatMemo.h"
#include "controls/Link.h"
#include "grid/RSGrid.h"
#include "pages/ConsoleContext.h"
#include "pages/PageTable.h"
#include "platform/registry.h"
#include "product/SubmissionObjects.h"
#include "services/AlertWindows.h"
#include "services/ProductEnvironment.h"
#include "shell/Main.h"
#include "submission/CountryList.h"
#include "submission/EnvioSOS.h"
#include "submission/FrameSelArchivosSOS.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <fstream>

namespace fs = std::filesystem;

namespace {

void setProductString(const std::string& name, const std::string& value) {
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kProductRegKey, key), platform::kSuccess);
  ASSERT_EQ(key.writeString(name, value), platform::kSuccess);
}

// Searches every descendant of `page` by object name, not only direct children; a null page gives
// null instead of a lookup.
QPushButton* button(QWidget* page, const char* name) {
  return page ? page->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

// Picks `files` in the scan library's chooser as soon as it shows, and accepts.
void chooseWhenShown(std::vector<fs::path> files) {
  // The chooser runs its own modal loop, so the pick has to come from a timer armed before the
  // call that opens it. The timer fires every 20 ms until the chooser is the active modal widget.
  // It has no parent, so it stops and deletes itself after acting once.
  auto* poll = new QTimer;
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, files] {
    QWidget* dialog = QApplication::activeModalWidget();
    // Any other modal widget, or none, is passed over, so polling goes on until the chooser itself
    // is active.
    if (!dialog || dialog->objectName() != QLatin1String("zsElementPicker")) return;
    // The timer stops before anything else so no later timeout can pick again while the click
    // below runs. deleteLater only takes effect once control is back in an event loop, so the
    // lambda and its captured paths stay valid for the rest of this call.
    poll->stop();
    poll->deleteLater();
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("zsTree"));
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    // Each path is turned into a model index and added with Select and Rows, so every listed file
    // ends up selected together rather than each pick replacing the last.
    for (const fs::path& file : files)
      tree->selectionModel()->select(model->index(QString::fromStdString(file.string())),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Accepting ends the chooser's modal loop, and control goes back to the AddOtherFiles call
    // that opened it.
    dialog->findChild<QPushButton*>(QStringLiteral("zsAccept"))->click();
  });
  poll->start();
}

// Each test gets a scratch install folder holding a copy of the scan library, a console context
// pointing at it with brand strings, version 7.1.2 in the machine registry and six small sample
// files.
class SubmissionWizardTest : public TempMachineTest {
 protected:
  void SetUp() override {
    // Every message box shown from here on is answered with OK and recorded. The boxes from setup
    // are taken at the end so each test counts only its own.
    alerts::AnswerBoxes({IDOK});
    install = machine.scratch() / "install folder";
    fs::create_directories(install);
    // std::filesystem::copy_file throws if the library is missing from the product folder, so
    // setup fails loudly rather than leaving an empty install.
    fs::copy_file(productDir() / "ZIRSCAN.so", install / "ZIRSCAN.so");
    context.installDir = install.string() + "/";
    // Brand ids 1 to 7 get "Brand1" to "Brand7", so captions built from a brand, such as the
    // subjects with "Brand4" below, can be compared literally.
    for (int id = 1; id <= 7; ++id) context.branding[id] = QStringLiteral("Brand%1").arg(id);
    setProductString("Version", "7.1.2");
    files = machine.scratch() / "to send";
    fs::create_directories(files);
    // Sample N holds the text "sample N", so every file is non-empty and distinct. The temporary
    // stream is flushed and closed at the end of the statement.
    for (int i = 1; i <= 6; ++i) std::ofstream(files / ("sample" + std::to_string(i) + ".bin")) << "sample " << i;
    alerts::TakeAutoAnsweredBoxes();
  }
  void TearDown() override {
    // Recorded boxes are taken before answering stops, so nothing from one test is left for the
    // next.
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }

  // Opens the wizard with the services page's link and fills in what the compose page keeps.
  void startFileSubmission(TFormMain& window) {
    // These ASSERTs only return from this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(window.ShowServicesArea());
    auto* link = window.PageFrame(Page::Services)->findChild<TLink*>(QStringLiteral("LinkArchivosSospechosos"));
    ASSERT_NE(link, nullptr);
    // Emitting the signal runs the link's handler directly, with no mouse event needed offscreen.
    emit link->clicked();
    ASSERT_EQ(window.CurrentPage(), Page::Submission);
    SubmissionSession& session = window.Services().Submission();
    EXPECT_EQ(session.mode, SubmissionSession::kFileSubmission);
    // The compose page is skipped, so the sender and text it would keep are put straight into the
    // session before going on to the file page.
    session.senderAddress = "ana@example.org";
    session.messageText = "Se comporta raro.";
    ASSERT_TRUE(window.ShowPage(Page::SubmissionFiles));
  }
  // Path of the i-th sample written in SetUp; i runs from 1 to 6.
  fs::path sample(int i) const { return files / ("sample" + std::to_string(i) + ".bin"); }

  fs::path install, files;
  ConsoleContext context;
};

TEST_F(SubmissionWizardTest, FilesChosenInTheLibraryChooserArriveAsTheStore) {
  // One sink receives the test's mail. Each message is read back from files that share a base path
  // plus a suffix: .to, .body, .subject, .envelope and .att. followed by the attachment's name.
  SmtpSink sink(machine.scratch() / "mail");
  // The LabRelay value in the product's registry key decides where the wizard's mail goes.
  setProductString("LabRelay", sink.Address());
  TFormMain window(context);
  ASSERT_NO_FATAL_FAILURE(startFileSubmission(window));
  auto* page = qobject_cast<TFrameSelArchivosSOS*>(window.PageFrame(Page::SubmissionFiles));
  ASSERT_NE(page, nullptr);

  // Six files at once are refused; then five are listed and a sixth is refused again.
  chooseWhenShown({sample(1), sample(2), sample(3), sample(4), sample(5), sample(6)});
  // The first pick of six is refused as a whole, so the list stays empty. The second pick of five
  // is listed. The third pick adds one more to those five and is refused too.
  page->AddOtherFiles();
  EXPECT_TRUE(page->Paths().empty());
  chooseWhenShown({sample(1), sample(2), sample(3), sample(4), sample(5)});
  page->AddOtherFiles();
  EXPECT_EQ(page->Paths().size(), 5u);
  chooseWhenShown({sample(6)});
  page->AddOtherFiles();
  EXPECT_EQ(page->Paths().size(), 5u);
  // Two refusals give two boxes. The one checked is the second, shown when five were already
  // listed.
  const auto boxes = alerts::TakeAutoAnsweredBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, QStringLiteral("No puedes seleccionar más de 5 archivos a la vez para su envío."));
  // Removing rows 2 to 4 of the five leaves two files. The store checked below holds sample1 and
  // sample2 but not sample3.
  page->Grid()->SeleccionarRango(2, 4, true);
  page->RemoveSelected();

  button(page, "ButtonSiguiente")->click();  // the compression dialog builds the store
  ASSERT_EQ(window.CurrentPage(), Page::SubmissionProgress);
  // A non-zero package size shows the store was built before the sending page appeared.
  EXPECT_GT(window.Services().Submission().packageSize, 0u);
  // The page is checked straight after the click, so the click returns only once the send has
  // ended. The cancel and close tests rely on this as well.
  button(window.PageFrame(Page::SubmissionProgress), "ButtonEnviar")->click();
  EXPECT_EQ(window.CurrentPage(), Page::SubmissionOk);

  const fs::path message = sink.WaitForMessage(1);
  ASSERT_FALSE(message.empty());
  // A file submission is addressed to the lab's default address, not to the sender typed into the
  // session.
  EXPECT_EQ(ReadWholeFile(message.string() + ".to"), kDefaultLabAddress);
  EXPECT_NE(ReadWholeFile(message.string() + ".body").find("Se comporta raro."), std::string::npos);
  const std::string store = ReadWholeFile(message.string() + ".att.Almacen.pz");
  ASSERT_FALSE(store.empty());
  // A zip archive starts with the bytes "PK", and entry names are stored uncompressed, so a plain
  // substring search finds them.
  EXPECT_EQ(store.substr(0, 2), "PK");
  for (const char* name : {"sample1.bin", "sample2.bin", "qsmanifest.txt"})
    EXPECT_NE(store.find(name), std::string::npos) << name;
  EXPECT_EQ(store.find("sample3.bin"), std::string::npos);
}

TEST_F(SubmissionWizardTest, ACancelledSendEndsOnTheFailurePageWithNothingReceived) {
  // The stalled sink keeps the send from finishing, which gives the timer below time to act while
  // it is still running.
  SmtpSink stalled(machine.scratch() / "stalled", SmtpSink::Mode::Stall);
  setProductString("LabRelay", stalled.Address());
  TFormMain window(context);
  ASSERT_NO_FATAL_FAILURE(startFileSubmission(window));
  auto* page = qobject_cast<TFrameSelArchivosSOS*>(window.PageFrame(Page::SubmissionFiles));
  ASSERT_NE(page, nullptr);
  chooseWhenShown({sample(1)});
  page->AddOtherFiles();
  button(page, "ButtonSiguiente")->click();
  ASSERT_EQ(window.CurrentPage(), Page::SubmissionProgress);
  QWidget* progress = window.PageFrame(Page::SubmissionProgress);
  bool areaButtonsOff = false;
  // The single shot fires 400 ms into the send, inside its event loop. The captures by reference
  // stay valid because the Enviar click below has not returned yet. The shot records whether the
  // area button is disabled and then cancels.
  QTimer::singleShot(400, [&] {
    // While the send runs only "Cancelar" works.
    areaButtonsOff = !window.findChild<QWidget*>(QStringLiteral("BotonEntrada"))->isEnabled();
    button(progress, "ButtonCancelar")->click();
  });
  button(progress, "ButtonEnviar")->click();
  EXPECT_TRUE(areaButtonsOff);
  EXPECT_EQ(window.CurrentPage(), Page::SubmissionError);
  EXPECT_EQ(window.Services().Submission().lastSendState, 2);
  // A cancelled send leaves nothing delivered to the stalled sink.
  EXPECT_EQ(stalled.MessageCount(), 0);
}

TEST_F(SubmissionWizardTest, ClosingTheConsoleDuringASendEndsItSafely) {
  SmtpSink stalled(machine.scratch() / "stalled", SmtpSink::Mode::Stall);
  setProductString("LabRelay", stalled.Address());
  // The window is held by pointer so the timer can destroy it in the middle of the send.
  auto window = std::make_unique<TFormMain>(context);
  ASSERT_NO_FATAL_FAILURE(startFileSubmission(*window));
  auto* page = qobject_cast<TFrameSelArchivosSOS*>(window->PageFrame(Page::SubmissionFiles));
  ASSERT_NE(page, nullptr);
  chooseWhenShown({sample(1)});
  page->AddOtherFiles();
  button(page, "ButtonSiguiente")->click();
  ASSERT_EQ(window->CurrentPage(), Page::SubmissionProgress);
  QTimer::singleShot(400, [&window] { window.reset(); });
  // `window->` is evaluated before the click, so the reset inside the send's loop does not affect
  // this call. The check after it shows the click came back once the window was gone.
  button(window->PageFrame(Page::SubmissionProgress), "ButtonEnviar")->click();
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(stalled.MessageCount(), 0);
}

TEST_F(SubmissionWizardTest, SupportQuestionsAndSuggestionsArriveAtTheirAddresses) {
  SmtpSink sink(machine.scratch() / "mail");
  setProductString("LabRelay", sink.Address());
  // The real country list is copied into the install folder, so "Francia" appears in the combo
  // with the support address expected for it.
  fs::copy_file(sourceDir() / "data" / "product" / kCountryListFile, install / kCountryListFile);
  struct Case {
    const char* what;
    int startPage;
    const char* startLink;
    QString country;
    std::string to, subject, bodyHeader;
  };
  const Case cases[] = {
      {"support question", Page::Services, "LinkSoporteViaCorreo", "Francia", "support.fr@orvan-software.example",
       "Technical support Brand4 (7.1.2)", "User name (Usuario): "},
      {"suggestion", Page::Tools, "LinkSugerencias", "", kDefaultSuggestionsAddress, "Sugerencia del Brand4 (7.1.2)",
       "Sugerencia:"},
  };
  // Both cases send to the same sink, so messages are counted across cases and WaitForMessage
  // waits for the n-th one.
  int received = 0;
  for (const Case& c : cases) {
    TFormMain window(context);
    ASSERT_TRUE(window.ShowPage(c.startPage)) << c.what;
    emit window.PageFrame(c.startPage)->findChild<TLink*>(QLatin1String(c.startLink))->clicked();
    // A question passes through the support start page first; a suggestion's link opens the
    // compose page directly.
    if (c.startPage == Page::Services) {
      ASSERT_EQ(window.CurrentPage(), Page::SupportStart) << c.what;
      button(window.PageFrame(Page::SupportStart), "BotonSiguiente")->click();
    }
    ASSERT_EQ(window.CurrentPage(), Page::SupportQuery) << c.what;
    QWidget* compose = window.PageFrame(Page::SupportQuery);
    // An empty country means the suggestion case, which has no country to choose.
    if (!c.country.isEmpty()) {
      auto* countries = compose->findChild<QComboBox*>(QStringLiteral("TindraComboBoxPaises"));
      ASSERT_NE(countries, nullptr);
      const int index = countries->findText(c.country);
      ASSERT_GE(index, 0) << c.country.toStdString();
      countries->setCurrentIndex(index);
    }
    compose->findChild<TFlatEdit*>(QStringLiteral("FlatEditDirCorreoElectronico"))->setText("ana@example.org");
    const std::string text = std::string("Texto de la ") + c.what + ".";
    compose->findChild<TFlatMemo*>(QStringLiteral("FlatMemoDescripcionProblema"))
        ->setPlainText(QString::fromStdString(text));
    button(compose, "BotonSiguiente")->click();
    ASSERT_EQ(window.CurrentPage(), Page::SubmissionProgress) << c.what;
    button(window.PageFrame(Page::SubmissionProgress), "ButtonEnviar")->click();
    EXPECT_EQ(window.CurrentPage(), Page::SubmissionOk) << c.what;

    const fs::path message = sink.WaitForMessage(++received);
    ASSERT_FALSE(message.empty()) << c.what;
    EXPECT_EQ(ReadWholeFile(message.string() + ".to"), c.to) << c.what;
    EXPECT_EQ(ReadWholeFile(message.string() + ".subject"), c.subject) << c.what;
    // rfind(x, 0) == 0 is a prefix test: the envelope file must start with the typed sender's
    // address.
    EXPECT_EQ(ReadWholeFile(message.string() + ".envelope").rfind("ana@example.org\n", 0), 0u) << c.what;
    // The body: the header of its kind, the dividing line, then the typed text.
    const std::string body = ReadWholeFile(message.string() + ".body");
    // The divider is a run of 52 dashes. The typed text is searched for only after it, so a copy
    // in the header would not count.
    const std::size_t divider = body.find(std::string(52, '-'));
    EXPECT_EQ(body.rfind(c.bodyHeader, 0), 0u) << c.what << ": " << body;
    ASSERT_NE(divider, std::string::npos) << c.what << ": " << body;
    EXPECT_NE(body.find(text, divider), std::string::npos) << c.what << ": " << body;
  }
}

}  // namespace
