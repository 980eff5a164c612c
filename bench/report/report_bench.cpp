// Loading 100,000 stored events of mixed types into the report page: read from the report
// file, copy, convert, sort newest first. Counters: rows, and the peak resident growth of the
// load as a multiple of the records' bytes (goal: at most 2.5). Re-sorting by date is timed
// alone; it reads dates kept with the rows.
#include "ReportRecords.h"
#include "ReportStore.h"
#include "grid/RSGrid.h"
#include "pages/MemoryPageServices.h"
#include "report/FrameInforme.h"
#include "report/ReportController.h"
#include "report/ReportEventList.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

// The report page outside the main window: its services and controller, made by main once the
// application object exists (the services' navigation holds a widget), live for the run.
struct ReportPageSetup {
  MemoryPageServices services;
  QObject owner;
  ReportController* controller = new ReportController(services.context, &owner);
};
ReportPageSetup* g_reportPage = nullptr;

MemoryPageServices& pageServices() { return g_reportPage->services; }
ReportController& reportController() { return *g_reportPage->controller; }

constexpr int kEvents = 100'000;

long peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

const std::filesystem::path& storeFile() {
  static QTemporaryDir dir;
  static const std::filesystem::path file = [] {
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "events.dat";
    zirscan::ReportStore store(path);
    const std::time_t newest = 1'167'605'940;  // 31 December 2006
    // Oldest first, in small batches so that making the file leaves no memory peak behind.
    static_assert(sizeof(zirscan::EventRecord) == ZIRSCAN_EVENT_SIZE);
    std::vector<zirscan::EventRecord> batch;
    for (int i = kEvents; i-- > 0;) {
      batch.push_back(zirscan::SampleRecord(i, newest, 0));
      if (batch.size() == 1000 || i == 0) {
        if (!store.AppendMany(batch.front().data(), batch.size())) std::abort();
        batch.clear();
      }
    }
    return path;
  }();
  return file;
}

void load(TFrameInforme& page, ReportEventList& events) {
  events.Clear();
  zirscan::ReportStore(storeFile()).Read([&](const std::uint8_t* record) {
    ReportEventList::RecordCallback(record, &events);
  });
  page.FillReport(events);
  page.GridReporte()->OrdenarItems(3, false);
}

void BM_LoadStoredEvents(benchmark::State& state) {
  storeFile();
  const long before = peakKb();
  for (auto _ : state) {
    // Making and destroying the page is not part of the load.
    state.PauseTiming();
    auto page = std::make_unique<TFrameInforme>(pageServices(), reportController(), nullptr);
    auto events = std::make_unique<ReportEventList>();
    state.ResumeTiming();
    load(*page, *events);
    state.PauseTiming();
    state.counters["rows"] = page->GridReporte()->ObtenerNumItems();
    page.reset();
    events.reset();
    state.ResumeTiming();
  }
  const double recordBytes = double(kEvents) * double(ReportEvent::kSize);
  state.counters["peak_growth_x_records"] = double(peakKb() - before) * 1024.0 / recordBytes;
}

// The parts of the load, each alone.
void BM_ReadAndCopy(benchmark::State& state) {
  storeFile();
  ReportEventList events;
  for (auto _ : state) {
    events.Clear();
    zirscan::ReportStore(storeFile()).Read([&](const std::uint8_t* record) {
      ReportEventList::RecordCallback(record, &events);
    });
  }
}

void BM_ConvertToRows(benchmark::State& state) {
  ReportEventList events;
  zirscan::ReportStore(storeFile()).Read([&](const std::uint8_t* record) {
    ReportEventList::RecordCallback(record, &events);
  });
  TFrameInforme page(pageServices(), reportController(), nullptr);
  for (auto _ : state) page.FillReport(events);
}

void BM_SortNewestFirst(benchmark::State& state) {
  ReportEventList events;
  zirscan::ReportStore(storeFile()).Read([&](const std::uint8_t* record) {
    ReportEventList::RecordCallback(record, &events);
  });
  TFrameInforme page(pageServices(), reportController(), nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    page.FillReport(events);
    state.ResumeTiming();
    page.GridReporte()->OrdenarItems(3, false);
  }
}

void BM_ResortByDate(benchmark::State& state) {
  TFrameInforme page(pageServices(), reportController(), nullptr);
  ReportEventList events;
  load(page, events);
  bool ascending = true;
  for (auto _ : state) {
    page.GridReporte()->OrdenarItems(3, ascending);
    ascending = !ascending;
  }
}

}  // namespace

BENCHMARK(BM_LoadStoredEvents)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadAndCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNewestFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortByDate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ReportPageSetup reportPage;
  g_reportPage = &reportPage;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
