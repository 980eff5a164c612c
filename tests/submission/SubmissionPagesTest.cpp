// The submission wizard's pages and dialogs built directly with in-memory page services and
// their recording product: the file list's checks and limits, the renamed-file dialog's sources
// and exclusions, the sending page's texts and the records read from the protections.
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "interfaces/GuardApi.h"
#include "interfaces/RecordBytes.h"
#include "interfaces/ZIRSCAN.h"
#include "pages/MemoryPageServices.h"
#include "report/ReportIcons.h"
#include "services/AlertWindows.h"
#include "submission/EnvioSOS.h"
#include "submission/FormSelRen.h"
#include "submission/FrameEnvioSOSError.h"
#include "submission/FrameEnvioSOSOk.h"
#include "submission/FrameProgreSOS.h"
#include "submission/FrameSelArchivosSOS.h"
#include "submission/SubmissionSources.h"
#include "temp_machine.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// What the product answers the pages, and the marks they wrote.
struct FakeProduct {
  // Keyed by the exact path string. A path absent here is answered ZIRSCAN_CHECK_MAY_BE_SENT by
  // the checkFile hook set up in SetUp.
  std::map<std::string, std::pair<int, std::string>> verdicts;  // path -> code, threat
  // What the chooseFiles hook hands back as the picker's result; an empty list makes the hook
  // return false, as a cancelled picker would.
  std::vector<std::string> chosen;
  // Only the first identifier byte is kept, so tests tell items apart by giving each one a
  // distinct id[0] through item().
  std::vector<std::pair<std::uint8_t, std::uint32_t>> marks;  // identifier's first byte, status
  // Read per source number by readSubmissionSource. Because operator[] is used, a source with no
  // entry reads as an empty list.
  std::map<int, std::vector<SRenombrado>> sources;
};

class SubmissionPagesTest : public TempMachineTest {
 protected:
  void SetUp() override {
    // Every message box is answered with IDOK so no modal box blocks a test; the captions and
    // texts it showed are kept for boxTexts.
    alerts::AnswerBoxes({IDOK});
    // Branding entries 1 to 7 become "Brand1" to "Brand7", which is why the expected texts below
    // contain Brand1, Brand2, Brand3, Brand4 and Brand6.
    for (int id = 1; id <= 7; ++id) services.context.branding[id] = QStringLiteral("Brand%1").arg(id);
    folder = machine.scratch() / "product";
    fs::create_directories(folder);
    // installDir keeps a trailing slash. The renamed-file dialog test writes AvSos.dat into this
    // same folder.
    services.context.installDir = folder.string() + "/";
    services.product.checkFile = [this](const std::string& path, std::string& threat) {
      const auto found = product.verdicts.find(path);
      if (found == product.verdicts.end()) return ZIRSCAN_CHECK_MAY_BE_SENT;
      threat = found->second.second;
      return found->second.first;
    };
    services.product.chooseFiles = [this](std::vector<std::string>& paths) {
      paths = product.chosen;
      return !paths.empty();
    };
    services.product.markSuspicious = [this](const std::array<std::uint8_t, 16>& id, std::uint32_t status) {
      product.marks.emplace_back(id[0], status);
    };
    services.product.readSubmissionSource = [this](int source, bool) { return product.sources[source]; };
    // Drains any box recorded before the test body runs, so boxTexts sees only the test's own
    // boxes.
    alerts::TakeAutoAnsweredBoxes();
  }
  void TearDown() override {
    // Leftover boxes are drained before answering stops, so one test's boxes never reach the next.
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }

  static QPushButton* button(QWidget* page, const char* name) {
    return page->findChild<QPushButton*>(QLatin1String(name));
  }
  static QString labelText(QWidget* page, const char* name) {
    auto* label = page->findChild<QLabel*>(QLatin1String(name));
    // A label that is not found gives "<missing>" instead of a null dereference, so a wrong object
    // name fails the comparison.
    return label ? label->text() : QStringLiteral("<missing>");
  }
  // Each call empties the record, so successive checks count only the boxes shown since the
  // previous call. Each entry reads "caption: text".
  std::vector<QString> boxTexts() {
    std::vector<QString> texts;
    for (const alerts::AutoAnsweredBox& box : alerts::TakeAutoAnsweredBoxes())
      texts.push_back(box.caption + ": " + box.text);
    return texts;
  }

  MemoryPageServices services;
  FakeProduct product;
  fs::path folder;
};

// Only kind, path and the first identifier byte are set; every other field keeps its default.
SRenombrado item(int kind, const std::string& path, std::uint8_t id = 0) {
  SRenombrado result;
  result.kind = kind;
  result.path = path;
  result.identifier[0] = id;
  return result;
}

TEST_F(SubmissionPagesTest, OtherFilesAreLimitedToFiveAndListedOnceWhateverTheirCase) {
  TFrameSelArchivosSOS page(services, nullptr);
  product.chosen = {"/f/a", "/f/b", "/f/c", "/f/d", "/f/e", "/f/f"};
  // Six files at once are refused whole, with one box and nothing added.
  page.AddOtherFiles();
  EXPECT_EQ(page.Paths().size(), 0u);
  EXPECT_EQ(boxTexts(),
            std::vector<QString>{"Enviar archivos: No puedes seleccionar más de 5 archivos a la vez para su envío."});

  product.chosen = {"/f/a", "/f/b", "/f/c", "/f/d", "/f/e"};
  page.AddOtherFiles();
  EXPECT_EQ(page.Paths(), product.chosen);
  product.chosen = {"/f/x"};
  // After five have been accepted, one more from a later pick is refused, leaving five and showing
  // one box.
  page.AddOtherFiles();  // a sixth file
  EXPECT_EQ(page.Paths().size(), 5u);
  EXPECT_EQ(boxTexts().size(), 1u);
  // The area buttons were off while each link worked and on again after.
  const std::string off = "area buttons off", on = "area buttons on";
  // Each of the three AddOtherFiles calls brackets its work with off then on, including the
  // refused ones.
  EXPECT_EQ(services.takeCalls(), (std::vector<std::string>{off, on, off, on, off, on}));

  page.Grid()->Seleccionar(page.Grid()->ObtenerItem(0));
  // Removing row 0 drops "/f/a". Re-adding "/F/B" fails because listed paths are compared without
  // case, while a new path takes the freed fifth slot at the end.
  page.RemoveSelected();
  EXPECT_TRUE(page.AddPath("/F/B", nullptr) == false);  // already listed in another case
  EXPECT_TRUE(page.AddPath("/f/new", nullptr));
  EXPECT_EQ(page.Paths(), (std::vector<std::string>{"/f/b", "/f/c", "/f/d", "/f/e", "/f/new"}));
}

// Each chosen file shows the report's file picture in the grid's first column.
TEST_F(SubmissionPagesTest, ChosenFilesShowTheFilePicture) {
  const QImage picture = ReportIcon(2).toImage();
  ASSERT_FALSE(picture.isNull());
  // The picture's centre colour must be fully opaque, so a match in the grid cannot come from
  // blending. The lambda looks for it only in the first 20 pixel columns of every row.
  const QRgb mark = picture.pixel(picture.width() / 2, picture.height() / 2);
  ASSERT_EQ(qAlpha(mark), 255);
  const auto marked = [mark](const QImage& grid) {
    for (int y = 0; y < grid.height(); ++y)
      for (int x = 0; x < 20; ++x)
        if (grid.pixel(x, y) == mark) return true;
    return false;
  };
  TFrameSelArchivosSOS page(services, nullptr);
  // A fixed size lays the grid out so grab has pixels. The empty grid must lack the colour, so the
  // later match can only come from the added row.
  page.resize(652, 359);
  EXPECT_FALSE(marked(page.Grid()->grab().toImage()));
  product.chosen = {"/f/a"};
  page.AddOtherFiles();
  EXPECT_TRUE(marked(page.Grid()->grab().toImage()));
}

TEST_F(SubmissionPagesTest, EachRefusalOfTheCheckIsToldAndMarkedInTheProtection) {
  // Each case pairs a check code with the box text and the status the protection is marked with.
  // Only the infected case supplies a threat name, which appears in its text.
  struct Case {
    int code;
    const char* threat;
    QString text;
    std::uint32_t mark;
  } cases[] = {
      {ZIRSCAN_CHECK_DISINFECTED, "",
       "El archivo\n/f/1\n no lo puedes enviar a SOS virus puesto que ha sido desinfectado por tu antivirus.",
       ORVRES_SP_STATUS_DISINFECTED},
      {ZIRSCAN_CHECK_INFECTED, "W32/Demo",
       "El archivo \n/f/2\n está infectado por el virus W32/Demo. Por las características del virus el archivo es "
       "inservible por lo que no es necesario enviarlo a Brand2.",
       ORVRES_SP_STATUS_NOT_WORTH_SENDING},
      {ZIRSCAN_CHECK_HOAX, "",
       "Brand6 ha detectado que este archivo es del siguiente tipo: Hoax (bulo). No es necesario que envíes al "
       "servicio SOS Virus de Brand2 los archivos de este tipo.",
       ORVRES_SP_STATUS_NOT_WORTH_SENDING},
      {ZIRSCAN_CHECK_JOKE, "",
       "Brand6 ha detectado que este archivo es del siguiente tipo: Joke (broma). No es necesario que envíes al "
       "servicio SOS Virus de Brand2 los archivos de este tipo.",
       ORVRES_SP_STATUS_NOT_WORTH_SENDING},
      {ZIRSCAN_CHECK_DIALER, "",
       "Brand6 ha detectado que este archivo es del siguiente tipo: Dialer. No es necesario que envíes al servicio SOS "
       "Virus de Brand2 los archivos de este tipo.",
       ORVRES_SP_STATUS_NOT_WORTH_SENDING},
      {ZIRSCAN_CHECK_HACKING_TOOL, "",
       "Brand6 ha detectado que este archivo es del siguiente tipo: Herramienta de Hacking. No es necesario que envíes "
       "al servicio SOS Virus de Brand2 los archivos de este tipo.",
       ORVRES_SP_STATUS_NOT_WORTH_SENDING},
      {ZIRSCAN_CHECK_SECURITY_RISK, "",
       "Brand6 ha detectado que este archivo es del siguiente tipo: Riesgo de seguridad. No es necesario que envíes al "
       "servicio SOS Virus de Brand2 los archivos de este tipo.",
       ORVRES_SP_STATUS_NOT_WORTH_SENDING},
      {ZIRSCAN_CHECK_SPYWARE, "",
       "Brand6 ha detectado que este archivo es del siguiente tipo: Spyware. No es necesario que envíes al servicio "
       "SOS Virus de Brand2 los archivos de este tipo.",
       ORVRES_SP_STATUS_NOT_WORTH_SENDING},
  };
  TFrameSelArchivosSOS page(services, nullptr);
  std::uint8_t id = 1;
  for (const Case& c : cases) {
    // The paths "/f/1" to "/f/8" follow id, so each case has its own verdict and its own mark
    // identifier.
    const std::string path = "/f/" + std::to_string(id);
    product.verdicts[path] = {c.code, c.threat};
    SRenombrado program = item(2, path, id);
    // A kind-2 item refused by the check is marked once, with its id[0] and the case's status.
    EXPECT_FALSE(page.AddPath(path, &program)) << c.code;
    EXPECT_EQ(boxTexts(), std::vector<QString>{"Añadir archivos sospechosos: " + c.text}) << c.code;
    ASSERT_EQ(product.marks.size(), 1u) << c.code;
    EXPECT_EQ(product.marks[0], std::make_pair(id, c.mark)) << c.code;
    product.marks.clear();
    // A plain path the user chose is refused the same way but marks nothing.
    EXPECT_FALSE(page.AddPath(path, nullptr));
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_TRUE(product.marks.empty());
    ++id;
  }
  EXPECT_TRUE(page.Paths().empty());
  // Other codes may be sent, and an attacked program is never checked.
  product.verdicts["/f/ok"] = {ZIRSCAN_CHECK_REFUSED, ""};
  product.verdicts["/f/attacked"] = {ZIRSCAN_CHECK_INFECTED, "X"};
  SRenombrado attacked = item(8, "/f/attacked", 9);
  EXPECT_TRUE(page.AddPath("/f/ok", nullptr));
  EXPECT_TRUE(page.AddPath("/f/attacked", &attacked));
  EXPECT_EQ(attacked.selected, 1);
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(SubmissionPagesTest, GoingBackAndForthKeepsTheRowsAndTheChosenItems) {
  product.chosen = {"/f/a", "/f/b"};
  {
    TFrameSelArchivosSOS page(services, nullptr);
    page.AddOtherFiles();
    // After "< Atrás" leads to page 13 and the scope ends, chosenItems holds both rows for the
    // next page built on the same services.
    button(&page, "ButtonAtras")->click();
    EXPECT_EQ(services.Navigation().CurrentPage(), 13);
  }
  ASSERT_EQ(services.submission.chosenItems.size(), 2u);
  // Files from the picker come back as kind 4, with an empty text1 and selected 1.
  EXPECT_EQ(services.submission.chosenItems[0].kind, 4);
  EXPECT_EQ(services.submission.chosenItems[0].text1, "");
  EXPECT_EQ(services.submission.chosenItems[0].selected, 1);
  TFrameSelArchivosSOS again(services, nullptr);
  // A new page rebuilds its list from chosenItems, in the original order.
  EXPECT_EQ(again.Paths(), product.chosen);

  // Without a submission object the store cannot be built: the wizard stays here.
  button(&again, "ButtonSiguiente")->click();
  EXPECT_EQ(boxTexts(),
            std::vector<QString>{"Enviar archivos: No se han podido comprimir los archivos seleccionados."});
  EXPECT_EQ(services.Navigation().CurrentPage(), 13);
  // Selecting both rows and removing them empties the list, so "Siguiente" now shows the
  // at-least-one-file box instead of the compression failure.
  again.Grid()->SeleccionarRango(0, 1, true);
  again.RemoveSelected();
  button(&again, "ButtonSiguiente")->click();
  EXPECT_EQ(boxTexts(), std::vector<QString>{"Enviar archivos: Debes seleccionar al menos un archivo para su envío."});
}

// "Siguiente >" packs the chosen files through the compression dialog, which keeps the scan
// library's own dialogs back while it is shown, then goes on to the sending page.
TEST_F(SubmissionPagesTest, TheStoreIsBuiltWithTheLibraryDialogsKeptBack) {
  const fs::path file = machine.scratch() / "sample.exe";
  std::ofstream(file) << "MZ sample";
  // A real submission object over the fixture's install folder lets the store actually be packed;
  // mode 1 and 0 are passed as in the code.
  TEnvioSOS envio(SubmissionSetup{services.context.installDir, "Orvan Antivirus", 1, 0});
  services.submission.envio = &envio;
  {
    TFrameSelArchivosSOS page(services, nullptr);
    ASSERT_TRUE(page.AddPath(file.string(), nullptr));
    // Clears the calls made while adding the file, so only those caused by the click are compared.
    services.takeCalls();
    button(&page, "ButtonSiguiente")->click();
  }
  // Library dialogs are disallowed before packing and allowed again after it, and only then is
  // page 21 shown.
  EXPECT_EQ(services.takeCalls(),
            (std::vector<std::string>{"AllowLibraryDialogs 0", "AllowLibraryDialogs 1", "page 21"}));
  EXPECT_GT(services.submission.packageSize, 0u);
  EXPECT_TRUE(boxTexts().empty());
  // The pointer is cleared before envio leaves scope, so the fixture's services hold no pointer to
  // a destroyed object.
  services.submission.envio = nullptr;
}

TEST_F(SubmissionPagesTest, SuspiciousFilesComeFromTheRenamedFileDialogWithinTheLimit) {
  // Scan-report rows are listed before program rows, so rows 0 and 2 of the dialog are "/r/one"
  // and "/p/prog".
  product.sources[kSourceScanReport] = {item(1, "/r/one"), item(1, "/r/two")};
  product.sources[kSourceSuspiciousPrograms] = {item(2, "/p/prog", 7)};
  TFrameSelArchivosSOS page(services, nullptr);
  // AddSuspiciousFiles shows the dialog modally and blocks. This timer runs inside the dialog's
  // event loop to select two rows and accept.
  QTimer::singleShot(50, [] {
    auto* dialog = qobject_cast<TFormSelRen*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->Grid()->Seleccionar(dialog->Grid()->ObtenerItem(0));
    dialog->Grid()->Seleccionar(dialog->Grid()->ObtenerItem(2));
    dialog->findChild<QPushButton*>(QStringLiteral("ButtonAceptar"))->click();
  });
  page.AddSuspiciousFiles();
  EXPECT_EQ(page.Paths(), (std::vector<std::string>{"/r/one", "/p/prog"}));

  // No timer answers a dialog here, so the test relies on the page showing a box when every source
  // is empty rather than opening the dialog.
  product.sources.clear();
  page.AddSuspiciousFiles();
  const std::vector<QString> boxes = boxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith("Añadir archivos sospechosos: No hay archivos sospechosos para seleccionar."));
}

TEST_F(SubmissionPagesTest, TheRenamedFileDialogListsEachPathOnceAndLeavesOutWhatWasChosenOrSent) {
  // Paths are compared without case and the first spelling wins, so "/r/Same" stays. "/r/sent"
  // matches "/R/SENT" in AvSos.dat and shows only with showAll. "/r/chosen" matches the already
  // chosen "/R/chosen" and is always left out.
  product.sources[kSourceScanReport] = {item(1, "/r/Same"), item(1, "/r/same"), item(1, "/r/sent"),
                                        item(1, "/r/chosen")};
  product.sources[kSourceSuspiciousPrograms] = {item(2, "/R/SAME", 3), item(2, "/p/prog", 4)};
  product.sources[kSourceBufferOverflows] = {item(8, "/b/attacked")};
  std::ofstream(folder / "AvSos.dat") << "/other\n/R/SENT\n";
  struct Case {
    bool showAll;
    int sources;
    std::vector<QString> rows;
  } cases[] = {
      {false, kAllSubmissionSources, {"/r/Same", "/p/prog", "/b/attacked"}},
      {true, kAllSubmissionSources, {"/r/Same", "/r/sent", "/p/prog", "/b/attacked"}},
      {false, kSourceSuspiciousPrograms, {"/R/SAME", "/p/prog"}},
  };
  for (const Case& c : cases) {
    TFormSelRen dialog(nullptr, c.showAll, c.sources, services);
    // Fill receives the paths already on the file list, which are excluded whatever their case.
    dialog.Fill({"/R/chosen"});
    std::vector<QString> rows;
    for (int i = 0; i < dialog.RowCount(); ++i) rows.push_back(dialog.Grid()->ObtenerItem(i)->ObtenerTexto(0));
    EXPECT_EQ(rows, c.rows) << c.showAll << " " << c.sources;
    EXPECT_EQ(dialog.SelectedCount(), 0);
  }
}

TEST_F(SubmissionPagesTest, DatesFollowTheLanguageOrder) {
  // 2026-03-04 05:06:07 UTC as a FILETIME.
  const std::uint64_t when = (1772600767ull + 11644473600ull) * 10000000ull;
  struct Case {
    int language;
    const char* text;
  } cases[] = {{1, "03/04/26 05:06:07"},  {25, "03/04/26 05:06:07"}, {9, "26/03/04 05:06:07"},
               {24, "26/03/04 05:06:07"}, {0, "04/03/26 05:06:07"},  {2, "04/03/26 05:06:07"}};
  for (const Case& c : cases) EXPECT_EQ(FileTimeText(when, c.language), c.text) << c.language;
  // A time with the top bit set gives an empty text rather than a date.
  EXPECT_EQ(FileTimeText(0x8000000000000000ull, 1), "");
}

TEST_F(SubmissionPagesTest, ProtectionRecordsGiveTheirItemsWithinTheirFields) {
  // The record starts zeroed, so every text field other than the second path is terminated.
  std::array<std::uint8_t, ORVRES_SP_SIZE> program{};
  recordPutU32(program.data(), ORVRES_SP_NUMBER_OFFSET, 42);
  std::memcpy(program.data() + ORVRES_SP_PATH_OFFSET, "/p/tool", 7);
  // A second path that fills its field and runs to the record's end with no terminator.
  std::fill(program.begin() + ORVRES_SP_PATH2_OFFSET, program.end(), 'm');
  std::array<std::uint8_t, 16> id{};
  id[0] = 5;
  auto found = SuspiciousProgramItem(program.data(), id, false, 1);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->kind, 2);
  EXPECT_EQ(found->path, "/p/tool");
  EXPECT_EQ(found->number, 42u);
  EXPECT_EQ(found->identifier, id);
  // The unterminated second path is read only up to the record's end: ORVRES_SP_SIZE minus its
  // offset, all 'm'.
  EXPECT_EQ(found->metaInfoPath, std::string(ORVRES_SP_SIZE - ORVRES_SP_PATH2_OFFSET, 'm'));
  // A nonzero sent time hides the program unless the third argument is true.
  recordPutU64(program.data(), ORVRES_SP_TIME_SENT_OFFSET, 1);
  EXPECT_FALSE(SuspiciousProgramItem(program.data(), id, false, 1));
  EXPECT_TRUE(SuspiciousProgramItem(program.data(), id, true, 1));

  std::array<std::uint8_t, ORVRES_BO_SIZE> attack{};
  // The program text is unterminated up to TEXT3, so the path is cut at ORVRES_BO_TEXT_SIZE.
  // "dump.bin", written afterwards at TEXT1, becomes storedName.
  std::fill(attack.begin() + ORVRES_BO_PROGRAM_OFFSET, attack.begin() + ORVRES_BO_TEXT3_OFFSET, 'p');
  std::memcpy(attack.data() + ORVRES_BO_TEXT1_OFFSET, "dump.bin", 8);
  auto attacked = AttackedProgramItem(attack.data(), false, 1);
  ASSERT_TRUE(attacked);
  EXPECT_EQ(attacked->kind, 8);
  EXPECT_EQ(attacked->path, std::string(ORVRES_BO_TEXT_SIZE, 'p'));  // cut at its field
  EXPECT_EQ(attacked->storedName, "dump.bin");

  std::array<std::uint8_t, ZIRSCAN_EVENT_SIZE> event{};
  // The object field runs unterminated to the event's end and is read only that far; the date text
  // becomes secondText.
  std::fill(event.begin() + ZIRSCAN_EVENT_OBJECT, event.end(), 'o');
  std::memcpy(event.data() + ZIRSCAN_EVENT_DATE, "12/14/2026", 10);
  const SRenombrado renamed = RenamedFileItem(event.data());
  EXPECT_EQ(renamed.kind, 1);
  EXPECT_EQ(renamed.path, std::string(ZIRSCAN_EVENT_SIZE - ZIRSCAN_EVENT_OBJECT, 'o'));
  EXPECT_EQ(renamed.secondText, "12/14/2026");
}

TEST_F(SubmissionPagesTest, TheSendingPageShowsTheModeAndTheSizeInKilobytes) {
  struct Case {
    int mode;
    std::uint64_t size;
    QString subtitle, explanation, sizeLine;
  } cases[] = {
      {2, 0, "Enviar archivos", "A continuación se va a enviar el mensaje con los archivos seleccionados a Brand3.",
       "Tamaño del mensaje: 1 KB"},
      {2, 1023, "Enviar archivos", "A continuación se va a enviar el mensaje con los archivos seleccionados a Brand3.",
       "Tamaño del mensaje: 1 KB"},
      {0, 1024, "Enviar consulta", "A continuación se va a enviar tu consulta a nuestro soporte técnico.",
       "Tamaño del mensaje: 2 KB"},
      {1, 5000, "Enviar sugerencias", "A continuación se va a enviar tu sugerencia a Brand1.",
       "Tamaño del mensaje: 5 KB"},
  };
  for (const Case& c : cases) {
    services.submission.mode = c.mode;
    services.submission.packageSize = c.size;
    TFrameProgreSOS page(services, nullptr);
    EXPECT_EQ(labelText(&page, "LabelSubtituloEnvioMensaje"), c.subtitle);
    EXPECT_EQ(labelText(&page, "LabelExplicacionEnvioMensaje"), c.explanation);
    EXPECT_EQ(labelText(&page, "LabelTamanoEnvio"), c.sizeLine);
  }
  // "Cancelar" while nothing is sent leaves for the area the wizard came from.
  const std::pair<int, int> areas[] = {{1, 66}, {2, 3}, {0, 3}};
  for (const auto& [mode, area] : areas) {
    services.submission.mode = mode;
    TFrameProgreSOS page(services, nullptr);
    button(&page, "ButtonCancelar")->click();
    EXPECT_EQ(services.Navigation().CurrentPage(), area) << mode;
  }
  // "< Atrás" starts a question or suggestion again with an empty text; files go back to the list.
  const struct {
    int mode, page;
    std::string text;
  } backs[] = {{0, 13, ""}, {1, 13, ""}, {2, 16, "kept"}};
  for (const auto& back : backs) {
    services.submission.mode = back.mode;
    services.submission.messageText = "kept";
    TFrameProgreSOS page(services, nullptr);
    button(&page, "ButtonAtras")->click();
    EXPECT_EQ(services.Navigation().CurrentPage(), back.page) << back.mode;
    EXPECT_EQ(services.submission.mode, back.mode);
    EXPECT_EQ(services.submission.messageText, back.text) << back.mode;
  }
  // Without a submission object the send fails and the failure page follows.
  services.submission.mode = 2;
  TFrameProgreSOS page(services, nullptr);
  button(&page, "ButtonEnviar")->click();
  EXPECT_EQ(services.Navigation().CurrentPage(), 15);
  // The failed send leaves lastSendState at 1, which the failure page shows as the error cause
  // tested below.
  EXPECT_EQ(services.submission.lastSendState, 1);
}

// The left column names the area the wizard started from: the tools area for a suggestion.
TEST_F(SubmissionPagesTest, TheLeftColumnNamesTheAreaTheWizardCameFrom) {
  // Only mode 1 names the tools area; the sending, success and failure pages all agree for each
  // mode.
  const std::pair<int, const char*> cases[] = {{0, "Servicios"}, {1, "Herramientas"}, {2, "Servicios"}};
  for (const auto& [mode, area] : cases) {
    services.submission.mode = mode;
    TFrameProgreSOS sending(services, nullptr);
    TFrameEnvioSOSOk done(services, nullptr);
    TFrameEnvioSOSError failed(services, nullptr);
    for (QWidget* page : std::initializer_list<QWidget*>{&sending, &done, &failed})
      EXPECT_EQ(labelText(page, "LabelTituloArea").toStdString(), area)
          << mode << " " << page->objectName().toStdString();
  }
}

TEST_F(SubmissionPagesTest, TheResultPagesTellTheOutcomeAndRecordWhatWasSent) {
  services.submission.mode = 2;
  services.submission.chosenItems = {item(1, "/r/one")};
  TFrameEnvioSOSOk done(services, nullptr);
  // For mode 2 the success page records the sent items when it is built, one call for the one
  // chosen item; in mode 1 it records nothing.
  EXPECT_EQ(services.takeCalls(), std::vector<std::string>{"RecordSent 1"});
  EXPECT_EQ(labelText(&done, "LabelParrafo1"), "Los archivos sospechosos se han enviado satisfactoriamente.");
  services.submission.mode = 1;
  TFrameEnvioSOSOk suggestion(services, nullptr);
  EXPECT_TRUE(services.takeCalls().empty());
  EXPECT_EQ(labelText(&suggestion, "LabelParrafo2"), "¡ Gracias por ayudarnos a mejorar Brand4 !");

  // State 1 is told as an error during sending and state 2 as a cancelled send.
  const std::pair<int, QString> causes[] = {{1, "Hubo un error durante el envío."}, {2, "El envío ha sido cancelado."}};
  for (const auto& [state, text] : causes) {
    services.submission.lastSendState = state;
    TFrameEnvioSOSError failed(services, nullptr);
    EXPECT_EQ(labelText(&failed, "LabelCausaEnvioMal"), text);
  }
  services.Navigation().ShowPage(16);
  services.Navigation().ShowPage(21);
  TFrameEnvioSOSError failed(services, nullptr);
  // With pages 16 and 21 shown before the failure page, "Reintentar" leaves 21 current and 16 as
  // the previous page.
  button(&failed, "ButtonReintentar")->click();
  EXPECT_EQ(services.Navigation().CurrentPage(), 21);
  EXPECT_EQ(services.Navigation().PreviousPage(), 16);
}

}  // namespace
