// The known-threat page and the exclusion pages through their real widgets, over real signature
// files, the real resident-protection library and the real threat picker.
#include "controls/FlatEdit.h"
#include "controls/Link.h"
#include "controls/OrnHTMLLabel.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "interfaces/GuardApi.h"
#include "interfaces/ResidentMonitor.h"
#include "pages/MemoryPageServices.h"
#include "pages/SettingsSession.h"
#include "platform/library.h"
#include "services/AlertWindows.h"
#include "services/ShortenPath.h"
#include "settings/FormSeleccionExclusionesAnalisis.h"
#include "settings/FrameExclAnalisis.h"
#include "settings/FrameExclusionesArchivos.h"
#include "settings/FrameExclusionesMalware.h"
#include "settings/ResidentProtection.h"
#include "shell/Main.h"
#include "test_paths.h"
#include "threats_fixture.h"
#include "tools/FrameListaVirus.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes the column-0 text of each grid row, in row order.
QStringList gridTexts(const TRSGrid& grid) {
  QStringList texts;
  for (int i = 0; i < grid.ObtenerNumItems(); ++i) texts << grid.ObtenerItem(i)->ObtenerTexto(0);
  return texts;
}

// The limit counts characters, "..." included. For example, "Zorbalinator.Worm" (17) becomes 12
// characters plus "..." = 15. A path keeps its start and its last part: "C:\Documents an" (15) +
// "..." + "\informe.doc" (12) = 30. If the last part alone fills the limit, only it is shown
// ("un-nombre-de-archivo-largo.doc" is exactly 30). If it is longer, the whole text is cut from
// the end. With limit 2, "abcdef" gives "ab" with no "...".
TEST(ShortenPathTest, KeepsRootAndLastPartWithinTheLimit) {
  struct Case {
    const char* text;
    int limit;
    const char* shown;
  };
  const Case cases[] = {
      {"Zorbal", 15, "Zorbal"},
      {"123456789012345", 15, "123456789012345"},
      {"Zorbalinator.Worm", 15, "Zorbalinator..."},
      {"C:\\Documents and Settings\\user\\Mis documentos\\informe.doc", 30, "C:\\Documents an...\\informe.doc"},
      {"C:\\Documents and Settings\\user\\informe-muy-largo.doc", 30, "C:\\...\\informe-muy-largo.doc"},
      {"http://www.example.com/a/b/c/pagina.htm", 30, "http://www.examp.../pagina.htm"},
      {"\\\\server\\share\\folder\\file.txt", 20, "\\\\server...\\file.txt"},
      {"abcdef", 2, "ab"},
      {"/home/usuario/Mis documentos/informe.doc", 30, "/home/usuario/M.../informe.doc"},
      {"/home/usuario/documentos/un-informe-muy-largo.doc", 30, "/.../un-informe-muy-largo.doc"},
      {"/home/usuario/un-nombre-de-archivo-largo.doc", 30, "un-nombre-de-archivo-largo.doc"},
      {"/home/usuario/un-nombre-de-archivo-larguisimo.doc", 30, "/home/usuario/un-nombre-de-..."},
  };
  for (const Case& c : cases) {
    const QString shown = ShortenPath(QString::fromUtf8(c.text), c.limit);
    EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.text;
  }
  // A character outside the basic plane is never split.
  const QString wide = QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
  // The expected value is three whole characters, six UTF-16 units, so no surrogate pair is split.
  EXPECT_EQ(ShortenPath(wide, 3), wide.left(6));
}

class KnownThreatPageTest : public ThreatsTest {
 protected:
  void SetUp() override {
    ThreatsTest::SetUp();
    // Entries 101 and 102 differ only in letter case. Entry 104 mentions zorbal only in its second
    // text.
    writeEntries(
        "101\t7\tSpyware/Zorbal.A\tzorbal adware\n"
        "102\t7\tSPYWARE/ZORBAL.A\tsame name in capitals\n"
        "103\t1\tW32/Kestro.B\tmass mailer\n"
        "104\t1\tW32/Vermo.C\tsends itself as ZORBAL.EXE\n"
        "105\t6\tHackTool/Dremik\tport scanner\n");
    services.context.installDir = folder();
    services.context.branding[5] = QStringLiteral("Product");
  }
  std::unique_ptr<TFrameListaVirus> page() {
    // The address is built from the key plus "&" and the extra part when there is one, so each
    // click below is checked as a full address.
    services.product.servicePageAddress = [](const char* key, const std::string& extra) {
      return QStringLiteral("https://service.test/?app=%1%2")
          .arg(QLatin1String(key), extra.empty() ? QString() : QStringLiteral("&") + QString::fromStdString(extra));
    };
    // OnSearchShown counts finished searches; search() and the later tests wait on that count.
    auto frame = std::make_unique<TFrameListaVirus>(services, nullptr);
    frame->OnSearchShown = [this] { ++searches; };
    return frame;
  }
  // Compares against the count before the click, so an earlier search cannot satisfy the wait.
  // Returns false if no result arrives within 20 s.
  bool search(TFrameListaVirus& frame, const QString& text) {
    const int before = searches;
    frame.FETextoBuscar->setText(text);
    frame.TindraButtonBuscar->click();
    return QTest::qWaitFor([&] { return searches > before; }, 20000);
  }
  static void click(TFrameListaVirus& frame, int row) {
    // Calls the grid's item handler with the row's item and column 0, as a user's click does.
    frame.LBVirus->ItemPulsado(frame.LBVirus->ObtenerItem(row), 0);
  }

  MemoryPageServices services;
  int searches = 0;
};

TEST_F(KnownThreatPageTest, SearchListsNameAndSecondTextMatchesOncePerNameAndClickOpensTheThreatsPage) {
  auto frame = page();
  ASSERT_TRUE(search(*frame, QStringLiteral("zorbal")));
  // "zorbal" matches names ignoring case, and also second texts. Entry 101 matches by name and 104
  // by text. Entry 102 repeats 101's name in capitals and is listed once, as the first spelling.
  EXPECT_EQ(gridTexts(*frame->LBVirus),
            (QStringList{QStringLiteral("Spyware/Zorbal.A"), QStringLiteral("W32/Vermo.C")}));
  EXPECT_FALSE(frame->PBusqueda->isHidden());
  EXPECT_TRUE(frame->PBusError->isHidden());
  EXPECT_EQ(frame->OrnHTMLLabelResdultado->plainText(), QStringLiteral("Resultado: 2 elementos destacables"));
  EXPECT_TRUE(frame->TindraButtonBuscar->isEnabled());
  // Showing results selects no row, and nothing is opened until a row is clicked.
  EXPECT_EQ(frame->LBVirus->ObtenerNumItemsSeleccionados(), 0);
  EXPECT_TRUE(services.takeCalls().empty());  // nothing opened by the page's own selection

  // Clicking row 1 and then row 0 opens ids 104 and 101 in that order, and leaves no row selected.
  click(*frame, 1);
  click(*frame, 0);
  EXPECT_EQ(services.takeCalls(),
            (std::vector<std::string>{"web https://service.test/?app=SpecificMalwareInfo&iddeteccion=104",
                                      "web https://service.test/?app=SpecificMalwareInfo&iddeteccion=101"}));
  EXPECT_EQ(frame->LBVirus->ObtenerNumItemsSeleccionados(), 0);

  // A later search looks in what the first one read, without the file.
  std::filesystem::remove(signatureFile());
  // The signature file was removed, so this result comes from the entries the first search read.
  ASSERT_TRUE(search(*frame, QStringLiteral("Dremik")));
  EXPECT_EQ(gridTexts(*frame->LBVirus), QStringList{QStringLiteral("HackTool/Dremik")});
  click(*frame, 0);
  EXPECT_EQ(services.takeCalls(),
            std::vector<std::string>{"web https://service.test/?app=SpecificMalwareInfo&iddeteccion=105"});
}

TEST_F(KnownThreatPageTest, NoResultShowsTheShortenedSearchAndAtrasGoesBackInTwoSteps) {
  auto frame = page();
  ASSERT_TRUE(search(*frame, QStringLiteral("Nothingmatchesthis")));
  EXPECT_EQ(frame->LBVirus->ObtenerNumItems(), 0);
  EXPECT_TRUE(frame->PBusqueda->isHidden());
  EXPECT_FALSE(frame->PBusError->isHidden());
  // The 18-character "Nothingmatchesthis" is shown as 12 characters plus "...", 15 in all.
  EXPECT_TRUE(frame->LabelNoEnc->text().contains(QStringLiteral("\"Nothingmatch...\"")));
  // The link opens the general MalwareInfo page, with no extra part.
  frame->OrnHTMLLabel4->linkClicked(QString());
  EXPECT_EQ(services.takeCalls(), std::vector<std::string>{"web https://service.test/?app=MalwareInfo"});

  // The first Atras only closes the error panel and makes no call. The second leaves for page 66.
  frame->ButtonListaVirusAtras->click();
  EXPECT_TRUE(frame->PBusError->isHidden());
  EXPECT_TRUE(services.takeCalls().empty());
  frame->ButtonListaVirusAtras->click();
  EXPECT_EQ(services.takeCalls(), std::vector<std::string>{"page 66"});
}

TEST_F(KnownThreatPageTest, DamagedOrMissingSignatureFileShowsNoResultAndClicksOpenTheGeneralPage) {
  for (const std::string& text :
       {std::string("; no header\n101\t7\tSpyware/Zorbal.A\tx\n"), std::string("ORVSIG\t1\n101\t7\tZorbal\tx")}) {
    writeSignatureFile(text);
    auto frame = page();
    ASSERT_TRUE(search(*frame, QStringLiteral("Zorbal")));
    EXPECT_EQ(frame->LBVirus->ObtenerNumItems(), 0) << text;
    EXPECT_FALSE(frame->PBusError->isHidden());
  }
  // A row without a threat read from the file opens the general page.
  auto frame = page();
  // A row added by hand has no threat read from the file, so it has no detection id to open.
  frame->LBVirus->AnadirItem()->AsignarTextos(QStringList{QStringLiteral("Spyware/Zorbal.A")});
  click(*frame, 0);
  EXPECT_EQ(services.takeCalls(), std::vector<std::string>{"web https://service.test/?app=MalwareInfo"});
}

TEST_F(KnownThreatPageTest, ASecondSearchReplacesARunningOneAndLeavingStopsTheLoader) {
  auto frame = page();
  frame->FETextoBuscar->setText(QStringLiteral("zorbal"));
  frame->TindraButtonBuscar->click();
  // Buscar stays disabled while a search runs.
  EXPECT_FALSE(frame->TindraButtonBuscar->isEnabled());
  frame->FETextoBuscar->setText(QStringLiteral("Kestro"));
  // Because Return is ignored here, the first finished search still lists the two zorbal results.
  QTest::keyClick(frame->FETextoBuscar, Qt::Key_Return);  // ignored while "Buscar" is disabled
  ASSERT_TRUE(QTest::qWaitFor([&] { return searches == 1; }, 20000));
  EXPECT_EQ(gridTexts(*frame->LBVirus).size(), 2);
  // Once Buscar is enabled again, Return starts the "Kestro" search.
  QTest::keyClick(frame->FETextoBuscar, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return searches == 2; }, 20000));
  EXPECT_EQ(gridTexts(*frame->LBVirus), QStringList{QStringLiteral("W32/Kestro.B")});

  auto fresh = page();
  fresh->FETextoBuscar->setText(QStringLiteral("zorbal"));
  fresh->TindraButtonBuscar->click();
  EXPECT_TRUE(fresh->Searching());
  // Leaving(19) stops the running search at once. After 300 ms the count is still 2 and the grid
  // is empty.
  fresh->Leaving(19);
  EXPECT_FALSE(fresh->Searching());
  QTest::qWait(300);
  EXPECT_EQ(searches, 2);  // nothing of the stopped run arrives
  EXPECT_EQ(fresh->LBVirus->ObtenerNumItems(), 0);
}

class ExclusionPagesTest : public ThreatsTest {
 protected:
  void SetUp() override {
    ThreatsTest::SetUp();
    // Each test gets its own copy of GuardApi.so in the fixture folder, which the page binds to
    // through installDir.
    std::filesystem::copy_file(productDir() / "GuardApi.so", std::filesystem::path(folder()) / "GuardApi.so");
    services.context.installDir = folder();
    // The chooser hands back `chosen` and reports false when it is empty, as a cancelled choice
    // would.
    services.product.chooseElements = [this](std::vector<std::string>& paths) {
      paths = chosen;
      return !chosen.empty();
    };
  }
  void TearDown() override {
    // Unbinds first, then frees the library that addExcluded loaded directly.
    ResidentProtection::Unbind();
    if (library) platform::freeLibrary(library);
  }
  // The resident protection's list as the library keeps it.
  std::vector<ResidentProtection::ExcludedProcess> excluded() {
    std::uint32_t handle = 0;
    std::vector<ResidentProtection::ExcludedProcess> list;
    EXPECT_EQ(ResidentProtection::Bind(folder().c_str()), 0);
    EXPECT_EQ(ResidentProtection::Open(&handle), 0);
    EXPECT_EQ(ResidentProtection::ExcludedProcesses(handle, list), 0);
    return list;
  }
  // Binds and opens the resident protection, then calls OrvRes_AddExcludedProcess straight from
  // the library. The library is loaded once per test and kept for TearDown. Flag 1 marks an entry
  // as the product's own, printed as "(own)" below.
  void addExcluded(const char* path, std::uint32_t flag) {
    std::uint32_t handle = 0;
    ASSERT_EQ(ResidentProtection::Bind(folder().c_str()), 0);
    ASSERT_EQ(ResidentProtection::Open(&handle), 0);
    if (!library) library = platform::loadLibrary(folder() + "GuardApi.so", platform::LoadFlags::AlteredSearchPath);
    auto add =
        library ? platform::resolveAs<OrvRes_AddExcludedProcess_Fn>(library, "OrvRes_AddExcludedProcess") : nullptr;
    ASSERT_TRUE(add);
    ASSERT_EQ(add(handle, path, flag), ORVRES_OK);
  }

  // Makes an exclusion list the current page, reached from the scan exclusions.
  void reach(int page) { services.ShowPageUnderTest(page, -1, Page::ExclusionsScan); }

  MemoryPageServices services;
  std::vector<std::string> chosen;
  platform::ModuleHandle library = nullptr;
};

TEST_F(ExclusionPagesTest, AnalysisExclusionsLeadToBothListsAndBackThroughTheAdministratorCheck) {
  services.ShowPageUnderTest(Page::ExclusionsScan);
  TFrameExclAnalisis frame(services, nullptr);
  frame.LinkExclusionesArchivos->clicked();
  frame.LinkExclusionesMalware->clicked();
  frame.WButtonErrorUpdateVolver->click();
  // The two links open pages 69 and 70. The back button runs the administrator check, then opens
  // page 50.
  EXPECT_EQ(services.takeCalls(), (std::vector<std::string>{"page 69", "page 70", "admin", "page 50"}));
}

TEST_F(ExclusionPagesTest, ExcludedFilesHideTheProductsOwnAndSendTheWholeUserListCut) {
  addExcluded("/opt/product/own.exe", 1);
  addExcluded("/home/user/first.exe", 0);
  addExcluded("/home/user/second.exe", 0);
  reach(Page::ExclusionsFiles);
  TFrameExclusionesArchivos frame(services, nullptr);
  // The flag-1 entry is not shown. The two user entries are shown in the order they were added.
  EXPECT_EQ(gridTexts(*frame.GridSospechosos),
            (QStringList{QStringLiteral("/home/user/first.exe"), QStringLiteral("/home/user/second.exe")}));

  // The same file twice stays twice; a path over 260 bytes is cut on a character boundary.
  // 260 bytes end after the first "é"; the second would straddle the limit.
  const std::string longPath = "/home/" + std::string(252, 'a') + "\xC3\xA9\xC3\xA9.exe";
  chosen = {"/home/user/third.exe", "/home/user/third.exe", longPath};
  frame.ButtonAnadir->click();
  EXPECT_TRUE(frame.ButtonAceptar->isEnabled());
  // 2 existing rows plus 3 chosen paths give 5; the duplicate is kept.
  EXPECT_EQ(frame.GridSospechosos->ObtenerNumItems(), 5);
  // Row 0 is first.exe, which is removed before Aceptar.
  frame.GridSospechosos->Seleccionar(frame.GridSospechosos->ObtenerItem(0));
  frame.ButtonEliminar->click();
  frame.ButtonAceptar->click();
  EXPECT_EQ(services.takeCalls(), std::vector<std::string>{"page 68"});

  std::vector<std::string> stored;
  for (const auto& entry : excluded()) stored.push_back(entry.path + (entry.flag ? " (own)" : ""));
  // The stored list still has the hidden own entry first, followed by the user rows in grid order,
  // with the long path cut.
  EXPECT_EQ(stored,
            (std::vector<std::string>{"/opt/product/own.exe (own)", "/home/user/second.exe", "/home/user/third.exe",
                                      "/home/user/third.exe", "/home/" + std::string(252, 'a') + "\xC3\xA9"}));
}

TEST_F(ExclusionPagesTest, ExcludedFilesWithoutTheLibraryShowNothingAndSendNothing) {
  std::filesystem::remove(std::filesystem::path(folder()) / "GuardApi.so");
  reach(Page::ExclusionsFiles);
  TFrameExclusionesArchivos frame(services, nullptr);
  // Without the library nothing is read, and both Cancelar and Aceptar just return to page 68.
  EXPECT_EQ(frame.GridSospechosos->ObtenerNumItems(), 0);
  chosen = {"/home/user/file.exe"};
  frame.ButtonAnadir->click();
  frame.ButtonCancelar->click();
  reach(Page::ExclusionsFiles);
  frame.ButtonAceptar->click();
  EXPECT_EQ(services.takeCalls(), (std::vector<std::string>{"page 68", "page 68"}));
  // The page holds no binding once the library is missing.
  EXPECT_FALSE(ResidentProtection::Bound());
}

TEST_F(ExclusionPagesTest, ExcludedThreatsAreShownOnceSortedAndStoredOnlyWhenChanged) {
  // The stored list holds a name repeated in capitals and an empty name.
  services.lists[{1, 0x4b001}] = {"Spyware/Zorbal.A", "Dialer/Kestro", "SPYWARE/ZORBAL.A", ""};
  {
    reach(Page::ExclusionsMalware);
    TFrameExclusionesMalware frame(services, nullptr);
    // Names are shown once, ignoring case, with the first spelling kept; the empty name is dropped
    // and the rest are sorted.
    EXPECT_EQ(gridTexts(*frame.GridExclusiones),
              (QStringList{QStringLiteral("Dialer/Kestro"), QStringLiteral("Spyware/Zorbal.A")}));
    frame.WButtonAceptar->click();
    // An unchanged list makes Aceptar return to page 68 without writing anything.
    EXPECT_EQ(services.takeCalls(), std::vector<std::string>{"page 68"});
  }
  {
    reach(Page::ExclusionsMalware);
    TFrameExclusionesMalware frame(services, nullptr);
    frame.PickThreats = [](const QStringList& excluded) {
      // The picker receives the names already shown. Of the three it returns, "dialer/kestro"
      // matches an existing name ignoring case and is dropped, leaving 4.
      EXPECT_EQ(excluded, (QStringList{QStringLiteral("Dialer/Kestro"), QStringLiteral("Spyware/Zorbal.A")}));
      return QStringList{QStringLiteral("Joke/Amplio"), QStringLiteral("dialer/kestro"), QStringLiteral("Adware/Bix")};
    };
    frame.ButtonAnadir->click();
    EXPECT_TRUE(frame.ListChanged());
    frame.WButtonAceptar->click();
    // A change is written, saved and announced to the monitor, in that order, before returning to
    // page 68.
    EXPECT_EQ(services.takeCalls(), (std::vector<std::string>{"write 0x1 0x4B001 list of 4", "save",
                                                              "PostMonitorMessage 45332 4115 0", "page 68"}));
    EXPECT_EQ(services.lists[std::make_pair(1u, 0x4b001u)],
              (std::vector<std::string>{"Adware/Bix", "Dialer/Kestro", "Joke/Amplio", "Spyware/Zorbal.A"}));
  }
  {
    reach(Page::ExclusionsMalware);
    TFrameExclusionesMalware frame(services, nullptr);
    frame.ButtonEliminarTodos->click();
    frame.WButtonAceptar->click();
    EXPECT_EQ(services.takeCalls(), (std::vector<std::string>{"write 0x1 0x4B001 list of 0", "save",
                                                              "PostMonitorMessage 45332 4115 0", "page 68"}));
  }
  {
    reach(Page::ExclusionsMalware);
    TFrameExclusionesMalware frame(services, nullptr);
    // Eliminar with nothing selected still marks the list as changed.
    frame.ButtonEliminar->click();  // nothing selected: still a change
    frame.WButtonBorrarInforme->click();
    // This button writes nothing even after a change.
    EXPECT_EQ(services.takeCalls(), std::vector<std::string>{"page 68"});
  }
}

TEST_F(ExclusionPagesTest, ThreatPickerAddsTheCheckedRiskWareNotAlreadyExcluded) {
  // Type 1 (W32/Vermo.E) is not offered. Zorbal is already excluded in lower case. That leaves
  // only Dremik.
  writeEntries(
      "1\t7\tSpyware/Zorbal.A\tx\n"
      "2\t6\tHackTool/Dremik.B\tx\n"
      "3\t1\tW32/Vermo.E\tx\n");
  services.lists[{1, 0x4b001}] = {"spyware/zorbal.a"};
  TFrameExclusionesMalware frame(services, nullptr);
  QStringList offered;
  // The picker is modal, so the ButtonAnadir click blocks inside its loop. This zero-delay timer
  // runs within that loop to wait for the fill, read the offered rows, check the first and accept.
  QTimer::singleShot(0, [&] {
    auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(picker);
    auto* tree = picker->findChild<QTreeWidget*>(QStringLiteral("VSTExclusiones"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->topLevelItemCount() > 0; }, 20000));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) offered << tree->topLevelItem(i)->text(0);
    tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
    picker->findChild<QPushButton*>(QStringLiteral("ButtonAceptar"))->click();
  });
  frame.ButtonAnadir->click();
  EXPECT_EQ(offered, QStringList{QStringLiteral("HackTool/Dremik.B")});
  EXPECT_EQ(gridTexts(*frame.GridExclusiones),
            (QStringList{QStringLiteral("HackTool/Dremik.B"), QStringLiteral("spyware/zorbal.a")}));
  frame.WButtonAceptar->click();
  EXPECT_EQ(services.lists[std::make_pair(1u, 0x4b001u)],
            (std::vector<std::string>{"HackTool/Dremik.B", "spyware/zorbal.a"}));
}

}  // namespace

namespace {

// Through the real main window: the exclusion pages keep page 50's pending switches while the
// user moves among them, and leaving them elsewhere asks once and applies them.
class ExclusionPagesWindowTest : public ThreatsTest {
 protected:
  void SetUp() override {
    ThreatsTest::SetUp();
    // The next message box is answered yes. Any answers already recorded are taken away, so only
    // boxes shown from here on are counted.
    alerts::AnswerBoxes({IDYES});
    alerts::TakeAutoAnsweredBoxes();
    context.installDir = folder();
    window = std::make_unique<TFormMain>(context);
    // The apply hook records each set of switches it is given, instead of acting on it.
    window->Session().SetPendingSwitchesApply(
        [this](const std::array<bool, 3>& switches) { applied.push_back(switches); });
  }
  void TearDown() override {
    // The window is destroyed first, while boxes are still answered and before the protection
    // binding is dropped.
    window.reset();
    ResidentProtection::Unbind();
    alerts::StopAnsweringBoxes();
  }

  ConsoleContext context;
  std::unique_ptr<TFormMain> window;
  std::vector<std::array<bool, 3>> applied;
};

// Moving among pages 68, 69 and 70 asks nothing and keeps the switches. Going to page 19 asks
// once, applies exactly the stored values once and clears them.
TEST_F(ExclusionPagesWindowTest, PendingSwitchesSurviveTheExclusionPagesAndAreAppliedOnLeavingThem) {
  ASSERT_TRUE(window->ShowPage(68));
  window->Session().SetPendingSwitches({true, false, true});
  for (int page : {69, 68, 70, 68}) {
    ASSERT_TRUE(window->ShowPage(page));
    EXPECT_NE(window->PageFrame(page), nullptr) << page;
  }
  EXPECT_TRUE(alerts::TakeAutoAnsweredBoxes().empty());
  EXPECT_TRUE(window->Session().PendingSwitchesSet());
  ASSERT_TRUE(window->ShowPage(19));
  EXPECT_EQ(alerts::TakeAutoAnsweredBoxes().size(), 1u);
  EXPECT_EQ(applied, (std::vector<std::array<bool, 3>>{{true, false, true}}));
  EXPECT_FALSE(window->Session().PendingSwitchesSet());
}

}  // namespace
