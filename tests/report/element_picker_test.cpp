// The scan library's chooser of files and folders, called through the console's binding and
// driven by a timer that picks in the dialog as a person would.
#include "platform/library.h"
#include "platform/registry.h"
#include "report/ScanControl.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Loads the scan library from the product folder and makes a folder with a non-ASCII name, holding
// a subfolder and two files, for the dialogs to choose from.
class ElementPickerTest : public TempMachineTest {
 protected:
  void SetUp() override {
    // The folder is passed with a trailing slash; 0 means loaded.
    ASSERT_EQ(ScanControl::Load((productDir().string() + "/").c_str()), 0);
    folder = machine.scratch() / "elegir ñ";
    fs::create_directories(folder / "sub folder");
    std::ofstream(folder / "a file.txt") << "a";
    std::ofstream(folder / "b.bin") << "b";
  }
  // Runs the picker (or, with a kind, the file chooser); `act` gets its dialog as soon as it
  // is shown.
  bool pick(std::function<void(QWidget* dialog)> act, std::vector<std::string>& elements, int kind = 0) {
    // The timer runs in the event loop the modal dialog spins, so it fires while the blocking call
    // waits, looking every 20 ms for the active modal widget named zsElementPicker.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || dialog->objectName() != QLatin1String("zsElementPicker")) return;
      // Stopped before act, so the dialog is acted on once even if act lets the loop run again.
      poll.stop();
      seenTitle = dialog->windowTitle();
      act(dialog);
    });
    poll.start();
    // Kind 0 opens the element picker; any other kind goes to the file chooser.
    return kind ? ScanControl::ChooseFiles(kind, elements) : ScanControl::SeleccionarElementos(elements);
  }
  static void choose(QWidget* dialog, const std::vector<fs::path>& paths) {
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("zsTree"));
    // An ASSERT in a void helper only returns from the helper; the test then goes on with nothing
    // selected.
    ASSERT_NE(tree, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    for (const fs::path& path : paths)
      tree->selectionModel()->select(model->index(QString::fromStdString(path.string())),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  static QPushButton* button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
  }

  fs::path folder;
  QString seenTitle;
};

TEST_F(ElementPickerTest, ChosenFilesAndFoldersComeBackInPathOrder) {
  std::vector<std::string> elements;
  // Starts true, so the check fails if act never ran.
  bool acceptWasEnabled = true;
  ASSERT_TRUE(pick(
      [&](QWidget* dialog) {
        acceptWasEnabled = button(dialog, "zsAccept")->isEnabled();
        // The folder is chosen first and the file second; the result must come back in path order.
        choose(dialog, {folder / "sub folder", folder / "a file.txt"});
        button(dialog, "zsAccept")->click();
      },
      elements));
  EXPECT_FALSE(acceptWasEnabled);  // nothing chosen yet
  EXPECT_EQ(elements, (std::vector<std::string>{(folder / "a file.txt").string(), (folder / "sub folder").string()}));
  EXPECT_EQ(seenTitle, QStringLiteral("Select items"));
}

TEST_F(ElementPickerTest, ATypedPathIsChosenAndCancelGivesNothing) {
  std::vector<std::string> elements;
  ASSERT_TRUE(pick(
      [&](QWidget* dialog) {
        auto* path = dialog->findChild<QLineEdit*>(QStringLiteral("zsPath"));
        path->setText(QString::fromStdString((folder / "b.bin").string()));
        // textEdited is emitted only for user edits, never by setText, so it is raised by hand.
        emit path->textEdited(path->text());  // as typing does
        button(dialog, "zsAccept")->click();
      },
      elements));
  EXPECT_EQ(elements, std::vector<std::string>{(folder / "b.bin").string()});
  // Cancel returns false and empties the vector even though b.bin was selected.
  EXPECT_FALSE(pick(
      [&](QWidget* dialog) {
        choose(dialog, {folder / "b.bin"});
        button(dialog, "zsCancel")->click();
      },
      elements));
  EXPECT_TRUE(elements.empty());
}

TEST_F(ElementPickerTest, SpeaksTheProductLanguage) {
  platform::RegKey key;
  ASSERT_EQ(
      platform::RegKey::create(platform::RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\Orvan Antivirus Base", key),
      platform::kSuccess);
  // Language 0 in the product key gives the texts checked below.
  ASSERT_EQ(key.writeDword("Language", 0), platform::kSuccess);
  std::vector<std::string> elements;
  QString cancelText;
  EXPECT_FALSE(pick(
      [&](QWidget* dialog) {
        cancelText = button(dialog, "zsCancel")->text();
        // Closing the dialog acts as cancel.
        dialog->close();
      },
      elements));
  EXPECT_EQ(seenTitle, QStringLiteral("Seleccionar elementos"));
  EXPECT_EQ(cancelText, QStringLiteral("Cancelar"));
}

TEST_F(ElementPickerTest, TheFileChooserGivesFilesOnlyAndOneForTheSingleKind) {
  struct Case {
    int kind;
    std::vector<fs::path> chosen;
    std::vector<fs::path> expected;
    const char* title;
  } cases[] = {
      {ZIRSCAN_CHOOSE_SEVERAL_FILES,
       {folder / "b.bin", folder / "sub folder", folder / "a file.txt"},
       {folder / "a file.txt", folder / "b.bin"},
       "Select files"},
      {ZIRSCAN_CHOOSE_ONE_FILE, {folder / "b.bin"}, {folder / "b.bin"}, "Select a file"},
  };
  // For several files the folder among the choices is dropped and the files come back in path
  // order; for one file the single choice comes back.
  for (const Case& c : cases) {
    std::vector<std::string> paths;
    ASSERT_TRUE(pick(
        [&](QWidget* dialog) {
          choose(dialog, c.chosen);
          button(dialog, "zsAccept")->click();
        },
        paths, c.kind))
        << c.kind;
    std::vector<std::string> expected;
    for (const fs::path& path : c.expected) expected.push_back(path.string());
    EXPECT_EQ(paths, expected) << c.kind;
    EXPECT_EQ(seenTitle, QString::fromLatin1(c.title));
  }
}

TEST_F(ElementPickerTest, AFolderAloneCannotBeAcceptedAsAFileAndCancelGivesNothing) {
  // Starts non-empty to show that cancel clears the vector rather than leaving it as it was.
  std::vector<std::string> paths{"left over"};
  bool acceptEnabled = true;
  EXPECT_FALSE(pick(
      [&](QWidget* dialog) {
        choose(dialog, {folder / "sub folder"});
        // With only a folder chosen, accept stays disabled in the file chooser.
        acceptEnabled = button(dialog, "zsAccept")->isEnabled();
        button(dialog, "zsCancel")->click();
      },
      paths, ZIRSCAN_CHOOSE_SEVERAL_FILES));
  EXPECT_FALSE(acceptEnabled);
  EXPECT_TRUE(paths.empty());
  // Kinds other than the two the chooser knows are refused before anything is shown.
  EXPECT_FALSE(ScanControl::ChooseFiles(ZIRSCAN_SELECTION_KIND, paths));
  EXPECT_FALSE(ScanControl::ChooseFiles(0, paths));
}

TEST_F(ElementPickerTest, AFileChoiceOfAnotherKindOrOptionIsRefusedAtTheBoundary) {
  // Calls the library's exports directly rather than through ScanControl, so their own checks on
  // kind and option are tested.
  auto* module = platform::moduleLoaded("ZIRSCAN.DLL");
  ASSERT_NE(module, nullptr);
  // Ordinal_109 and Ordinal_110 are taken as the file chooser's choose and release entries.
  auto choose = reinterpret_cast<ZIRSCAN_ChooseFiles_Fn>(platform::resolveSymbol(module, "Ordinal_109"));
  auto release = reinterpret_cast<ZIRSCAN_FreeChoice_Fn>(platform::resolveSymbol(module, "Ordinal_110"));
  ASSERT_TRUE(choose && release);
  struct Case {
    std::int32_t kind;
    std::uint8_t option;
  } cases[] = {{ZIRSCAN_SELECTION_KIND, 0}, {7, 0}, {ZIRSCAN_CHOOSE_SEVERAL_FILES, 1}, {ZIRSCAN_CHOOSE_ONE_FILE, 255}};
  for (const Case& c : cases) {
    ZIRSCAN_FileChoice choice{c.kind, nullptr};
    // Each refused call returns 0 and leaves the list null: a selection-kind record, the unknown
    // kind 7, and a nonzero option for either file kind.
    EXPECT_EQ(choose(&choice, c.option), 0) << c.kind << " " << int(c.option);
    EXPECT_EQ(choice.list, nullptr);
  }
  ZIRSCAN_FileChoice empty{ZIRSCAN_CHOOSE_SEVERAL_FILES, nullptr};
  // A null record is refused; releasing a record without a list, or a null pointer, returns 0.
  EXPECT_EQ(choose(nullptr, 0), 0);
  EXPECT_EQ(release(&empty), 0);
  EXPECT_EQ(release(nullptr), 0);
}

TEST_F(ElementPickerTest, ARecordOfAnotherKindIsRefusedAtTheBoundary) {
  auto* module = platform::moduleLoaded("ZIRSCAN.DLL");
  ASSERT_NE(module, nullptr);
  // The element picker's own export and its release, resolved by name.
  auto select = reinterpret_cast<_ZirScan_SeleccionarElementos_Fn>(
      platform::resolveSymbol(module, "_ZirScan_SeleccionarElementos"));
  auto release =
      reinterpret_cast<_ZirScan_LiberarSeleccion_Fn>(platform::resolveSymbol(module, "_ZirScan_LiberarSeleccion"));
  ASSERT_TRUE(select && release);
  // Kind 8 is a record of another kind, so select refuses it and release has nothing to free.
  ZIRSCAN_Selection wrongKind{8, nullptr};
  EXPECT_EQ(select(&wrongKind, 0), 0);
  EXPECT_EQ(select(nullptr, 0), 0);
  EXPECT_EQ(release(&wrongKind), 0);
  EXPECT_EQ(release(nullptr), 0);
}

}  // namespace
