// The scan library's file check (26), its renamed files (64) and the switch of its own dialogs
// (780), called through the console's binding against the library's report store.
#include "ReportStore.h"
#include "report/ReportEvent.h"
#include "report/ScanControl.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

using namespace ReportField;

namespace {

// The action goes into the Result field. CheckFile and ReadRenamedFiles read the event back from
// the library's default report file.
ReportEvent detection(std::uint32_t kind, std::uint32_t action, const std::string& object, const std::string& name) {
  ReportEvent event;
  event.setU32(Type, ReportType::Detection);
  event.setU32(Kind, kind);
  event.setU32(Result, action);
  event.setText(Object, QString::fromStdString(object));
  event.setText(ItemName, QString::fromStdString(name));
  event.setText(Date, QStringLiteral("12/14/2026 10:00:00"));
  return event;
}

class ScanChecksTest : public TempMachineTest {
 protected:
  void SetUp() override {
    // Load takes the product folder with a trailing slash and returns 0 on success. Every
    // CheckFile call below except the null-handle one uses this analysis object.
    ASSERT_EQ(ScanControl::Load((productDir().string() + "/").c_str()), 0);
    analysis = ScanControl::CreateAnalysisObject(nullptr, 0, 0, nullptr, nullptr);
    ASSERT_NE(analysis, nullptr);
  }
  void TearDown() override { ScanControl::DestroyAnalysisObject(analysis); }
  void append(const ReportEvent& event) {
    // Events go to the default report file, the one the loaded library reads.
    ASSERT_TRUE(zirscan::ReportStore(zirscan::ReportStore::DefaultFile()).Append(event.bytes().data()));
  }

  void* analysis = nullptr;
};

TEST_F(ScanChecksTest, EachDetectionGivesItsCheckCode) {
  struct Case {
    std::uint32_t kind, action;
    int code;
    const char* threat;  // expected name
  } cases[] = {
      {1, 1, ZIRSCAN_CHECK_DISINFECTED, ""},
      {1, 6, ZIRSCAN_CHECK_INFECTED, "W32/Demo.A"},
      {1, 8, ZIRSCAN_CHECK_INFECTED, "W32/Demo.A"},
      {5, 1, ZIRSCAN_CHECK_HOAX, ""},
      {8, 3, ZIRSCAN_CHECK_JOKE, ""},
      {9, 6, ZIRSCAN_CHECK_DIALER, ""},
      {10, 1, ZIRSCAN_CHECK_HACKING_TOOL, ""},
      {11, 6, ZIRSCAN_CHECK_SECURITY_RISK, ""},
      {7, 6, ZIRSCAN_CHECK_SPYWARE, ""},
      {20, 1, ZIRSCAN_CHECK_SPYWARE, ""},
      {2, 8, ZIRSCAN_CHECK_MAY_BE_SENT, ""},
      {15, 6, ZIRSCAN_CHECK_MAY_BE_SENT, ""},
  };
  int index = 0;
  for (const Case& c : cases) {
    // A distinct path per case keeps earlier cases' events from deciding later ones.
    const std::string path = "/home/ana/file " + std::to_string(index++) + ".exe";
    append(detection(c.kind, c.action, path, "W32/Demo.A"));
    // The non-empty start value shows that CheckFile overwrites the name; here it ends up empty
    // unless the result is infected.
    std::string threat = "left over";
    EXPECT_EQ(ScanControl::CheckFile(analysis, path, threat), c.code) << c.kind << " " << c.action;
    EXPECT_EQ(threat, c.threat) << c.kind << " " << c.action;
  }
}

TEST_F(ScanChecksTest, TheNewestEventDecidesAndOnlyTheExactPathCounts) {
  const std::string path = "/home/ana/Tool.exe";
  append(detection(1, 6, path, "Old.Virus"));
  append(detection(1, 1, path, "Old.Virus"));
  std::string threat;
  // The newest event for a path decides, whatever came before it.
  EXPECT_EQ(ScanControl::CheckFile(analysis, path, threat), ZIRSCAN_CHECK_DISINFECTED);
  append(detection(9, 6, path, "Dialer.X"));
  EXPECT_EQ(ScanControl::CheckFile(analysis, path, threat), ZIRSCAN_CHECK_DIALER);
  // Matching is exact and case-sensitive: a different case or a shorter name finds no event and
  // gives MAY_BE_SENT. A null analysis object gives REFUSED.
  EXPECT_EQ(ScanControl::CheckFile(analysis, "/home/ana/tool.exe", threat), ZIRSCAN_CHECK_MAY_BE_SENT);
  EXPECT_EQ(ScanControl::CheckFile(analysis, "/home/ana/Tool.ex", threat), ZIRSCAN_CHECK_MAY_BE_SENT);
  EXPECT_EQ(ScanControl::CheckFile(nullptr, path, threat), ZIRSCAN_CHECK_REFUSED);
}

TEST_F(ScanChecksTest, ALongThreatNameIsCutToTheBufferAndUnterminatedTextsStayInTheRecord) {
  const std::string path = "/home/ana/long.exe";
  append(detection(1, 6, path, std::string(400, 'N')));
  std::string threat;
  ASSERT_EQ(ScanControl::CheckFile(analysis, path, threat), ZIRSCAN_CHECK_INFECTED);
  // A 400-character name comes back cut to 258 characters.
  EXPECT_EQ(threat, std::string(258, 'N'));

  // An object text that runs to the record's end without its NUL is compared within the record.
  ReportEvent unterminated = detection(5, 1, "", "");
  // tail is the number of bytes from the Object offset to the record's end; filling all of them
  // with x leaves no NUL.
  const std::size_t tail = ReportEvent::kSize - Object;
  std::fill(unterminated.bytes().begin() + Object, unterminated.bytes().end(), 'x');
  append(unterminated);
  EXPECT_EQ(ScanControl::CheckFile(analysis, std::string(tail, 'x'), threat), ZIRSCAN_CHECK_HOAX);
  // A path one character longer does not match, so the comparison stops at the record's end.
  EXPECT_EQ(ScanControl::CheckFile(analysis, std::string(tail + 1, 'x'), threat), ZIRSCAN_CHECK_MAY_BE_SENT);
}

// This is the report-object callback: the context is the vector passed to CreateReportObject, and
// each record's Object text is appended to it.
void collect(const std::uint8_t* record, void* context) {
  static_cast<std::vector<std::string>*>(context)->push_back(ReportEvent(record).text(Object).toStdString());
}

TEST_F(ScanChecksTest, RenamedFilesAreTheDetectionsWhoseActionIsRenamed) {
  append(detection(2, 8, "/a/renamed one", ""));
  append(detection(1, 1, "/a/disinfected", "V"));
  ReportEvent scan = detection(2, 8, "/a/a scan", "");
  scan.setU32(Type, ReportType::Scan);
  append(scan);
  append(detection(15, 8, "/a/renamed two", ""));
  std::vector<std::string> seen;
  void* report = ScanControl::CreateReportObject(collect, &seen);
  ASSERT_NE(report, nullptr);
  // Only detections whose action is 8 count. The disinfected one and the scan event with action 8
  // are left out, and the two names arrive in report order.
  EXPECT_EQ(ScanControl::ReadRenamedFiles(report), 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"/a/renamed one", "/a/renamed two"}));
  ScanControl::FreeReportObject(report);
  // A null report object reads nothing and returns 0.
  EXPECT_EQ(ScanControl::ReadRenamedFiles(nullptr), 0);
}

TEST_F(ScanChecksTest, WhileDialogsAreKeptBackTheChoosersAnswerAtOnce) {
  bool dialogShown = false;
  QTimer poll;
  poll.setInterval(20);
  // The test runs no event loop of its own, so this timer can fire only inside a dialog's modal
  // loop; it notes the dialog and closes it.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      dialogShown = true;
      dialog->close();
    }
  });
  poll.start();
  std::vector<std::string> paths;
  // With dialogs switched off, both choosers return false at once, before any window could appear
  // for the timer.
  ScanControl::AllowDialogs(false);
  EXPECT_FALSE(ScanControl::ChooseFiles(ZIRSCAN_CHOOSE_SEVERAL_FILES, paths));
  EXPECT_FALSE(ScanControl::SeleccionarElementos(paths));
  EXPECT_FALSE(dialogShown);
  ScanControl::AllowDialogs(true);
  // Once dialogs are allowed again, the dialog opens, the timer closes it, and the cancelled
  // choice returns false.
  EXPECT_FALSE(ScanControl::ChooseFiles(ZIRSCAN_CHOOSE_ONE_FILE, paths));  // shown, then closed
  EXPECT_TRUE(dialogShown);
}

}  // namespace
