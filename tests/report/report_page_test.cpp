// The report page through the real widgets: fill, sort, hints, filter reload, save, print and
// clear, with a report source of our own.
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "pages/MemoryPageServices.h"
#include "print_library_cases.h"
#include "report/FrameInforme.h"
#include "report/ReportController.h"
#include "report/ReportDates.h"
#include "report/ReportEventList.h"
#include "report/ScanControl.h"
#include "services/AlertWindows.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace ReportField;

namespace {

// Turns a UTF-8 literal into a QString.
QString u(const char* text) { return QString::fromUtf8(text); }

// Builds an event from type, kind and result, with a fixed source and object and the given date
// text.
ReportEvent makeEvent(std::uint32_t type, std::uint32_t kind, std::uint32_t result, const char* date) {
  ReportEvent e;
  e.setU32(Type, type);
  e.setU32(Kind, kind);
  e.setU32(Result, result);
  e.setU32(Source, 3);
  e.setText(Date, u(date));
  e.setText(Object, u("C:\\x"));
  return e;
}

// Report source that serves events from memory, records each filter it is asked for and each print
// it is given, and can run test code between records.
struct FakeSource : ReportSource {
  std::vector<ReportEvent> stored;
  std::vector<Filter> reads;
  // Runs after each record handed over, as messages the user interface handles during a load.
  std::function<void(std::size_t index)> duringRead;
  bool Read(Filter filter, void (*callback)(const std::uint8_t*, void*), void* context) override {
    reads.push_back(filter);
    // The loop reads a copy, so a Clear run from duringRead can empty stored without breaking the
    // records still being handed over.
    const std::vector<ReportEvent> reading = stored;
    for (std::size_t i = 0; i < reading.size(); ++i) {
      const ReportEvent& e = reading[i];
      // Only Update events pass UpdatesOnly, and Detection or Intrusion events pass
      // DetectionsOnly. AllEvents passes every record.
      const bool update = e.type() == ReportType::Update;
      const bool detection = e.type() == ReportType::Detection || e.type() == ReportType::Intrusion;
      if (filter == AllEvents || (filter == UpdatesOnly && update) || (filter == DetectionsOnly && detection))
        callback(e.bytes().data(), context);
      // The hook runs after every record, whether or not the record passed the filter. It is
      // copied into handle first, so a handler may reset duringRead while it runs.
      if (auto handle = duringRead) handle(i);
    }
    return true;
  }
  // HasReport is true whenever any event is stored.
  bool HasReport() override { return !stored.empty(); }
  bool Clear() override {
    stored.clear();
    return true;
  }
  // What the print call was given, as texts.
  struct Printed {
    QString title, outputFile;
    QStringList captions;
    std::vector<QStringList> rows;
    int copies = 0, printerIndex = 0;
  };
  std::vector<Printed> printed;
  // Copies the grid into texts and always records it, even when the print is made to fail.
  bool Print(const ZIRSCAN_PrintGrid& grid, int copies, int printerIndex) override {
    Printed p{QString::fromUtf8(grid.title), QString::fromUtf8(grid.outputFile), {}, {}, copies, printerIndex};
    for (int c = 0; c < grid.columnCount; ++c) p.captions << QString::fromUtf8(grid.captions[c]);
    for (int r = 0; r < grid.rowCount; ++r) {
      QStringList row;
      // Cells are laid out row by row. With 4 columns, row 1 column 2 is cells[1*4+2] = cells[6].
      for (int c = 0; c < grid.columnCount; ++c) row << QString::fromUtf8(grid.cells[r * grid.columnCount + c]);
      p.rows.push_back(row);
    }
    printed.push_back(p);
    return printSucceeds;
  }
  bool printSucceeds = true;
};

class ReportPageTest : public TempMachineTest {
 protected:
  // The fixture makes boxes answer yes, sets the product name and the install folder, loads the
  // scan-control library, and installs a factory that hands the controller a FakeSource.
  void SetUp() override {
    alerts::AnswerBoxes({IDYES});
    alerts::TakeAutoAnsweredBoxes();
    services.context.language = 0;
    services.context.branding[5] = QStringLiteral("Orvan");
    // Printing starts by loading the print library of the install folder.
    services.context.installDir = productDir().string() + "/";
    // Saving goes through the scan-control library's text report.
    ASSERT_EQ(ScanControl::Load((productDir().string() + "/").c_str()), 0);
    // Each source the factory makes starts with a copy of events as they are when the factory
    // runs, and source is pointed at the newest one. Tests therefore set events before open().
    ReportController::SetSourceFactory([this] {
      auto owned = std::make_unique<FakeSource>();
      source = owned.get();
      source->stored = events;
      return owned;
    });
  }
  void TearDown() override {
    // The page is destroyed before the factory is cleared and boxes stop being answered.
    frame.reset();
    ReportController::SetSourceFactory({});
    alerts::StopAnsweringBoxes();
  }
  // The controller the product would keep, made on first use.
  ReportController& controller() {
    // The controller is made once per test and handed owner, so every page built by open() shares
    // it.
    if (!controller_) controller_ = new ReportController(services.context, &owner);
    return *controller_;
  }
  // The page as a visit of the report area shows it: made, then loaded.
  TFrameInforme* open() {
    // Any previous page is destroyed before the next one is attached to the same controller.
    frame.reset();
    frame = std::make_unique<TFrameInforme>(services, controller(), nullptr);
    controller().Reload();
    return frame.get();
  }
  // Collects the text of one column from every grid row in display order.
  QStringList column(TFrameInforme* page, int index) {
    QStringList texts;
    for (int i = 0; i < page->GridReporte()->ObtenerNumItems(); ++i)
      texts << page->GridReporte()->ObtenerItem(i)->ObtenerTexto(index);
    return texts;
  }

  QObject owner;  // stands for the main window, which keeps the controller
  ReportController* controller_ = nullptr;
  MemoryPageServices services;
  std::vector<ReportEvent> events;
  FakeSource* source = nullptr;
  // Members are destroyed in reverse order, so the page goes before the services and before the
  // owner that keeps the controller.
  std::unique_ptr<TFrameInforme> frame;
};

}  // namespace

TEST(ReportDates, MonthFirstOnlyForLanguageOne) {
  const QString text = QStringLiteral("12-31-05 23:59:59");
  // With language 1 the text is read month first. The value is a whole day number plus the
  // fraction of the day: 23:59:59 is 86399 seconds, so 86399/86400 is added to 38717.
  const double value = ReportDateValue(text, 1);
  EXPECT_NEAR(value, 38717 + 86399.0 / 86400, 1e-9);
  // Read day first, "12-31-05" would have month 31, so the value is 0, the result for any text
  // that cannot be read.
  EXPECT_EQ(ReportDateValue(text, 0), 0);
  EXPECT_GT(ReportDateValue(QStringLiteral("31/12/2005 23:59:59"), 0),
            ReportDateValue(QStringLiteral("31/12/2005 23:59:58"), 0));
  // Hour 25 is out of range, so the whole text reads as 0.
  EXPECT_EQ(ReportDateValue(QStringLiteral("31/12/2005 25:00:00"), 0), 0);
  EXPECT_EQ(ReportDateValue(QString(), 0), 0);
  // A year before the epoch reads as unreadable, not as a negative day (found by fuzzing).
  EXPECT_EQ(ReportDateValue(QStringLiteral("0980/5/006 10:11:12"), 12), 0);
}

TEST(ReportDates, TimesOfDay) {
  // The date alone gives the start of the day, and each time below is checked as an offset from
  // it.
  const double day = ReportDateValue(QStringLiteral("31/12/2005"), 0);
  ASSERT_GT(day, 0);
  const struct {
    const char* time;
    int seconds;  // -1: the whole text is unreadable
  } cases[] = {{"1:2:3", 3723},  {"10:00", 36000}, {"00:00:00", 0}, {"23:59:59", 86399}, {"24:00:00", -1},
               {"10:60:00", -1}, {"10:00:60", -1}, {"10::00", -1},  {"10:00:00:00", -1}, {"123:00:00", -1},
               {"10:00:0x", -1}, {"10", -1},       {":10:00", -1},  {"10:00:", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    // Seconds are hours·3600 + minutes·60 + seconds, so "1:2:3" gives 3600 + 120 + 3 = 3723. Two
    // parts are taken as hours and minutes.
    const double value = ReportDateValue(QStringLiteral("31/12/2005 ") + QString::fromLatin1(c.time), 0);
    if (c.seconds < 0)
      EXPECT_EQ(value, 0);
    else
      EXPECT_NEAR(value, day + c.seconds / 86400.0, 1e-9);
  }
}

TEST_F(ReportPageTest, NewestFirstWithScanEndAboveItsStartAtTheSameSecond) {
  // Three events share one second. The grid shows them in the reverse of the order read, so the
  // scan end (13/2) comes above its start (13/1). The unreadable date has value 0 and sorts last.
  // The 02/02 update is the newest and comes first.
  events = {makeEvent(13, 1, 0, "01/02/2006 10:00:00"), makeEvent(12, 1, 1, "01/02/2006 10:00:00"),
            makeEvent(13, 2, 0, "01/02/2006 10:00:00"), makeEvent(10, 0, 1, "02/02/2006 08:00:00"),
            makeEvent(11, 1, 1, "not a date")};
  TFrameInforme* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(column(page, 1), (QStringList{u("Actualización"), u("Fin de análisis"), u("Virus detectado: "),
                                          u("Comienzo de análisis"), u("Activación")}));
  // The notice shows because of the type-12 detection among the events.
  EXPECT_TRUE(page->PanelAviso()->isVisibleTo(page)) << "a virus detection shows the notice";
}

TEST_F(ReportPageTest, HintIsTheDetailTextOnlyForFullRows) {
  events = {makeEvent(11, 1, 1, "01/02/2006 10:00:00")};
  TFrameInforme* page = open();
  TRSGrid* grid = page->GridReporte();
  QString hint = QStringLiteral("x");
  bool show = true;
  // Column 1 of a row filled from an event asks for a hint. show stays true, and the hint is
  // replaced by the event's detail text.
  grid->OnGetHintInfo(grid, grid->ObtenerItem(0), 1, hint, show);
  EXPECT_TRUE(show);
  EXPECT_TRUE(hint.startsWith(u("Evento: Activación\n")));
  TRSGridItem* shortItem = grid->AnadirItem();
  // A row added by hand holds five texts but no event behind it.
  shortItem->AsignarTextos({QString(), u("a"), u("b"), u("c"), u("d")});
  grid->OnGetHintInfo(grid, shortItem, 1, hint, show);
  EXPECT_FALSE(show);
  // A single type-11 event does not show the notice.
  EXPECT_FALSE(page->PanelAviso()->isVisibleTo(page));
}

// Rows compose their detail text from the event when the hint shows; once the list releases
// its copies, the rows it filled show no hint instead of reading released memory.
TEST_F(ReportPageTest, HintOfRowsWhoseEventsWereReleasedIsNotShown) {
  // The page is built directly with no Reload, so its only rows come from the list given to
  // FillReport.
  TFrameInforme page(services, controller(), nullptr);
  ReportEventList list;
  const ReportEvent update = makeEvent(10, 0, 1, "01/02/2006 10:00:00");
  list.Append(update.bytes().data());
  page.FillReport(list);
  TRSGrid* grid = page.GridReporte();
  ASSERT_EQ(grid->ObtenerNumItems(), 1);
  EXPECT_TRUE(page.DetailText(grid->ObtenerItem(0)).startsWith(u("Evento: Actualización\n")));
  // Clearing the list releases the copies that the row still refers to.
  list.Clear();
  QString hint;
  bool show = true;
  grid->OnGetHintInfo(grid, grid->ObtenerItem(0), 1, hint, show);
  EXPECT_FALSE(show);
  // hint started out empty and is left untouched.
  EXPECT_TRUE(hint.isEmpty());
}

TEST_F(ReportPageTest, FilterUpdatesReloadsWithUpdatesOnly) {
  events = {makeEvent(12, 1, 1, "01/02/2006 10:00:00"), makeEvent(10, 0, 1, "01/02/2006 11:00:00"),
            makeEvent(10, 0, 0, "03/02/2006 11:00:00")};
  TFrameInforme* page = open();
  EXPECT_EQ(page->GridReporte()->ObtenerNumItems(), 3);
  // Index 2 of the filter box selects updates only. setCurrentIndex alone does not reload, so the
  // test also emits activated, as a user's choice would.
  page->FCBSeleccionEventos()->setCurrentIndex(2);
  emit page->FCBSeleccionEventos()->activated(2);
  EXPECT_EQ(source->reads.back(), ReportSource::UpdatesOnly);
  // The result column shows the newest update first: 03/02 with result 0 is "Incorrecta", and
  // 01/02 with result 1 is "Correcta".
  EXPECT_EQ(column(page, 4), (QStringList{u("Incorrecta"), u("Correcta")}));
}

TEST_F(ReportPageTest, EmptyReportStillSavesTitleAndCaptions) {
  TFrameInforme* page = open();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("informe.txt"));
  // SaveTo writes to the given path, here with no events.
  ASSERT_TRUE(page->SaveTo(file));
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(in.readAll());
  EXPECT_TRUE(text.startsWith(u("Informe de incidencias de Orvan\r\n")));
  EXPECT_TRUE(
      text.contains(u("EVENTO                    FECHA              RESULTADO            INFORMACIÓN ADICIONAL\r\n")));
}

TEST_F(ReportPageTest, SavedRowsFollowTheGridOrderAndWidenColumns) {
  ReportEvent longOne = makeEvent(12, 1, 1, "01/02/2006 10:00:00");
  longOne.setText(ItemName, u("A-very-long-virus-name-beyond-the-width"));
  events = {makeEvent(10, 0, 1, "02/02/2006 10:00:00"), longOne};
  TFrameInforme* page = open();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("r.txt"));
  // askSaveFileName is set, but SaveTo is given the path directly.
  page->askSaveFileName = [&] { return file; };
  ASSERT_TRUE(page->SaveTo(file));
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(in.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 5);
  EXPECT_TRUE(lines[3].startsWith(u("Actualización ")));
  // The event column widens to the long name, so exactly one space separates it from the date.
  EXPECT_TRUE(lines[4].startsWith(u("Virus detectado: A-very-long-virus-name-beyond-the-width 01/02/2006")));
}

TEST_F(ReportPageTest, ClearAsksThenEmptiesStoreAndGrid) {
  events = {makeEvent(10, 0, 1, "02/02/2006 10:00:00")};
  TFrameInforme* page = open();
  // Clear asks once with the "Borrar Informe" caption and then empties both the source and the
  // grid.
  controller().Clear();
  const auto boxes = alerts::TakeAutoAnsweredBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u("Borrar Informe"));
  EXPECT_TRUE(source->stored.empty());
  EXPECT_EQ(page->GridReporte()->ObtenerNumItems(), 0);
  // The source is empty now, so this second Clear raises no box.
  controller().Clear();
  EXPECT_TRUE(alerts::TakeAutoAnsweredBoxes().empty()) << "nothing to clear asks nothing";
}

// What the user does while a load lets messages run: a clear leaves no deleted row behind, a
// new filter reads again, a close stops the copying, and a failure leaves the grid unlocked.
TEST_F(ReportPageTest, ClearDuringALoadLeavesNoDeletedRow) {
  events = {makeEvent(10, 0, 1, "01/02/2006 10:00:00"), makeEvent(12, 1, 1, "01/02/2006 11:00:00"),
            makeEvent(10, 0, 0, "03/02/2006 11:00:00")};
  TFrameInforme* page = open();
  // During the reload, a clear runs after the first record has been handed over. The copy inside
  // Read keeps handing over the remaining two records.
  source->duringRead = [this](std::size_t index) {
    if (index == 0) controller().Clear();
  };
  controller().Reload();
  source->duringRead = {};
  EXPECT_TRUE(source->stored.empty());
  EXPECT_EQ(page->GridReporte()->ObtenerNumItems(), 0);
  // No update is left pending on the grid after the interrupted load.
  EXPECT_FALSE(page->GridReporte()->ActualizacionPendiente());
}

TEST_F(ReportPageTest, FilterChangedDuringALoadReadsAgainWithIt) {
  events = {makeEvent(12, 1, 1, "01/02/2006 10:00:00"), makeEvent(10, 0, 1, "01/02/2006 11:00:00")};
  TFrameInforme* page = open();
  // The handler removes itself first, so the second read started by the filter change does not run
  // it again.
  source->duringRead = [this, page](std::size_t index) {
    if (index != 0) return;
    source->duringRead = {};
    page->FCBSeleccionEventos()->setCurrentIndex(2);
    emit page->FCBSeleccionEventos()->activated(2);
  };
  controller().Reload();
  // The first read comes from open() and the second from this Reload. The third is the re-read
  // with the filter chosen during the load.
  EXPECT_EQ(source->reads, (std::vector<ReportSource::Filter>{ReportSource::AllEvents, ReportSource::AllEvents,
                                                              ReportSource::UpdatesOnly}));
  EXPECT_EQ(column(page, 1), QStringList{u("Actualización")});
}

TEST_F(ReportPageTest, CloseStopsTheCopyingOfALoad) {
  events = {makeEvent(10, 0, 1, "01/02/2006 10:00:00"), makeEvent(10, 0, 1, "01/02/2006 11:00:00")};
  TFrameInforme* page = open();
  source->duringRead = [this](std::size_t index) {
    // The controller stops after the first of the two records, so one row remains.
    if (index == 0) controller().Stop();
  };
  controller().Reload();
  EXPECT_EQ(page->GridReporte()->ObtenerNumItems(), 1);
}

TEST_F(ReportPageTest, AFailedLoadIsShownAndLeavesTheGridUnlocked) {
  events = {makeEvent(10, 0, 1, "01/02/2006 10:00:00")};
  TFrameInforme* page = open();
  alerts::TakeAutoAnsweredBoxes();
  // The exception leaves Read through the callback loop. Its message is shown in a box.
  source->duringRead = [](std::size_t) { throw std::runtime_error("lectura fallida"); };
  controller().Reload();
  source->duringRead = {};
  const auto boxes = alerts::TakeAutoAnsweredBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u("lectura fallida"));
  EXPECT_FALSE(page->GridReporte()->ActualizacionPendiente());
  // With the hook removed, the same source loads its one event normally.
  controller().Reload();
  EXPECT_EQ(page->GridReporte()->ObtenerNumItems(), 1) << "the next load works";
}

TEST_F(ReportPageTest, TheFilterIsKeptAcrossVisits) {
  events = {makeEvent(12, 1, 1, "01/02/2006 10:00:00"), makeEvent(10, 0, 1, "01/02/2006 11:00:00")};
  TFrameInforme* page = open();
  // Index 1 of the filter box selects detections only.
  page->FCBSeleccionEventos()->setCurrentIndex(1);
  emit page->FCBSeleccionEventos()->activated(1);
  // The new page takes its filter from the shared controller, and its first read already uses that
  // filter.
  page = open();  // the next visit builds the page again
  EXPECT_EQ(page->FCBSeleccionEventos()->currentIndex(), 1);
  EXPECT_EQ(source->reads.back(), ReportSource::DetectionsOnly);
}

TEST_F(ReportPageTest, PrintHandsTheRowsInGridOrderToTheLibrary) {
  events = {makeEvent(10, 0, 1, "01/02/2006 10:00:00"), makeEvent(13, 2, 0, "02/02/2006 10:00:00")};
  open();
  controller().confirmPrint = [&](ReportController::PrintChoice& choice) {
    // The choice sets a path with a space and two copies, and both must reach the source
    // unchanged.
    choice.outputFile = "/tmp/x y.pdf";
    choice.copies = 2;
    return true;
  };
  controller().Print();
  EXPECT_TRUE(alerts::TakeAutoAnsweredBoxes().empty());
  ASSERT_EQ(source->printed.size(), 1u);
  const FakeSource::Printed& p = source->printed[0];
  EXPECT_EQ(p.title, u("Informe de incidencias de Orvan"));
  // Print captions put Información adicional second, unlike the saved text report.
  EXPECT_EQ(p.captions, (QStringList{u("Evento"), u("Información adicional"), u("Fecha"), u("Resultado")}));
  ASSERT_EQ(p.rows.size(), 2u);
  // The 02/02 scan end is newer than the 01/02 update, so it is the first row.
  EXPECT_EQ(p.rows[0][0], u("Fin de análisis")) << "newest first, as the grid shows them";
  EXPECT_EQ(p.rows[1][2], u("01/02/2006 10:00:00"));
  EXPECT_EQ(p.outputFile, u("/tmp/x y.pdf"));
  EXPECT_EQ(p.copies, 2);
}

TEST_F(ReportPageTest, FailedPrintTellsThePrinterMessage) {
  events = {makeEvent(10, 0, 1, "01/02/2006 10:00:00")};
  open();
  // The source reports failure after recording the print.
  source->printSucceeds = false;
  controller().confirmPrint = [](ReportController::PrintChoice&) { return true; };
  controller().Print();
  const auto boxes = alerts::TakeAutoAnsweredBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u("Imprimir"));
  EXPECT_EQ(boxes[0].text,
            u("Windows no puede imprimir debido a un problema con la configuración actual de tu impresora."));
}

// The print library is loaded by the first print from the install folder: while it is missing
// or damaged every print fails with the printer message before anything is asked, and a print
// after it was put back finds it.
TEST_F(ReportPageTest, PrintWithoutAUsablePrintLibraryFailsAndTheNextPrintLooksAgain) {
  events = {makeEvent(10, 0, 1, "01/02/2006 10:00:00")};
  open();
  const std::filesystem::path install = machine.scratch() / "install folder";
  std::filesystem::create_directories(install);
  // From here on the print library is looked for in an empty folder of the scratch machine instead
  // of the product folder.
  services.context.installDir = install.string() + "/";
  int asked = 0;
  controller().confirmPrint = [&](ReportController::PrintChoice& choice) {
    ++asked;
    choice.outputFile = "/tmp/x y.pdf";
    return true;
  };
  // The cases run in order: missing, damaged, then put back. A failure must leave no trace that
  // stops the next print from loading the library.
  for (const PrintLibraryCase& c : PrintLibraryCases(install)) {
    SCOPED_TRACE(c.name);
    c.prepare();
    const std::size_t before = source->printed.size();
    const int askedBefore = asked;
    controller().Print();
    const auto boxes = alerts::TakeAutoAnsweredBoxes();
    // A failing case reaches neither the dialog hook nor the source, so both counters stay
    // unchanged.
    EXPECT_EQ(source->printed.size() - before, c.printed ? 1u : 0u);
    EXPECT_EQ(asked - askedBefore, c.printed ? 1 : 0);
    if (c.printed) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].caption, u("Imprimir"));
      EXPECT_EQ(boxes[0].text,
                u("Windows no puede imprimir debido a un problema con la configuración actual de tu impresora."));
    }
  }
}

// The tests' main hides the machine's printers (CUPS_SERVER), so the print dialog is never shown.
TEST_F(ReportPageTest, PrintWithoutPrintersSaysSoAndPrintsNothing) {
  events = {makeEvent(10, 0, 1, "01/02/2006 10:00:00")};
  open();
  // confirmPrint is not set here, so the print goes through the controller's own printer choice.
  controller().Print();
  const auto boxes = alerts::TakeAutoAnsweredBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u("Imprimir"));
  EXPECT_EQ(boxes[0].text, u("No hay ninguna impresora instalada."));
  // The source receives no print at all.
  EXPECT_TRUE(source->printed.empty());
}
