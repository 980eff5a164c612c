// The scan-control library's text report and printing, called through the console's binding,
// and the report area end to end against the library's store on a fresh machine.
#include "ReportStore.h"
#include "grid/RSGrid.h"
#include "print_library_cases.h"
#include "product/ConsoleProduct.h"
#include "report/FrameInforme.h"
#include "report/ReportController.h"
#include "report/ScanControl.h"
#include "services/AlertWindows.h"
#include "shell/Main.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <string>
#include <vector>

#include <fstream>
#include <memory>

using namespace ReportField;

namespace {

// Turns a UTF-8 literal into a QString so that expected texts with accents compare correctly.
QString u(const char* text) { return QString::fromUtf8(text); }

// Gives an empty string when the file cannot be opened, so checks on a file that was never written
// fail by comparison instead of throwing.
QString fileText(const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

class ScanControlTest : public TempMachineTest {
 protected:
  // Load takes the product folder with a trailing slash and must return 0 before any ScanControl
  // call in these tests.
  void SetUp() override { ASSERT_EQ(ScanControl::Load((productDir().string() + "/").c_str()), 0); }
};

// One text-report scenario. widths has one entry per column. Each row holds one cell pointer per
// column, and a null cell stands for a missing text.
struct TextCase {
  const char* name;
  std::vector<int> widths;
  std::vector<std::vector<const char*>> rows;
  const char* expected;  // after the title line and the blank line
};

// In each case a column's width is the largest of its given width, its caption and its cells.
// Cells are separated by one space, and every line ends in CRLF. For widths {2,2} with "longer",
// the first column becomes 6 wide, so the caption line is "AAA" plus three pad spaces and the
// separator before "BB".
TEST_F(ScanControlTest, TextReportPadsColumnsAndKeepsRowOrder) {
  const TextCase cases[] = {
      {"empty report: captions only", {4, 3}, {}, "AAA  BB\r\n"},
      {"padded to the width, last column not padded",
       {4, 3},
       {{"x", "y"}, {"zz", "w"}},
       "AAA  BB\r\nx    y\r\nzz   w\r\n"},
      {"rows stay in the order given", {1, 1}, {{"b", "2"}, {"a", "1"}}, "AAA BB\r\nb   2\r\na   1\r\n"},
      {"a longer text widens its column for every line",
       {2, 2},
       {{"longer", "1"}, {"s", "2"}},
       "AAA    BB\r\nlonger 1\r\ns      2\r\n"},
      {"width counts characters, not bytes", {4, 1}, {{"ñáé", "1"}}, "AAA  BB\r\nñáé  1\r\n"},
      {"line breaks in a text stay on one line", {3, 1}, {{"a\nb", "c"}}, "AAA BB\r\na b c\r\n"},
      {"a missing text is empty", {3, 1}, {{nullptr, "c"}}, "AAA BB\r\n    c\r\n"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both scenarios use the captions "AAA" and "BB", so the caption line also shows how a caption
    // wider than its given width widens the column.
    const ZIRSCAN_TextColumn columns[] = {{c.widths[0], "AAA"}, {c.widths[1], "BB"}};
    const std::filesystem::path file = machine.scratch() / "informe con blanco.txt";
    {
      ScanControl::TextReport report(2, columns, "Title\n");
      ASSERT_TRUE(report.Valid());
      for (const auto& row : c.rows) EXPECT_TRUE(report.AddRow(row.data()));
      ASSERT_TRUE(report.Write(file.c_str()));
    }
    // The title's "\n" is written as CRLF and followed by a blank line before the captions.
    EXPECT_EQ(fileText(file), u("Title\r\n\r\n") + u(c.expected));
  }
}

TEST_F(ScanControlTest, TextReportRefusesBadArgumentsAndKeepsAnOldFile) {
  const ZIRSCAN_TextColumn columns[] = {{4, "A"}, {-1, "B"}};
  // These checks expect a zero column count, a negative width among the counted columns, or null
  // columns to give an invalid report.
  EXPECT_FALSE(ScanControl::TextReport(0, columns, "t").Valid());
  EXPECT_FALSE(ScanControl::TextReport(2, columns, "t").Valid()) << "negative width";
  EXPECT_FALSE(ScanControl::TextReport(1, nullptr, "t").Valid());

  // Only the first column is counted here, so the -1 width of the second column does not make this
  // report invalid.
  ScanControl::TextReport report(1, columns, "t");
  ASSERT_TRUE(report.Valid());
  EXPECT_FALSE(report.AddRow(nullptr));
  EXPECT_FALSE(report.Write((machine.scratch() / "no such folder" / "r.txt").c_str()));
  EXPECT_FALSE(report.Write(""));
  const std::filesystem::path old = machine.scratch() / "old.txt";
  std::ofstream(old) << "kept";
  std::filesystem::create_directory(machine.scratch() / "dir.txt");
  // dir.txt is a folder, so writing a report at that path must fail.
  EXPECT_FALSE(report.Write((machine.scratch() / "dir.txt").c_str()));
  EXPECT_EQ(fileText(old), u("kept"));
  // Only old.txt and the dir.txt folder remain after the three failed writes.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(machine.scratch()), {}), 2)
      << "no temporary file left behind";
}

// The report must replace the link at its own name with a regular file. It must not write through
// either link into the file the links point to.
TEST_F(ScanControlTest, TextReportNeverWritesThroughPlantedLinks) {
  const ZIRSCAN_TextColumn columns[] = {{4, "A"}};
  ScanControl::TextReport report(1, columns, "t");
  ASSERT_TRUE(report.Valid());
  // Another user planted links at the report's name and at the temporary name it used to use.
  const std::filesystem::path victim = machine.scratch() / "root only";
  std::ofstream(victim) << "precious";
  std::filesystem::permissions(victim, std::filesystem::perms(0600));
  const std::filesystem::path file = machine.scratch() / "report.txt";
  // The temporary-name link is built from the report path, ".zirscan-", this process id and
  // ".tmp".
  std::filesystem::create_symlink(victim, file.string() + ".zirscan-" + std::to_string(::getpid()) + ".tmp");
  std::filesystem::create_symlink(victim, file);
  // Write still succeeds even though both names are links.
  EXPECT_TRUE(report.Write(file.c_str()));
  EXPECT_EQ(fileText(victim), u("precious"));
  EXPECT_FALSE(std::filesystem::is_symlink(file));
}

// Builds detection event number index. Its day is 10 + index, padded to two digits, so indexes 0
// to 11 give January 10 to 21 and a higher index is always the later event.
ReportEvent detection(int index) {
  ReportEvent e;
  e.setU32(Type, 12);
  e.setU32(Kind, 1);
  e.setU32(Result, 1);
  e.setU32(Source, 3);
  e.setText(ItemName, QStringLiteral("W32/Sample.%1").arg(index));
  e.setText(Object, QStringLiteral("C:\\files\\f%1.exe").arg(index));
  e.setText(Date, QStringLiteral("%1/01/2006 10:00:00").arg(10 + index, 2, 10, QLatin1Char('0')));
  return e;
}

// Runs an external tool and returns its standard output. It gives an empty string when the tool
// does not finish within 30 seconds or exits with a nonzero code, so a following contains() check
// fails instead of the test hanging.
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The scan-control library prints through the print library beside it, loaded by its first
// print: without a usable one a print fails (no crash), and a later print finds it once it is
// back. The library is loaded from a folder of its own for this.
class ScanLibraryPrintTest : public TempMachineTest {
 protected:
  // Unloading first means the Load in the test starts from no loaded library and picks up the copy
  // in the install folder.
  void SetUp() override { ScanControl::Unload(); }
  // The next test loads the library of the product folder again.
  void TearDown() override { ScanControl::Unload(); }
};

TEST_F(ScanLibraryPrintTest, PrintsOnlyWithThePrintLibraryBesideItAndLooksAgainEachTime) {
  const std::filesystem::path folder = machine.scratch() / "install folder";
  std::filesystem::create_directories(folder);
  // Only ZIRSCAN.so is copied, so the print library is absent until a case puts it there.
  std::filesystem::copy_file(productDir() / "ZIRSCAN.so", folder / "ZIRSCAN.so");
  ASSERT_EQ(ScanControl::Load((folder.string() + "/").c_str()), 0);
  void* report = ScanControl::CreateReportObject(nullptr, nullptr);
  ASSERT_NE(report, nullptr);

  const char* captions[] = {"Evento", "Fecha"};
  const int32_t widths[] = {200, 100};
  const char* cells[] = {"Virus detectado", "10/01/2006 10:00:00"};
  const std::string pdf = (machine.scratch() / "printed report.pdf").string();
  // One row of two cells, laid out row by row, with its output going to a PDF file in the scratch
  // folder.
  ZIRSCAN_PrintGrid grid{"Informe", 2, captions, widths, 1, cells, pdf.c_str()};
  // The cases run in order on the same loaded library and report object. The PDF can only appear
  // at the last case, once the print library is back.
  for (const PrintLibraryCase& c : PrintLibraryCases(folder)) {
    SCOPED_TRACE(c.name);
    c.prepare();
    // 1 is the number of copies and -1 the printer index passed through.
    EXPECT_EQ(ScanControl::PrintReport(report, grid, 1, -1), c.printed);
    EXPECT_EQ(std::filesystem::exists(pdf), c.printed);
  }
  // With "-" as the output, pdftotext writes the text to standard output, which run() captures.
  EXPECT_TRUE(run(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")})
                  .contains(u("Virus detectado")));
  ScanControl::FreeReportObject(report);
}

// The report area of a console whose scan-control library is the real one, over the store of
// this test's machine.
class ReportAreaTest : public ScanControlTest {
 protected:
  void SetUp() override {
    ScanControlTest::SetUp();
    // Every message box is answered yes. The follow-up call empties the record of answered boxes,
    // so later checks count only boxes raised by the test.
    alerts::AnswerBoxes({IDYES});
    alerts::TakeAutoAnsweredBoxes();
    context.language = 0;
    // The branding entry supplies the product name that appears in the report title "Informe de
    // incidencias de Orvan".
    context.branding[5] = QStringLiteral("Orvan");
    context.installDir = productDir().string() + "/";
    zirscan::ReportStore store(zirscan::ReportStore::DefaultFile());
    // Twelve detections are stored before the window is built, so the report area has rows to load
    // from its first read.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(store.Append(detection(i).bytes().data()));
    window = std::make_unique<TFormMain>(context);
    window->ShowReportArea();
    page = qobject_cast<TFrameInforme*>(window->PageFrame(Page::Report));
    ASSERT_NE(page, nullptr);
  }
  void TearDown() override {
    // The window is destroyed while boxes are still being answered automatically.
    window.reset();
    alerts::StopAnsweringBoxes();
  }
  ConsoleContext context;
  std::unique_ptr<TFormMain> window;
  TFrameInforme* page = nullptr;
};

// Construction makes the scan library's analysis and report objects before any page asks;
// destruction releases them at their steps.
TEST_F(ReportAreaTest, ScanObjectsAreMadeAtConstructionAndReleasedAtDestruction) {
  // The window made by SetUp is dropped first, so the observer records only the steps of the
  // window built next.
  window.reset();
  std::vector<std::string> steps;
  TFormMain::SetLifecycleObserver([&steps](const char* step) { steps.emplace_back(step); });
  window = std::make_unique<TFormMain>(context);
  EXPECT_NE(window->Product().AnalysisObject(), nullptr);
  ReportController* report = &window->Product().Report();
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->HasSource()) << "the report object exists before the report page is shown";
  // This new window never had ShowReportArea called, so no report page exists even though the
  // report object does.
  EXPECT_EQ(window->PageFrame(Page::Report), nullptr);
  window.reset();
  TFormMain::SetLifecycleObserver(nullptr);
  // A step that was never recorded gets steps.size() as its position, so it counts as later than
  // every recorded step.
  const auto at = [&steps](const char* step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
  EXPECT_LT(at("analysis object"), at("report object"));
  EXPECT_LT(at("report object"), at("update engine"));
}

TEST_F(ReportAreaTest, PrintsTheRowsIntoAPdf) {
  ASSERT_EQ(page->GridReporte()->ObtenerNumItems(), 12);
  const QString pdf = QString::fromStdString((machine.scratch() / "informe impreso.pdf").string());
  // The hook stands in for the print dialog. It sends the print to a PDF file and confirms it.
  window->Product().Report().confirmPrint = [&](ReportController::PrintChoice& choice) {
    choice.outputFile = QFile::encodeName(pdf);
    return true;
  };
  window->PrintReport();
  // A successful print raises no message box.
  EXPECT_TRUE(alerts::TakeAutoAnsweredBoxes().empty());
  const QString info = run(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+[1-9]")))) << info.toStdString();
  const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(u("Informe de incidencias de Orvan")));
  EXPECT_TRUE(text.contains(u("Información adicional")));
  const qsizetype newest = text.indexOf(u("W32/Sample.11"));
  // The trailing space keeps "W32/Sample.0" from matching inside "W32/Sample.10" or
  // "W32/Sample.11".
  const qsizetype oldest = text.indexOf(u("W32/Sample.0 "));
  // No U+2026 ellipsis in the PDF text means no cell was shortened.
  EXPECT_FALSE(text.contains(QChar(0x2026))) << "every text fits its column";
  EXPECT_GE(newest, 0);
  EXPECT_GT(oldest, newest) << "printed newest first, as the grid shows them";
}

TEST_F(ReportAreaTest, SavesThroughTheLibraryAndClearsTheStore) {
  const std::filesystem::path file = machine.scratch() / "informe.txt";
  page->askSaveFileName = [&] { return QString::fromStdString(file.string()); };
  // The click is sent to the save link by name, as a user's click would reach it.
  QMetaObject::invokeMethod(page->findChild<QObject*>(QStringLiteral("LinkGuardar")), "clicked");
  const QStringList lines = fileText(file).split(QStringLiteral("\r\n"));
  // The file holds the title, a blank line, the captions, 12 rows and the empty piece after the
  // final CRLF.
  ASSERT_EQ(lines.size(), 3 + 12 + 1);
  EXPECT_EQ(lines[0], u("Informe de incidencias de Orvan"));
  EXPECT_TRUE(lines[2].startsWith(u("EVENTO ")));
  // The first row is the newest detection, 11, in the same order as the grid.
  EXPECT_TRUE(lines[3].startsWith(u("Virus detectado: W32/Sample.11")));

  // ClearReport asks once before clearing, and the box is answered yes.
  window->ClearReport();
  EXPECT_EQ(alerts::TakeAutoAnsweredBoxes().size(), 1u);
  EXPECT_EQ(page->GridReporte()->ObtenerNumItems(), 0);
  // A reload reads the store again, so an empty grid here shows that the store itself was emptied.
  window->ReloadReport();
  EXPECT_EQ(page->GridReporte()->ObtenerNumItems(), 0) << "the store is empty";
}

}  // namespace
