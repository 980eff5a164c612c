// The product's submission operations: the scan library's check, choosers and renamed files,
// the resident protection's lists and marks, the record of what was sent, and the addresses
// the support pages offer.
#include "product/ConsoleProduct.h"

#include "interfaces/GuardApi.h"
#include "interfaces/RecordBytes.h"
#include "product/SubmissionObjects.h"
#include "report/ScanControl.h"
#include "services/MailAccounts.h"
#include "services/ProductInfo.h"
#include "settings/ResidentProtection.h"
#include "submission/SubmissionSources.h"

#include <QApplication>

#include <chrono>
#include <cstring>

namespace {

std::array<std::uint8_t, 16> identifierBytes(const ORVRES_ID& id) {
  std::array<std::uint8_t, 16> bytes{};
  // Copies the first 16 bytes of the identifier's words; identifierOf below copies them back.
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
  // An empty folder is passed as a null pointer; a failed bind or open returns false without
  // running use.
  if (ResidentProtection::Bind(folder.empty() ? nullptr : folder.c_str()) != 0) return false;
  std::uint32_t handle = 0;
  if (ResidentProtection::Open(&handle) != 0) return false;
  use(handle);
  // The handle is closed after use returns, so each call opens and closes its own handle.
  ResidentProtection::Close(handle);
  return true;
}

std::uint64_t fileTimeNow() {
  using namespace std::chrono;
  // 100-nanosecond ticks before the Unix epoch; at the epoch itself the result equals this
  // constant, and one second later it is 10,000,000 more.
  constexpr std::uint64_t kTicksTo1970 = 116'444'736'000'000'000ull;
  return kTicksTo1970 +
         static_cast<std::uint64_t>(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100);
}

void collectRenamed(const std::uint8_t* record, void* context) {
  // context is the vector readSource passes; processing events between records keeps the window
  // responsive while a long report is read.
  static_cast<std::vector<SRenombrado>*>(context)->push_back(RenamedFileItem(record));
  QApplication::processEvents();
}

std::vector<SRenombrado> readSource(const std::string& folder, int language, int source, bool showAll) {
  std::vector<SRenombrado> items;
  if (source == kSourceScanReport) {
    void* report = ScanControl::CreateReportObject(collectRenamed, &items);
    // Without a report object the list stays empty.
    if (!report) return items;
    ScanControl::ReadRenamedFiles(report);
    ScanControl::FreeReportObject(report);
    return items;
  }
  // The other sources are read through the resident protection; an unknown source, or a failed
  // open, gives an empty list.
  withProtection(folder, [&](std::uint32_t handle) {
    std::vector<ORVRES_ID> ids;
    if (source == kSourceSuspiciousPrograms) {
      if (ResidentProtection::SuspiciousProcessIds(handle, ids) != 0) return;
      for (const ORVRES_ID& id : ids) {
        std::array<std::uint8_t, ORVRES_SP_SIZE> record{};
        // The first word holds the record's size and the mask word names the fields to read.
        recordPutU32(record.data(), 0, ORVRES_SP_SIZE);
        recordPutU32(record.data(), ORVRES_SP_MASK_OFFSET, ORVRES_SP_MASK_READ);
        // Records that cannot be read are skipped; the item builder can also return nothing, for
        // instance according to showAll.
        if (ResidentProtection::GetSuspiciousProcessInfo(handle, id, record.data()) != 0) continue;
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
  withProtection(folder, [&](std::uint32_t handle) {
    ResidentProtection::SetSuspiciousProcessInfo(handle, identifierOf(identifier), record.data());
  });
}

}  // namespace

int TConsoleProduct::CheckFile(const std::string& path, std::string& threatName) {
  return ScanControl::CheckFile(analysisObject_, path, threatName);
}

bool TConsoleProduct::ChooseFiles(std::vector<std::string>& paths) {
  return ScanControl::ChooseFiles(ZIRSCAN_CHOOSE_SEVERAL_FILES, paths);
}

std::optional<std::string> TConsoleProduct::ChooseFile() {
  std::vector<std::string> paths;
  // Returns nothing when the chooser fails or returns no path, and the first path when it returns
  // several.
  if (!ScanControl::ChooseFiles(ZIRSCAN_CHOOSE_ONE_FILE, paths) || paths.empty()) return std::nullopt;
  return paths.front();
}

// The scan library is loaded at construction; a console that could not load it then tries
// again from the install folder, and the library stays loaded.
bool TConsoleProduct::ChooseElements(std::vector<std::string>& paths) {
  if (!ScanControl::Loaded() && ScanControl::Load(installDir_.c_str()) != 0) return false;
  return ScanControl::SeleccionarElementos(paths);
}

void TConsoleProduct::AllowLibraryDialogs(bool allowed) { ScanControl::AllowDialogs(allowed); }

void TConsoleProduct::MarkSuspicious(const std::array<std::uint8_t, 16>& identifier, std::uint32_t status) {
  std::array<std::uint8_t, ORVRES_SP_SIZE> record{};
  recordPutU32(record.data(), 0, ORVRES_SP_SIZE);
  recordPutU32(record.data(), ORVRES_SP_MASK_OFFSET, ORVRES_SP_FIELD_STATUS);
  recordPutU32(record.data(), ORVRES_SP_STATUS_OFFSET, status);
  writeSuspicious(installDir_, identifier, record);
}

std::vector<SRenombrado> TConsoleProduct::ReadSubmissionSource(int source, bool showAll) {
  return readSource(installDir_, static_cast<int>(context_.language), source, showAll);
}

void TConsoleProduct::RecordSent(const std::vector<SRenombrado>& items) {
  const std::uint64_t now = fileTimeNow();
  for (const SRenombrado& item : items) {
    // Only items of kind 2 get their sent time written, all with the same time; every item is
    // passed to MarkSentItems.
    if (item.kind != 2) continue;
    std::array<std::uint8_t, ORVRES_SP_SIZE> record{};
    recordPutU32(record.data(), 0, ORVRES_SP_SIZE);
    recordPutU32(record.data(), ORVRES_SP_MASK_OFFSET, ORVRES_SP_FIELD_TIME_SENT);
    recordPutU64(record.data(), ORVRES_SP_TIME_SENT_OFFSET, now);
    writeSuspicious(installDir_, item.identifier, record);
  }
  MarkSentItems(installDir_, items);
}

// Reports false until the submission objects are built.
bool TConsoleProduct::SupportAddressFixed() { return submission_ && submission_->SupportAddressFixed(); }

std::string TConsoleProduct::DefaultSenderAddress() {
  std::string address;
  // An empty address when no default mail account is found.
  return FindDefaultMailAddress(address) ? address : std::string();
}

std::string TConsoleProduct::DefaultSupportAddress() { return GetProductText(kDefaultSupportAddressText); }

std::string TConsoleProduct::LegalAddress() { return GetProductText(kLegalAddressText); }
