// The browser settings recovery page (71) on a machine of its own: the watch list reader, the
// core library's saved copies, and the page's buttons through the real widgets, the real
// registry and the real core library.
#include "controls/BitCheckBox.h"
#include "pages/MemoryPageServices.h"
#include "platform/registry.h"
#include "tools/ConfigIEHeader.h"
#include "tools/FModifConfigIE.h"
#include "tools/FrameFRecConfigIE.h"
#include "tools/UrlConfig.h"

#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::RegKey;
using platform::RegRoot;

// The registry key that SetUp seeds for both roots; every row of the default watch list points at
// a value under it.
constexpr const char* kMain = "Software\\Microsoft\\Internet Explorer\\Main";
// A key that nothing here ever creates, so a test can check that accepting the page does not bring
// it into being.
constexpr const char* kMissingKey = "Software\\Microsoft\\Internet Explorer\\Gone";

// Builds one numbered watch-list entry as three lines: Key, Name and Default, each followed by the
// number. For example, Entry(2, "K", "n", "d") gives "Key2=K\nName2=n\nDefault2=d\n".
std::string Entry(int i, const std::string& key, const std::string& name, const std::string& defaultValue) {
  const std::string n = std::to_string(i);
  return "Key" + n + "=" + key + "\nName" + n + "=" + name + "\nDefault" + n + "=" + defaultValue + "\n";
}

// Reduces parsed entries to their display names, so a table case can state which entries survived
// as a plain list of strings.
std::vector<std::string> Names(const std::vector<BrowserSettingEntry>& entries) {
  std::vector<std::string> names;
  for (const BrowserSettingEntry& entry : entries) names.push_back(entry.DisplayName());
  return names;
}

// ---------------------------------------------------------------------------------------------
// The watch list reader.

struct SectionCase {
  const char* name;
  std::string text;
  std::vector<std::string> names;
};
// Makes gtest print only the case name instead of dumping the whole watch-list text when a case
// fails.
void PrintTo(const SectionCase& c, std::ostream* out) { *out << c.name; }

class UrlConfigSections : public ::testing::TestWithParam<SectionCase> {};

TEST_P(UrlConfigSections, AcceptsOnlyWellFormedEntries) {
  // Every registry lookup fails, so only the parsing rules decide which entries come back.
  const RegistryTextReader none = [](RegRoot, const std::string&, const std::string&) { return std::nullopt; };
  EXPECT_EQ(Names(ReadUrlConfigSection(GetParam().text, "USER", none)), GetParam().names);
}

// Root and subkey with a trailing comma, so appending a value name gives the three comma-separated
// fields a key needs. Cases below use it to show: HKEY_LOCAL_MACHINE is kept in a USER section,
// HKEY_USERS and a lower-case root are dropped, and an extra or missing comma drops the entry.
// Names of 260 bytes, defaults of 520 bytes and an overlong value name are dropped, while 259 and
// 519 bytes pass. A huge Size still reads entry 1000 but not 1001, and a non-numeric Size reads
// nothing.
const std::string kHkcu = "HKEY_CURRENT_USER," + std::string(kMain) + ",";
INSTANTIATE_TEST_SUITE_P(
    Table, UrlConfigSections,
    ::testing::Values(
        SectionCase{"other_root_and_lower_case_root_are_skipped",
                    "[USER]\nSize=5\n" + Entry(1, kHkcu + "Start Page", "one", "a") +
                        Entry(2, "HKEY_LOCAL_MACHINE,Software,V", "two", "b") +
                        Entry(3, "HKEY_USERS,Software,V", "three", "c") +
                        Entry(4, "hkey_current_user,Software,V", "four", "d") +
                        Entry(5, kHkcu + "Search Page", "five", "e"),
                    {"one", "two", "five"}},
        SectionCase{"three_commas_or_one_are_skipped",
                    "[USER]\nSize=3\n" + Entry(1, kHkcu + "Start,Page", "one", "a") +
                        Entry(2, "HKEY_CURRENT_USER,Software", "two", "b") + Entry(3, kHkcu + "X", "three", "c"),
                    {"three"}},
        SectionCase{"overlong_texts_are_skipped",
                    "[USER]\nSize=4\n" + Entry(1, kHkcu + "A", std::string(260, 'n'), "a") +
                        Entry(2, kHkcu + "B", "two", std::string(520, 'd')) +
                        Entry(3, kHkcu + std::string(520, 'v'), "three", "c") +
                        Entry(4, kHkcu + "D", std::string(259, 'n'), std::string(519, 'd')),
                    {std::string(259, 'n')}},
        SectionCase{"missing_name_or_default_is_skipped",
                    "[USER]\nSize=3\nKey1=" + kHkcu + "A\nDefault1=a\nKey2=" + kHkcu + "B\nName2=two\n" +
                        Entry(3, kHkcu + "C", "three", ""),
                    {"three"}},
        SectionCase{"size_not_a_number_reads_nothing", "[USER]\nSize=2x\n" + Entry(1, kHkcu + "A", "one", "a"), {}},
        SectionCase{"only_size_entries_are_read",
                    "[USER]\nSize=1\n" + Entry(1, kHkcu + "A", "one", "a") + Entry(2, kHkcu + "B", "two", "b"),
                    {"one"}},
        SectionCase{"a_huge_size_is_bounded",
                    "[USER]\nSize=99999999999999999999999\n" + Entry(1000, kHkcu + "A", "last", "a") +
                        Entry(1001, kHkcu + "B", "over", "b"),
                    {"last"}},
        SectionCase{"other_section_is_not_read", "[GLOBAL]\nSize=1\n" + Entry(1, kHkcu + "A", "one", "a"), {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Entry 1 is found in the registry and keeps that value. Entry 2 is not found, so its Value falls
// back to its default "d2" and it is flagged Missing.
TEST(UrlConfig, ReadsTheRegistryValueOrTheDefaultMarkedMissing) {
  const std::string text = "[GLOBAL]\nSize=2\n" +
                           Entry(1, "HKEY_LOCAL_MACHINE," + std::string(kMain) + ",Start Page", "one", "d1") +
                           Entry(2, kHkcu + "Gone", "two", "d2");
  const RegistryTextReader registry = [](RegRoot root, const std::string& subkey,
                                         const std::string& name) -> std::optional<std::string> {
    if (root == RegRoot::LocalMachine && subkey == kMain && name == "Start Page") return "http://example.com/";
    return std::nullopt;
  };
  const std::vector<BrowserSettingEntry> entries = ReadUrlConfigSection(text, "GLOBAL", registry);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].RootHandle(), QSKAS_HKEY_LOCAL_MACHINE);
  EXPECT_EQ(entries[0].Subkey(), kMain);
  EXPECT_EQ(entries[0].ValueName(), "Start Page");
  EXPECT_EQ(entries[0].Value(), "http://example.com/");
  EXPECT_FALSE(entries[0].Missing());
  EXPECT_TRUE(entries[0].Global());
  EXPECT_EQ(entries[1].RootHandle(), QSKAS_HKEY_CURRENT_USER);
  EXPECT_EQ(entries[1].Value(), "d2");
  EXPECT_TRUE(entries[1].Missing());
  EXPECT_EQ(entries[1].Default(), "d2");
}

// ---------------------------------------------------------------------------------------------
// The page on a machine of its own.

class BrowserRecoveryTest : public TempMachineTest {
 protected:
  // The service hooks are lambdas that read the fields at call time, so a test may change
  // coreLibraryFolder or watchList before Open. The watch list has three USER rows and one GLOBAL
  // row, and "Window Title" is never put in the registry, which leaves row 2 with no current
  // value.
  void SetUp() override {
    watchList = machine.scratch() / "UrlConfig.ini";
    coreLibraryFolder = productDir().string() + "/";
    services.product.coreLibraryFolder = [this] { return coreLibraryFolder; };
    services.product.browserWatchList = [this] { return watchList.string(); };
    SetValue(RegRoot::CurrentUser, kMain, "Start Page", "about:blank");
    SetValue(RegRoot::CurrentUser, kMain, "Search Page", "http://search.example/");
    SetValue(RegRoot::LocalMachine, kMain, "Start Page", "about:blank");
    WriteWatchList("[USER]\nSize=3\n" + Entry(1, kHkcu + "Start Page", "Página de inicio", "about:home") +
                   Entry(2, kHkcu + "Search Page", "Página de búsqueda", "about:search") +
                   Entry(3, kHkcu + "Window Title", "Título de la ventana", "") + "[GLOBAL]\nSize=1\n" +
                   Entry(1, "HKEY_LOCAL_MACHINE," + std::string(kMain) + ",Start Page", "Inicio", "about:home"));
  }

  // Opening without a mode truncates, so each call replaces the whole list. The temporary stream
  // closes at the end of the statement, so the file is complete before the next Open reads it.
  void WriteWatchList(const std::string& text) { std::ofstream(watchList, std::ios::binary) << text; }

  // The ASSERTs in this void helper end only the helper on failure, not the calling test; the
  // failure is still recorded.
  static void SetValue(RegRoot root, const char* key, const char* name, const std::string& value) {
    RegKey k;
    ASSERT_EQ(RegKey::create(root, key, k), platform::kSuccess);
    ASSERT_EQ(k.writeString(name, value), platform::kSuccess);
  }
  // Returns nullopt when either the key or the value cannot be read. This lets a test tell an
  // absent value apart from one that exists but is empty.
  static std::optional<std::string> Value(RegRoot root, const char* key, const char* name) {
    RegKey k;
    std::string text;
    if (RegKey::open(root, key, platform::RegAccess::Read, k) != platform::kSuccess ||
        k.readString(name, text) != platform::kSuccess)
      return std::nullopt;
    return text;
  }

  // A new page, prepared as ShowPage prepares it, reached from the tools page.
  void Open() {
    // The previous page is destroyed first, so each Open builds a fresh page that reads the
    // registry and the saved copies again. Several tests rely on this to see what an earlier
    // page's Aceptar left behind.
    frame.reset();
    services.ShowPageUnderTest(Page::BrowserRecovery, -1, Page::Tools);
    frame = std::make_unique<TFrameFRecConfigIE>(services, nullptr);
    // Replaces the modal dialog. With no answerDialog set, every dialog counts as rejected without
    // being shown.
    frame->SetDialogShower(
        [this](TFModifConfigIE& dialog) { return answerDialog ? answerDialog(dialog) : int(QDialog::Rejected); });
    frame->PreparePage();
    // Looked up by object name. A null result ends Open here, before any test step touches the
    // tree.
    tree = frame->findChild<QTreeWidget*>(QStringLiteral("VSTConfigIE"));
    ASSERT_NE(tree, nullptr);
  }
  QTreeWidgetItem* Row(int row) const { return tree->topLevelItem(row); }
  // The three columns of a row: the display name, the current registry value (header "Valor
  // actual") and the saved copy.
  std::vector<std::string> Texts(int row) const {
    return {Row(row)->text(0).toStdString(), Row(row)->text(1).toStdString(), Row(row)->text(2).toStdString()};
  }
  QPushButton* Button(const char* name) const { return frame->findChild<QPushButton*>(QLatin1String(name)); }
  // Fails the test, rather than silently doing nothing, when the button is missing or disabled,
  // because click() on a disabled button has no effect.
  void Click(const char* name) const {
    QPushButton* button = Button(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
  }
  void Check(int row, bool on = true) const { Row(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked); }
  TBitCheckBox* CheckAll() const { return frame->findChild<TBitCheckBox*>(QStringLiteral("CheckBoxMarcarTodas")); }
  // Guardar, Restaurar and Restaurar originales must always be enabled together. This records a
  // failure if either of the last two differs from Guardar, and returns Guardar's state.
  bool ActionsEnabled() const {
    const bool save = Button("ButtonGuardar")->isEnabled();
    EXPECT_EQ(Button("ButtonRestaurar")->isEnabled(), save);
    EXPECT_EQ(Button("ButtonRestaurarOriginales")->isEnabled(), save);
    return save;
  }

  MemoryPageServices services;
  std::string coreLibraryFolder;
  std::filesystem::path watchList;
  // Empty by default, which the shower above treats as the user rejecting the dialog.
  std::function<int(TFModifConfigIE&)> answerDialog;
  std::unique_ptr<TFrameFRecConfigIE> frame;
  QTreeWidget* tree = nullptr;
};

// On a first visit, the saved copies are taken from the current values, so columns 1 and 2 match.
// With no row checked or selected, all four action buttons start disabled.
TEST_F(BrowserRecoveryTest, FirstVisitSavesTheCurrentValuesAndShowsAMissingValueEmpty) {
  Open();
  ASSERT_EQ(tree->topLevelItemCount(), 4);
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"Página de inicio", "about:blank", "about:blank"}));
  EXPECT_EQ(Texts(1),
            (std::vector<std::string>{"Página de búsqueda", "http://search.example/", "http://search.example/"}));
  // Window Title is not in the registry: no current value; its copy holds the default.
  EXPECT_EQ(Texts(2), (std::vector<std::string>{"Título de la ventana", "", ""}));
  EXPECT_EQ(Texts(3), (std::vector<std::string>{"Inicio", "about:blank", "about:blank"}));
  EXPECT_EQ(tree->headerItem()->text(1).toStdString(), "Valor actual");
  for (const char* name : {"ButtonModificar", "ButtonGuardar", "ButtonRestaurar", "ButtonRestaurarOriginales"})
    EXPECT_FALSE(Button(name)->isEnabled()) << name;
  // The copies stay when the page is left with "Cancelar"; nothing is written to the values.
  Click("ButtonCancelar");
  // The last navigation the page asked for when it was left with Cancelar.
  EXPECT_EQ(services.takeCalls().back(), "page 66");
  // The value is changed outside the page. The reopened page must show the new value as current,
  // while the copy saved on the first visit stays "about:blank".
  SetValue(RegRoot::CurrentUser, kMain, "Start Page", "http://spy.example/");
  Open();
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"Página de inicio", "http://spy.example/", "about:blank"}));
}

// Restaurar copies the saved value into the current column and unchecks the row. The registry only
// changes when Aceptar is pressed.
TEST_F(BrowserRecoveryTest, RestoreWritesTheSavedValueBack) {
  Open();
  SetValue(RegRoot::CurrentUser, kMain, "Start Page", "http://spy.example/");
  Open();
  Check(0);
  Click("ButtonRestaurar");
  EXPECT_EQ(Row(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(Texts(0)[1], "about:blank");
  EXPECT_EQ(Value(RegRoot::CurrentUser, kMain, "Start Page"), "http://spy.example/");  // not before "Aceptar"
  Click("ButtonAceptar");
  EXPECT_EQ(Value(RegRoot::CurrentUser, kMain, "Start Page"), "about:blank");
  EXPECT_EQ(services.takeCalls().back(), "page 66");
}

// Guardar overwrites the copy with the current value for checked rows only. Aceptar afterwards
// leaves the registry as it is: "later.example" survives, because Guardar changed no current
// value.
TEST_F(BrowserRecoveryTest, SaveValuesStoresCopiesOnlyAndRestoreOriginalsWritesDefaults) {
  Open();
  SetValue(RegRoot::CurrentUser, kMain, "Search Page", "http://new.example/");
  Open();
  Check(1);
  Click("ButtonGuardar");
  EXPECT_EQ(Texts(1)[2], "http://new.example/");
  SetValue(RegRoot::CurrentUser, kMain, "Search Page", "http://later.example/");
  Click("ButtonAceptar");
  EXPECT_EQ(Value(RegRoot::CurrentUser, kMain, "Search Page"), "http://later.example/");
  Open();
  EXPECT_EQ(Texts(1)[2], "http://new.example/");

  Check(0);
  Check(1);
  // Restaurar originales puts each checked row's watch-list default into both columns. After
  // Aceptar, the defaults are in the registry and also in the saved copy seen on the next visit.
  Click("ButtonRestaurarOriginales");
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"Página de inicio", "about:home", "about:home"}));
  EXPECT_EQ(Texts(1), (std::vector<std::string>{"Página de búsqueda", "about:search", "about:search"}));
  Click("ButtonAceptar");
  EXPECT_EQ(Value(RegRoot::CurrentUser, kMain, "Start Page"), "about:home");
  EXPECT_EQ(Value(RegRoot::CurrentUser, kMain, "Search Page"), "about:search");
  Open();
  EXPECT_EQ(Texts(1)[2], "about:search");
}

// Row 2 has no registry value. Selecting it enables Modificar, and the dialog caps the current
// value at 519 characters, the same limit the watch-list reader applies to defaults.
TEST_F(BrowserRecoveryTest, ModifyConfirmedUnchangedStillWritesAndCancelChangesNothing) {
  Open();
  Row(2)->setSelected(true);
  ASSERT_TRUE(Button("ButtonModificar")->isEnabled());
  answerDialog = [](TFModifConfigIE& dialog) {
    EXPECT_EQ(dialog.EValorActual->maxLength(), 519);
    dialog.EValorGuardado->setText(QStringLiteral("saved by hand"));
    return int(QDialog::Rejected);
  };
  // The dialog is rejected, so the saved copy it edited is discarded and column 2 stays empty.
  Click("ButtonModificar");
  EXPECT_EQ(Texts(2)[2], "");
  answerDialog = [](TFModifConfigIE&) { return int(QDialog::Accepted); };
  // Accepting with nothing changed still marks the row, so Aceptar writes the empty current value
  // and the registry value now exists.
  Click("ButtonModificar");
  Click("ButtonAceptar");
  // The empty current value was written: the value now exists, empty.
  EXPECT_EQ(Value(RegRoot::CurrentUser, kMain, "Window Title"), "");

  Open();
  Row(0)->setSelected(true);
  // Both dialog fields are edited. After acceptance, the current value reaches the registry on
  // Aceptar, and the saved copy shows on the next visit.
  answerDialog = [](TFModifConfigIE& dialog) {
    EXPECT_EQ(dialog.EValorActual->text().toStdString(), "about:blank");
    dialog.EValorActual->setText(QStringLiteral("http://mine.example/"));
    dialog.EValorGuardado->setText(QStringLiteral("http://kept.example/"));
    return int(QDialog::Accepted);
  };
  Click("ButtonModificar");
  EXPECT_EQ(Texts(0)[1], "http://mine.example/");
  Click("ButtonAceptar");
  EXPECT_EQ(Value(RegRoot::CurrentUser, kMain, "Start Page"), "http://mine.example/");
  Open();
  EXPECT_EQ(Texts(0)[2], "http://kept.example/");
}

// The only row points into a key that does not exist. Restoring its default and accepting must
// leave that key absent.
TEST_F(BrowserRecoveryTest, AcceptNeverCreatesAKey) {
  WriteWatchList("[USER]\nSize=1\n" +
                 Entry(1, "HKEY_CURRENT_USER," + std::string(kMissingKey) + ",Start Page", "Gone", "about:home"));
  // Without administrator rights the GLOBAL section is not read, which keeps the tree to this one
  // row.
  services.administrator = false;  // no machine section to read
  Open();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  Check(0);
  Click("ButtonRestaurarOriginales");
  Click("ButtonAceptar");
  EXPECT_FALSE(platform::regKeyExists(RegRoot::CurrentUser, kMissingKey));
}

struct SectionsCase {
  const char* name;
  std::string watchList;
  bool administrator;
  int rows;
};
void PrintTo(const SectionsCase& c, std::ostream* out) { *out << c.name; }

// Reuses the page fixture and adds a table of watch-list texts, administrator flags and expected
// row counts.
class BrowserRecoverySections : public BrowserRecoveryTest, public ::testing::WithParamInterface<SectionsCase> {};

// Per the table: a non-administrator reads only USER. An administrator reads USER and GLOBAL and
// gets no rows when either of them has no entries, for example USER with Size=0, or no GLOBAL
// section. An empty file gives no rows.
TEST_P(BrowserRecoverySections, ShowRowsOnlyWhenEverySectionReadHasEntries) {
  WriteWatchList(GetParam().watchList);
  services.administrator = GetParam().administrator;
  Open();
  EXPECT_EQ(tree->topLevelItemCount(), GetParam().rows);
}

const std::string kUserOne = "[USER]\nSize=1\n" + Entry(1, kHkcu + "Start Page", "a", "x");
const std::string kGlobalOne =
    "[GLOBAL]\nSize=1\n" + Entry(1, "HKEY_LOCAL_MACHINE," + std::string(kMain) + ",Start Page", "b", "x");
INSTANTIATE_TEST_SUITE_P(Table, BrowserRecoverySections,
                         ::testing::Values(SectionsCase{"administrator_sees_both", kUserOne + kGlobalOne, true, 2},
                                           SectionsCase{"user_sees_only_user_rows", kUserOne + kGlobalOne, false, 1},
                                           SectionsCase{"user_size_zero_empties_the_page",
                                                        "[USER]\nSize=0\n" + kGlobalOne, true, 0},
                                           SectionsCase{"administrator_without_global_sees_nothing", kUserOne, true, 0},
                                           SectionsCase{"user_without_global_sees_user_rows", kUserOne, false, 1},
                                           SectionsCase{"no_file_no_rows", "", true, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(BrowserRecoveryTest, WithoutTheCoreLibraryThePageStaysEmptyAndWritesNothing) {
  // Points the page at the scratch folder, which holds no core library. The page must still set
  // its headers but list no rows, and Aceptar must leave the registry untouched.
  coreLibraryFolder = machine.scratch().string() + "/";
  Open();
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  EXPECT_EQ(tree->headerItem()->text(0).toStdString(), "Dato");
  Click("ButtonAceptar");
  EXPECT_EQ(Value(RegRoot::CurrentUser, kMain, "Start Page"), "about:blank");
}

// Mark-all stays checked while any row is checked and clears only when none are. The action
// buttons follow the same rule. Clicking it checks every row, and clicking again unchecks every
// row.
TEST_F(BrowserRecoveryTest, CheckMarksFollowMarkAll) {
  Open();
  const int rows = tree->topLevelItemCount();
  ASSERT_EQ(rows, 4);
  for (int row = 0; row < rows; ++row) Check(row);
  EXPECT_TRUE(CheckAll()->isChecked());
  EXPECT_TRUE(ActionsEnabled());
  Check(1, false);
  EXPECT_TRUE(CheckAll()->isChecked());
  EXPECT_TRUE(ActionsEnabled());
  for (int row : {0, 2, 3}) Check(row, false);
  EXPECT_FALSE(CheckAll()->isChecked());
  EXPECT_FALSE(ActionsEnabled());

  CheckAll()->click();
  for (int row = 0; row < rows; ++row) EXPECT_EQ(Row(row)->checkState(0), Qt::Checked) << row;
  EXPECT_TRUE(ActionsEnabled());
  CheckAll()->click();
  for (int row = 0; row < rows; ++row) EXPECT_EQ(Row(row)->checkState(0), Qt::Unchecked) << row;
  EXPECT_FALSE(ActionsEnabled());
}

TEST_F(BrowserRecoveryTest, HeaderCellsArePaintedGreyWithTheirCaption) {
  Open();
  // The header must be shown and laid out before its sections have real positions and sizes to
  // render.
  frame->show();
  auto* header = frame->findChild<TConfigIEHeader*>();
  ASSERT_NE(header, nullptr);
  QImage image(header->size(), QImage::Format_RGB32);
  header->render(&image);
  // Samples 6 pixels inside the right edge of section 2, at half height, where only the grey cell
  // background should be.
  const int x = header->sectionPosition(2) + header->sectionSize(2) - 6;
  EXPECT_EQ(image.pixelColor(x, header->height() / 2), QColor(0xE4, 0xE4, 0xE4));
  bool text = false;
  // Scans the first 40 pixels of section 1 for any dark pixel (lightness below 100), which shows
  // that the caption was drawn.
  for (int dx = 4; dx < 40 && !text; ++dx)
    for (int y = 2; y < header->height() - 2 && !text; ++y)
      text = image.pixelColor(header->sectionPosition(1) + dx, y).lightness() < 100;
  EXPECT_TRUE(text);
}

// A user changes a value with orvan-reg; the page shows it changed, restores it, and orvan-reg
// reads the restored value back.
TEST_F(BrowserRecoveryTest, ValueChangedWithOrvanRegIsRestored) {
  Open();
  // Runs the product's orvan-reg tool with the given arguments and waits up to 30 seconds. It
  // requires exit code 0, reporting stderr otherwise, and returns what the tool printed.
  auto orvanReg = [](const QStringList& arguments) {
    QProcess tool;
    tool.start(QString::fromStdString((productDir() / "orvan-reg").string()), arguments);
    EXPECT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput());
  };
  const QString key = QStringLiteral("HKCU\\") + QLatin1String(kMain);
  // The value is changed by an outside process rather than through the registry helpers, so the
  // page must pick it up from the real registry on the next Open.
  orvanReg({"add", key, "/v", "Start Page", "/t", "REG_SZ", "/d", "http://hijacked.example/", "/f"});
  Open();
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"Página de inicio", "http://hijacked.example/", "about:blank"}));
  Check(0);
  Click("ButtonRestaurar");
  Click("ButtonAceptar");
  // The tool's query output must show the restored copy and nothing of the changed value, which
  // proves Aceptar reached the registry the tool reads.
  const QString shown = orvanReg({"query", key, "/v", "Start Page"});
  EXPECT_TRUE(shown.contains(QStringLiteral("about:blank"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("hijacked"))) << shown.toStdString();
}

}  // namespace
