// The known-threat loader on real signature files through the core library: both modes,
// batches, stopping, a second start and a damaged file.
#include "SignatureWriter.h"
#include "interfaces/qskas.h"
#include "threats_fixture.h"
#include "tools/ThreadListaVirus.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// Collects every batch and the final result of a loader into fields that the tests check after
// waitFinished.
class LoaderTest : public ThreatsTest {
 protected:
  void SetUp() override {
    ThreatsTest::SetUp();
    // Stores each batch's size and appends its threats, so received holds all batches in arrival
    // order.
    loader.OnBatch = [this](const std::vector<KnownThreat>& batch) {
      batchSizes.push_back(batch.size());
      for (const KnownThreat& threat : batch) received.push_back(threat);
    };
    loader.OnFinished = [this](const TThreadListaVirus::Result& r) {
      result = r;
      ++finishedCalls;
    };
  }
  TThreadListaVirus::Parameters list(const QString& search = {}) {
    TThreadListaVirus::Parameters p;
    p.installFolder = folder();
    p.searchText = search;
    // A zero start delay lets the run begin at once.
    p.startDelay = 0ms;
    return p;
  }
  // A generated file of count entries, listed whole in batches of batchSize.
  TThreadListaVirus::Parameters generated(std::uint32_t count, int batchSize) {
    sigwrite::Options options;
    options.count = count;
    EXPECT_TRUE(sigwrite::WriteSignatureFile(signatureFile(), options));
    TThreadListaVirus::Parameters p = list();
    p.batchSize = batchSize;
    return p;
  }
  bool waitFinished(int calls = 1) {
    // qWaitFor runs the event loop while it waits; finishedCalls is never reset, so a test's n-th
    // run waits for n calls.
    return QTest::qWaitFor([&] { return finishedCalls >= calls; }, 20000);
  }
  QStringList receivedNames() const {
    QStringList out;
    for (const KnownThreat& t : received) out << t.name;
    return out;
  }

  TThreadListaVirus loader;
  std::vector<KnownThreat> received;
  std::vector<std::size_t> batchSizes;
  TThreadListaVirus::Result result;
  int finishedCalls = 0;
};

// "puerta" matches Joke/Puertas.B by name and Trj/Kazimir.E by its second text; the upper-case
// twin is dropped and Dialer does not match.
TEST_F(LoaderTest, ListModeSearchesNamesAndSecondTextsOncePerName) {
  writeEntries(
      "1005\t3\tTrj/Kazimir.E\tAbre una puerta trasera\n"
      "1006\t3\tTRJ/KAZIMIR.E\tAbre una puerta trasera\n"
      "1038\t5\tDialer/Ondrak.B\tMarca números\n"
      "1039\t5\t\tkazimir sin nombre\n"
      "1046\t4\tJoke/Puertas.B\tBroma\n");
  ASSERT_TRUE(loader.Start(list(QStringLiteral("puerta"))));
  ASSERT_TRUE(waitFinished());
  EXPECT_EQ(receivedNames(), (QStringList{QStringLiteral("Joke/Puertas.B"), QStringLiteral("Trj/Kazimir.E")}));
  // Of the twins the first line in the file wins, so entry 0 with id 1005.
  EXPECT_EQ(received[1].entry, 0);
  EXPECT_EQ(received[1].detectionId, 1005);
  EXPECT_EQ(received[1].type, 3);
  EXPECT_EQ(result.status, 0);
  // entries counts all five lines, the unnamed one included, while the list keeps only four.
  EXPECT_EQ(result.entries, 5);
  EXPECT_EQ(result.listed, 2);
  EXPECT_FALSE(result.stopped);
  EXPECT_FALSE(loader.Running());
  // The loaded list answers later searches without reading the file again; the unnamed entry
  // was skipped.
  ASSERT_TRUE(result.list);
  EXPECT_EQ(result.list->Size(), 4u);
  EXPECT_TRUE(result.list->Find(QStringLiteral("sin nombre")).empty());
}

TEST_F(LoaderTest, PickerModeOffersTheChosenKindWithoutExcludedNames) {
  writeEntries(
      "1\t7\tSpyware/Zeta.A\tx\n"
      "2\t7\tspyware/zeta.a\tx\n"
      "3\t6\tHackTool/Beta.A\tx\n"
      "4\t7\tSpyware/Alfa.A\tx\n"
      "5\t1\tW32/Gamma.A\tx\n"
      "6\t7\tSpyware/Excluded.A\tx\n");
  TThreadListaVirus::Parameters p = list();
  p.mode = TThreadListaVirus::Mode::Picker;
  // Index 1 stands for type 7, so only the Spyware lines are offered, and the exclusion matches
  // regardless of letter case.
  p.typeIndex = 1;
  p.excluded = {QStringLiteral("SPYWARE/EXCLUDED.A")};
  ASSERT_TRUE(loader.Start(p));
  ASSERT_TRUE(waitFinished());
  EXPECT_EQ(receivedNames(), (QStringList{QStringLiteral("Spyware/Alfa.A"), QStringLiteral("Spyware/Zeta.A")}));
  EXPECT_EQ(received[0].type, 7);
  EXPECT_FALSE(result.list);
  received.clear();
  p.typeIndex = 0;
  p.excluded.clear();
  ASSERT_TRUE(loader.Start(p));
  // Two finishes in total by now, the first from the earlier run.
  ASSERT_TRUE(waitFinished(2));
  EXPECT_EQ(receivedNames(), (QStringList{QStringLiteral("HackTool/Beta.A"), QStringLiteral("Spyware/Alfa.A"),
                                          QStringLiteral("Spyware/Excluded.A"), QStringLiteral("Spyware/Zeta.A")}));
}

TEST_F(LoaderTest, TypeIndexesStandForTheirTypeCodes) {
  // Row is the type index and column the type code: index 0 takes types 4 to 7, and indexes 1 to 4
  // take only 7, 6, 5 and 4.
  const int wanted[5][8] = {{0, 0, 0, 0, 1, 1, 1, 1},
                            {0, 0, 0, 0, 0, 0, 0, 1},
                            {0, 0, 0, 0, 0, 0, 1, 0},
                            {0, 0, 0, 0, 0, 1, 0, 0},
                            {0, 0, 0, 0, 1, 0, 0, 0}};
  for (int index = 0; index < 5; ++index)
    for (int type = 0; type < 8; ++type)
      EXPECT_EQ(TThreadListaVirus::TypeWanted(index, type), wanted[index][type] == 1) << index << " " << type;
}

TEST_F(LoaderTest, ManyEntriesArriveInBatchesAndASecondStartIsRefused) {
  TThreadListaVirus::Parameters p = generated(20000, 1000);
  ASSERT_TRUE(loader.Start(p));
  EXPECT_TRUE(loader.Running());
  // A Start while a run is going is refused and leaves that run alone.
  EXPECT_FALSE(loader.Start(p));
  ASSERT_TRUE(waitFinished());
  EXPECT_EQ(finishedCalls, 1);
  ASSERT_GT(received.size(), 15000u);
  EXPECT_EQ(int(received.size()), result.listed);
  EXPECT_EQ(result.entries, 20000);
  // Batch count is received rounded up to thousands; for example 16500 received gives 17 batches,
  // all but the last full.
  EXPECT_EQ(batchSizes.size(), (received.size() + 999) / 1000);
  for (std::size_t i = 0; i + 1 < batchSizes.size(); ++i) EXPECT_EQ(batchSizes[i], 1000u);
  // Sorted by name, letter case ignored, and each name once.
  for (std::size_t i = 1; i < received.size(); ++i)
    ASSERT_LT(received[i - 1].name.toUpper(), received[i].name.toUpper()) << i;
}

TEST_F(LoaderTest, StopEndsTheRunAndNothingOfItArrivesAfterwards) {
  // 200000 entries in batches of 64 keep the run going long enough to be stopped in the middle.
  TThreadListaVirus::Parameters p = generated(200000, 64);
  ASSERT_TRUE(loader.Start(p));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 20000));
  loader.Stop();
  EXPECT_FALSE(loader.Running());
  const std::size_t seen = received.size();
  // The 200 ms of event processing would deliver any batch or finish still queued from the stopped
  // run.
  QTest::qWait(200);
  EXPECT_EQ(received.size(), seen);
  EXPECT_EQ(finishedCalls, 0);
  // A new run after the stop lists only its own results.
  writeEntries("1\t4\tJoke/Solo.A\tx\n");
  received.clear();
  ASSERT_TRUE(loader.Start(list()));
  ASSERT_TRUE(waitFinished());
  EXPECT_EQ(receivedNames(), QStringList{QStringLiteral("Joke/Solo.A")});
}

TEST_F(LoaderTest, TerminateDuringTheStartDelayFinishesAsStopped) {
  writeEntries("1\t4\tJoke/A\tx\n");
  TThreadListaVirus::Parameters p = list();
  p.startDelay = 5s;
  ASSERT_TRUE(loader.Start(p));
  // Unlike Stop, Terminate still brings a finish call, marked stopped and with no list.
  loader.Terminate();
  ASSERT_TRUE(waitFinished());
  EXPECT_TRUE(result.stopped);
  EXPECT_TRUE(received.empty());
  EXPECT_FALSE(result.list);
}

TEST_F(LoaderTest, DamagedMissingAndEmptyFilesListNothingAndSayWhy) {
  writeEntries("1\t4\tJoke/A\tx\n2\t4\tJoke/B\t");  // cut short
  ASSERT_TRUE(loader.Start(list()));
  ASSERT_TRUE(waitFinished(1));
  // Each later Start reuses the loader, so its waits count 2, 3 and 4 finishes.
  EXPECT_EQ(result.status, QSKAS_SIG_TRUNCATED);
  EXPECT_EQ(result.errorLine, 4);
  std::filesystem::remove(signatureFile());
  ASSERT_TRUE(loader.Start(list()));
  ASSERT_TRUE(waitFinished(2));
  EXPECT_EQ(result.status, QSKAS_ERR_FILE_NOT_FOUND);
  writeEntries("");
  ASSERT_TRUE(loader.Start(list(QStringLiteral("a"))));
  ASSERT_TRUE(waitFinished(3));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.entries, 0);
  std::filesystem::remove(std::filesystem::path(folder()) / "qskas.so");
  ASSERT_TRUE(loader.Start(list()));
  ASSERT_TRUE(waitFinished(4));
  // With qskas.so removed from the folder the run expects status 126 and lists nothing.
  EXPECT_EQ(result.status, 126);
  EXPECT_TRUE(received.empty());
}

}  // namespace
