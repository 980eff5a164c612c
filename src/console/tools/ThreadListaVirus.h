// The known-threat loader: reads the signature file on a worker thread and hands the threats
// to the user-interface thread in batches, already filtered, one per name and in order, so
// that the receiving list only appends.
//
// List mode: the threats matching the search text (every one when it is empty), in name order
// with letter case ignored (KnownThreatList::Find). Picker mode: the threats of the chosen kind
// not already excluded, in plain byte order of their names (KnownThreatList::Distinct).
//
// Use, on the user-interface thread:
//   loader.OnBatch = [&](const std::vector<KnownThreat>& batch) { append to the grid };
//   loader.OnFinished = [&](const TThreadListaVirus::Result& r) { show the count, enable "Buscar" };
//   empty the list, then loader.Start(parameters);   // false: a run is still going on
//   loader.Stop();   // stops and waits; nothing of that run is delivered afterwards
// At most two batches wait for the user-interface thread at any time, so it keeps its turns
// short while a million entries load. The destructor stops a running worker.
#pragma once

#include "services/ThreadMailbox.h"
#include "tools/KnownThreatList.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct KnownThreat {
  int entry = -1;  // index in the signature file
  std::int32_t detectionId = 0;
  std::int32_t type = 0;
  QString name;
};

class TThreadListaVirus : public QObject {
  Q_OBJECT

 public:
  enum class Mode { List, Picker };

  struct Parameters {
    Mode mode = Mode::List;
    std::string installFolder;  // with the trailing separator; holds "qskas.dll" and "Orv.sig"
    QString searchText;         // list mode; compared upper-cased
    int typeIndex = 0;          // picker mode: 0 all risk-ware, 1 spyware, 2 hacking tools,
                                // 3 dialers, 4 jokes
    QStringList excluded;       // picker mode: names not offered (letter case ignored)
    // List mode: search this list (returned by an earlier run) instead of reading the file.
    std::shared_ptr<const KnownThreatList> searchIn;
    int batchSize = 2048;
    std::chrono::milliseconds startDelay{100};  // before the file is opened
  };

  struct Result {
    int status = 0;        // OpenedSignatureFile::Status(): 0 when the file was read
    int errorLine = 0;     // line of a damaged file
    int entries = 0;       // entries in the file
    int listed = 0;        // threats handed over
    bool stopped = false;  // ended early by Terminate()
    // List mode: every entry read, for searches without reading the file again.
    std::shared_ptr<const KnownThreatList> list;
  };

  // The signature-file types a picker type index stands for: 1 -> 7, 2 -> 6, 3 -> 5, 4 -> 4,
  // 0 -> any of 4 to 7.
  static bool TypeWanted(int typeIndex, int type);

  explicit TThreadListaVirus(QObject* parent = nullptr);
  ~TThreadListaVirus() override;

  // Called on the user-interface thread.
  std::function<void(const std::vector<KnownThreat>& batch)> OnBatch;
  std::function<void(const Result& result)> OnFinished;

  // Starts a run; false (and nothing started) while a run is going on. Throws
  // std::system_error when no thread can be made.
  bool Start(const Parameters& parameters);
  // Asks the run to end early; it still finishes with OnFinished (stopped set).
  void Terminate();
  // Asks the run to end, waits for the worker and drops whatever it had not yet delivered.
  void Stop();
  // From Start until OnFinished was called (or Stop returned).
  bool Running() const { return running_; }

 private:
  void run(Parameters parameters, unsigned generation);
  // Opens and reads the signature file into list; result gets the status and entry count.
  void readFile(const Parameters& parameters, Result& result, KnownThreatList& list);
  // Appends entries [from, to) of the open file; false when stopped.
  bool read(const Parameters& parameters, class OpenedSignatureFile& file, int from, int to, KnownThreatList& list);
  // Gathers ordered positions into batches of KnownThreat and posts each full one.
  class Delivery {
   public:
    Delivery(TThreadListaVirus& loader, const KnownThreatList& list, int batchSize, unsigned generation);
    // false when the run was asked to stop.
    bool Add(const std::uint32_t* positions, std::size_t count);
    // Posts what is gathered.
    bool Flush();
    std::size_t Listed() const { return listed_; }

   private:
    TThreadListaVirus& loader_;
    const KnownThreatList& list_;
    const std::size_t batchSize_;
    const unsigned generation_;
    std::shared_ptr<std::vector<KnownThreat>> batch_;
    std::size_t listed_ = 0;
  };
  bool waitForRoom();

  std::thread worker_;
  std::atomic<bool> stop_{false};
  bool running_ = false;
  unsigned generation_ = 0;
  std::mutex lock_;
  std::condition_variable room_;
  int inFlight_ = 0;
  ThreadMailbox* mailbox_;  // the worker's batches and end, to the user-interface thread
};
