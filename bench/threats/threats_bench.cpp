// The known-threat list on a generated signature file of 1,000,000 entries.
//   BM_SearchAgainstGrep: one search for a name that matches a few entries over the loaded
//     list, against `grep -ci` of the same word over a file of the same names; counter
//     ratio_vs_grep (goal: at most 3).
//   BM_FullLoad: open, read, one entry per name, hand over in batches to a consumer that
//     appends to a TRSGrid, until the loader's end arrives on the user-interface thread; the
//     time per iteration is the whole load (goal: under 1.5 s), max_gap_ms the longest time
//     between two turns of the event loop meanwhile, measured with a 5 ms timer (goal: under
//     50 ms).
//   BM_PageFullLoad: the same through the known-threat page: a search for "/" (every name holds
//     one) from the click on "Buscar" until the result is shown; again_ms and again_max_gap_ms
//     are the same search repeated over the list the first one kept.
//   BM_StatisticsNewPeriod: the statistics page (same tools area) showing a new period and
//     drawing its chart again; counter share_of_20ms_goal (goal: below 1).
#include "SignatureWriter.h"
#include "controls/FlatEdit.h"
#include "controls/PieChart.h"
#include "grid/RSGrid.h"
#include "pages/MemoryPageServices.h"
#include "tools/FEstadisticas.h"
#include "tools/FrameListaVirus.h"
#include "tools/ThreadListaVirus.h"

#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <fstream>

namespace {

constexpr std::uint32_t kEntries = 1'000'000;

struct Setup {
  QTemporaryDir dir;
  std::string installFolder;
  QString namesFile;
};

// The install folder (core library and generated signature file) and the names file for grep.
Setup& setup() {
  static Setup s;
  static const bool ready = [] {
    s.installFolder = s.dir.path().toStdString() + "/";
    if (!QFile::copy(QStringLiteral(ORVAN_PRODUCT_DIR "/qskas.so"), s.dir.filePath(QStringLiteral("qskas.so"))))
      std::abort();
    sigwrite::Options options;
    options.count = kEntries;
    const std::string text = sigwrite::SignatureText(options);
    std::ofstream(s.installFolder + "Orv.sig", std::ios::binary) << text;
    // The third field of every entry line.
    std::string names;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      const std::string_view line(text.data() + start, end - start);
      start = end + 1;
      if (line.empty() || line[0] == ';' || line.rfind("ORVSIG", 0) == 0) continue;
      const std::size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
      names.append(line.substr(b + 1, c - b - 1));
      names += '\n';
    }
    s.namesFile = s.dir.filePath(QStringLiteral("names.txt"));
    std::ofstream(s.namesFile.toStdString(), std::ios::binary) << names;
    return true;
  }();
  (void)ready;
  return s;
}

struct LoadFigures {
  double seconds = 0;
  double maxGapMs = 0;
  int rows = 0;
  TThreadListaVirus::Result result;
};

// Runs start(), then the event loop until finished() quits it: the whole time and the longest
// interval between two firings of a 5 ms timer meanwhile (the longest stall, plus up to 5 ms,
// without the busy loop a zero timer would add beside the worker).
template <typename Start>
void timeEventLoop(LoadFigures& figures, QEventLoop& loop, Start start) {
  QElapsedTimer clock, turn;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    figures.maxGapMs = std::max(figures.maxGapMs, double(turn.nsecsElapsed()) / 1e6);
    turn.restart();
  });
  clock.start();
  turn.start();
  ticker.start();
  start();
  loop.exec();
  figures.seconds = double(clock.nsecsElapsed()) / 1e9;
  figures.maxGapMs = std::max(figures.maxGapMs, double(turn.nsecsElapsed()) / 1e6);
}

// One full load into the grid.
LoadFigures loadIntoGrid(TRSGrid& grid) {
  TThreadListaVirus loader;
  LoadFigures figures;
  QEventLoop loop;
  loader.OnBatch = [&](const std::vector<KnownThreat>& batch) {
    grid.BloquearActualizacion();
    for (const KnownThreat& threat : batch) {
      TRSGridItem* item = grid.AnadirItem();
      item->AsignarTextos(QStringList{threat.name});
      item->AsignarDatos(reinterpret_cast<void*>(static_cast<std::intptr_t>(threat.entry)));
    }
    grid.DesbloquearActualizacion();
  };
  loader.OnFinished = [&](const TThreadListaVirus::Result& result) {
    figures.result = result;
    loop.quit();
  };
  grid.Limpiar();
  TThreadListaVirus::Parameters parameters;
  parameters.installFolder = setup().installFolder;
  timeEventLoop(figures, loop, [&] { loader.Start(parameters); });
  figures.rows = grid.ObtenerNumItems();
  return figures;
}

TRSGrid& shownGrid() {
  static TRSGrid* grid = [] {
    auto* g = new TRSGrid;
    TRSColumn* column = g->Columns()->Add();
    column->SetText(QStringLiteral("Virus"));
    column->SetWidth(400);
    g->resize(420, 300);
    g->show();
    return g;
  }();
  return *grid;
}

void BM_FullLoad(benchmark::State& state) {
  setup();
  TRSGrid& grid = shownGrid();
  double worstGap = 0;
  int rows = 0;
  for (auto _ : state) {
    const LoadFigures figures = loadIntoGrid(grid);
    if (figures.result.status != 0) state.SkipWithError("the signature file did not open");
    state.SetIterationTime(figures.seconds);
    worstGap = std::max(worstGap, figures.maxGapMs);
    rows = figures.rows;
  }
  state.counters["max_gap_ms"] = worstGap;
  state.counters["rows"] = rows;
  state.counters["entries"] = kEntries;
}

// One search on the page, from the click on "Buscar" until its result is shown.
LoadFigures searchOnPage(TFrameListaVirus& page, const QString& text) {
  LoadFigures figures;
  QEventLoop loop;
  page.OnSearchShown = [&] { loop.quit(); };
  page.FETextoBuscar->setText(text);
  timeEventLoop(figures, loop, [&] { page.TindraButtonBuscar->click(); });
  figures.rows = page.LBVirus->ObtenerNumItems();
  return figures;
}

void BM_PageFullLoad(benchmark::State& state) {
  MemoryPageServices services;
  services.context.installDir = setup().installFolder;
  double worstGap = 0, again = 0, againGap = 0;
  int rows = 0;
  for (auto _ : state) {
    TFrameListaVirus page(services, nullptr);
    page.show();
    const LoadFigures first = searchOnPage(page, QStringLiteral("/"));
    state.SetIterationTime(first.seconds);
    worstGap = std::max(worstGap, first.maxGapMs);
    rows = first.rows;
    const LoadFigures second = searchOnPage(page, QStringLiteral("/"));
    again += second.seconds;
    againGap = std::max(againGap, second.maxGapMs);
  }
  state.counters["max_gap_ms"] = worstGap;
  state.counters["rows"] = rows;
  state.counters["again_ms"] = again * 1000 / double(state.iterations());
  state.counters["again_max_gap_ms"] = againGap;
}

void BM_SearchAgainstGrep(benchmark::State& state) {
  setup();
  TRSGrid grid;
  const LoadFigures loaded = loadIntoGrid(grid);
  if (!loaded.result.list) {
    state.SkipWithError("no list loaded");
    return;
  }
  const KnownThreatList& list = *loaded.result.list;
  // The family of an entry in the middle of the file ("Spyware/Kazbexdo.K" -> "Kazbexdo").
  std::string word(list.Name(list.Size() / 2));
  word = word.substr(word.find('/') + 1);
  word = word.substr(0, word.find('.'));
  const QString needle = QString::fromStdString(word);
  double ours = 0, theirs = 0;
  std::size_t matches = 0;
  int grepCount = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    matches = list.Find(needle).size();
    const double oursSeconds = double(clock.nsecsElapsed()) / 1e9;
    QProcess grep;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    grep.setProcessEnvironment(environment);
    clock.restart();
    grep.start(QStringLiteral("grep"), {QStringLiteral("-ci"), needle, setup().namesFile});
    grep.waitForFinished(-1);
    const double grepSeconds = double(clock.nsecsElapsed()) / 1e9;
    grepCount = grep.readAllStandardOutput().trimmed().toInt();
    ours += oursSeconds;
    theirs += grepSeconds;
    state.SetIterationTime(oursSeconds);
  }
  state.counters["ratio_vs_grep"] = theirs > 0 ? ours / theirs : 0;
  state.counters["matches"] = double(matches);
  state.counters["grep_count"] = grepCount;
  state.counters["grep_ms"] = theirs * 1000 / double(state.iterations());
  state.SetLabel(word);
}

}  // namespace

BENCHMARK(BM_SearchAgainstGrep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FullLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PageFullLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The statistics page shows a new period: the totals are read (here from memory, the
// counters library's own time left out) and the chart is drawn again with its mask.
// Counter: the redraw's share of its 20 ms goal (goal: below 1).
void BM_StatisticsNewPeriod(benchmark::State& state) {
  MemoryPageServices services;
  std::uint32_t step = 0;
  services.product.readTotals = [&step](BlockedThreatTotals& totals, CounterPeriod, const QDate&, const QDate&) {
    totals = {20 + step % 7, 3, step % 5, 2, 1, step % 3, 4, 5};
    return true;
  };
  services.product.recordedDays = [] { return std::optional<CounterFileDays>(); };
  TFEstadisticas page(services, nullptr);
  page.PreparePage();
  auto* periods = page.findChild<QComboBox*>(QStringLiteral("TindraComboBoxType"));
  const int order[] = {0, 1, 2, 3, 4};
  QElapsedTimer timer;
  double total = 0;
  for (auto _ : state) {
    ++step;
    timer.start();
    periods->setCurrentIndex(order[step % 5]);
    QImage drawn = page.Chart()->render();
    benchmark::DoNotOptimize(drawn.constBits());
    const double seconds = timer.nsecsElapsed() / 1e9;
    total += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["share_of_20ms_goal"] = total / double(state.iterations()) / 0.020;
}
BENCHMARK(BM_StatisticsNewPeriod)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
