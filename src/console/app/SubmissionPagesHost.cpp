// The product's host of the submission pages: the scan library's check, chooser and renamed
// files, the resident protection's lists and marks, the main window's area buttons and the
// record of what was sent.
#include "submission/SubmissionPagesHost.h"

#include "app/Main.h"
#include "interfaces/GuardApi.h"
#include "interfaces/RecordBytes.h"
#include "report/ScanControl.h"
#include "settings/ResidentProtection.h"
#include "submission/SubmissionSources.h"

#include <QApplication>

#include <chrono>
#include <cstring>

namespace {

// Copies the identifier's words byte for byte into 16 bytes. identifierOf is the exact reverse, so
// a round trip gives back the same ORVRES_ID.
std::array<std::uint8_t, 16> identifierBytes(const ORVRES_ID& id) {
  std::array<std::uint8_t, 16> bytes{};
  std::memcpy(bytes.data(), id.words, bytes.size());
  return bytes;
}

ORVRES_ID identifierOf(const std::array<std::uint8_t, 16>& bytes) {
  ORVRES_ID id{};
  std::memcpy(id.words, bytes.data(), bytes.size());
  return id;
}

// Runs `use` with an open handle of the resident protection; false when it cannot be opened.
template <typename Use>
bool withProtection(const std::string& folder, Use use) {
  // An empty folder binds with a null path. Any nonzero result from Bind or Open counts as
  // failure, and `use` is not run.
  if (ResidentProtection::Bind(folder.empty() ? nullptr : folder.c_str()) != 0) return false;
  std::uint32_t handle = 0;
  if (ResidentProtection::Open(&handle) != 0) return false;
  use(handle);
  ResidentProtection::Close(handle);
  return true;
}

std::uint64_t fileTimeNow() {
  using namespace std::chrono;
  // These are 100-nanosecond ticks from 1601 to 1970, the offset of file times. One second after
  // 1970 gives this value plus 10,000,000.
  constexpr std::uint64_t kTicksTo1970 = 116'444'736'000'000'000ull;
  return kTicksTo1970 + static_cast<std::uint64_t>(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100);
}

// Called by the scan library for each renamed-file record, with the items vector as context.
// Processing events keeps the window responsive during a long read.
void collectRenamed(const std::uint8_t* record, void* context) {
  static_cast<std::vector<SRenombrado>*>(context)->push_back(RenamedFileItem(record));
  QApplication::processEvents();
}

// Only three sources are read. Any other value, or a failure to open the resident protection,
// gives an empty list.
std::vector<SRenombrado> readSource(const std::string& folder, int language, int source, bool showAll) {
  std::vector<SRenombrado> items;
  if (source == kSourceScanReport) {
    void* report = ScanControl::CreateReportObject(collectRenamed, &items);
    if (!report) return items;
    ScanControl::ReadRenamedFiles(report);
    ScanControl::FreeReportObject(report);
    return items;
  }
  withProtection(folder, [&](std::uint32_t handle) {
    std::vector<ORVRES_ID> ids;
    if (source == kSourceSuspiciousPrograms) {
      if (ResidentProtection::SuspiciousProcessIds(handle, ids) != 0) return;
      for (const ORVRES_ID& id : ids) {
        // Each request record carries its own size at offset 0 and a mask naming the fields to
        // fill.
        std::array<std::uint8_t, ORVRES_SP_SIZE> record{};
        recordPutU32(record.data(), 0, ORVRES_SP_SIZE);
        recordPutU32(record.data(), ORVRES_SP_MASK_OFFSET, ORVRES_SP_MASK_READ);
        // An identifier whose details cannot be read is skipped, not treated as the end of the
        // list.
        if (ResidentProtection::GetSuspiciousProcessInfo(handle, id, record.data()) != 0) continue;
        // An empty result from the item builder leaves that entry out.
        if (auto item = SuspiciousProgramItem(record.data(), identifierBytes(id), showAll, language))
          items.push_back(std::move(*item));
      }
    } else if (source == kSourceBufferOverflows) {
      if (ResidentProtection::BoAttackIds(handle, ids) != 0) return;
      for (const ORVRES_ID& id : ids) {
        std::array<std::uint8_t, ORVRES_BO_SIZE> record{};
        recordPutU32(record.data(), 0, ORVRES_BO_SIZE);
        recordPutU32(record.data(), ORVRES_BO_MASK_OFFSET, ORVRES_BO_MASK_READ);
        if (ResidentProtection::GetBoAttackInfo(handle, id, record.data()) != 0) continue;
        if (auto item = AttackedProgramItem(record.data(), showAll, language)) items.push_back(std::move(*item));
      }
    }
  });
  return items;
}

// Writes the suspicious program's fields named by `mask` from `record`.
void writeSuspicious(const std::string& folder, const std::array<std::uint8_t, 16>& identifier,
                     std::array<std::uint8_t, ORVRES_SP_SIZE>& record) {
  // Each call opens and closes its own handle of the resident protection.
  withProtection(folder, [&](std::uint32_t handle) {
    ResidentProtection::SetSuspiciousProcessInfo(handle, identifierOf(identifier), record.data());
  });
}

}  // namespace

SubmissionPagesHost SubmissionPagesHostFor(TFormMain& owner) {
  SubmissionPagesHost host;
  // The folder is copied into the lambdas, while owner is captured by reference, so the window
  // must outlive the host.
  const std::string folder = owner.Context().installDir;
  host.productFolder = folder;
  host.language = static_cast<int>(owner.Context().language);
  host.checkFile = [&owner](const std::string& path, std::string& threat) {
    return ScanControl::CheckFile(owner.AnalysisObject(), path, threat);
  };
  host.chooseFiles = [](std::vector<std::string>& paths) {
    return ScanControl::ChooseFiles(ZIRSCAN_CHOOSE_SEVERAL_FILES, paths);
  };
  // The mask names only the status field, so status is the only field writeSuspicious writes.
  host.markSuspicious = [folder](const std::array<std::uint8_t, 16>& identifier, std::uint32_t status) {
    std::array<std::uint8_t, ORVRES_SP_SIZE> record{};
    recordPutU32(record.data(), 0, ORVRES_SP_SIZE);
    recordPutU32(record.data(), ORVRES_SP_MASK_OFFSET, ORVRES_SP_FIELD_STATUS);
    recordPutU32(record.data(), ORVRES_SP_STATUS_OFFSET, status);
    writeSuspicious(folder, identifier, record);
  };
  // language is captured by value when the host is made, so a later change of the context's
  // language does not reach this lambda.
  host.readSource = [folder, language = host.language](int source, bool showAll) {
    return readSource(folder, language, source, showAll);
  };
  host.enableAreaButtons = [&owner](bool enabled) { owner.EnableAreaButtons(enabled); };
  host.allowLibraryDialogs = [](bool allowed) { ScanControl::AllowDialogs(allowed); };
  host.recordSent = [folder](const std::vector<SRenombrado>& items) {
    // One timestamp is taken for the whole batch, so every item sent together records the same
    // time.
    const std::uint64_t now = fileTimeNow();
    for (const SRenombrado& item : items) {
      // Only items of kind 2 get a sent time in the resident protection. Every item, whatever its
      // kind, still goes to MarkSentItems.
      if (item.kind != 2) continue;
      std::array<std::uint8_t, ORVRES_SP_SIZE> record{};
      recordPutU32(record.data(), 0, ORVRES_SP_SIZE);
      recordPutU32(record.data(), ORVRES_SP_MASK_OFFSET, ORVRES_SP_FIELD_TIME_SENT);
      recordPutU64(record.data(), ORVRES_SP_TIME_SENT_OFFSET, now);
      writeSuspicious(folder, item.identifier, record);
    }
    MarkSentItems(folder, items);
  };
  return host;
}
