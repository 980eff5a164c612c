// The submission object: collects the files and protection events to send to the
// laboratory, packs them with their manifest into the store "Almacen.pz", writes the texts
// that describe the user's system, and mails a support question, a suggestion or a file
// submission over SMTP, falling back to the servers of the user's mail programs.
//
// The store "Almacen.pz" is a standard ZIP archive (deflate), so the laboratory opens it with
// any ZIP tool. Each stored file is one entry named by its stored name with every folder
// part removed; the last entry is "qsmanifest.txt", the manifest. Manifest lines end in
// CR LF and read
//     <element> "<value>" [<attribute> ["<data>"]]
// with element normal (a file the user chose or a renamed file), brennor (an event of the
// unknown-threat protection; value = the event's identifier in GUID form) or bufferOverflow
// (an attacked program), and attributes detectado (the stored file), meta-info (the
// protection's description of the event) and ver-tecno (technology version). The last line
// is: manifest "qsmanifest.txt" . A second file of the same name is stored as "2_<name>",
// a third as "3_<name>" and so on. Values never hold a double quote, CR or LF: an item whose
// text would is refused.
#pragma once

#include "submission/SmtpClient.h"
#include "submission/SubmissionFiles.h"

#include <QPointer>
#include <QProgressBar>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

// What the submission object reads from its surroundings at construction.
struct SubmissionSetup {
  std::string productFolder;  // install folder, with separator
  std::string productName;    // branding text 4
  std::uint32_t language = 1;
  std::uint32_t productId = 0;
};

// The laboratory's relay when ProductRegKey holds no "LabRelay": "host" or "host:port".
inline constexpr const char* kDefaultLabRelay = "smtp.orvan-software.example";
// Recipients when the version data names none.
inline constexpr const char* kDefaultLabAddress = "virus@orvan-software.example";
inline constexpr const char* kDefaultSuggestionsAddress = "sugerencias@orvan-software.example";
inline constexpr const char* kDefaultEditionSuggestionsAddress = "suggestions@orvan-software.example";
// Suggestions of the beta edition.
inline constexpr const char* kBetaSuggestionsAddress = "beta@orvan-software.example";

// Manifest element kinds.
enum ManifestKind { kManifestSelf = 0, kManifestNormal = 1, kManifestBrennor = 2, kManifestBufferOverflow = 3 };
enum ManifestAttribute { kNoAttribute = 0, kDetectado = 1, kMetaInfo = 2, kVerTecno = 3 };

// The identifier in registry GUID form, lower case.
std::string IdentifierText(const std::array<std::uint8_t, 16>& id);
// One manifest line with its CR LF, or empty when a text holds a double quote, CR, LF or NUL.
std::string ManifestLine(int kind, const std::string& value, int attribute = kNoAttribute,
                         const std::string* data = nullptr);
// The laboratory's relay: ProductRegKey "LabRelay" when it is a valid server, else the default.
std::string LabRelay();
// ProductRegKey "MailCAFile": a PEM file of certificate authorities trusted for mail servers
// besides the system's (a relay with a private authority); empty when not set.
std::string MailCaFile();

class TEnvioSOS {
 public:
  enum SendKind { kSupport = 0, kSuggestion = 1, kFiles = 2 };
  enum SendState : std::uint8_t { kSent = 0, kFailed = 1, kCancelled = 2 };

  explicit TEnvioSOS(const SubmissionSetup& setup);
  ~TEnvioSOS();
  TEnvioSOS(const TEnvioSOS&) = delete;
  TEnvioSOS& operator=(const TEnvioSOS&) = delete;

  void SetUserName(const std::string& user) { userName_ = user; }
  void SetSmtpServer(const std::string& server);
  const std::string& SmtpServer() const { return smtpServer_; }

  // The work folder: made privately on the first call, emptied of the store and manifest on
  // every call. Empty when no private folder could be made.
  std::string PrepareWorkFolder();
  void UseFolder(const std::string& folder);
  const std::string& StorePath() const { return storePath_; }
  const std::string& ManifestPath() const { return manifestPath_; }

  bool OpenStore();
  bool AddFile(const std::string& path, const std::string* storedName = nullptr);
  bool AddEntry(int kind, const std::string& path, const std::string* storedName = nullptr,
                const std::string* version = nullptr);
  bool AddEvent(int kind, const std::array<std::uint8_t, 16>& identifier, const std::string& path,
                const std::string* storedName, bool withVersion, std::uint32_t number, const std::string& metaInfoPath);
  void CloseStore();
  // Adds the chosen items in order and closes the store; the store's size, 0 on failure.
  std::uint64_t BuildStore(const std::vector<SRenombrado>& items);
  void DeleteStoreFiles();

  std::string VersionText() const;
  std::vector<std::string> SystemInformation() const;
  std::string SupportInformation() const;

  // Composes and sends one message; the send state tells the outcome.
  bool Send(const std::string& sender, const std::string& text, int charsetCode, int kind);
  void Cancel();
  void Quit();
  SendState State() const { return sendState_; }
  const std::string& Recipient() const { return recipient_; }
  const std::string& LastError() const { return lastError_; }
  void SetProgressBar(QProgressBar* bar) { progressBar_ = bar; }

  // Recipients (the main window and the support page set the support address).
  void SetTechnicalSupportAddress(const std::string& address) { supportAddress_ = address; }
  const std::string& TechnicalSupportAddress() const { return supportAddress_; }
  const std::string& LabAddress() const { return labAddress_; }
  const std::string& SuggestionsAddress() const { return suggestionsAddress_; }
  void SetSuggestionsAddress(const std::string& address) { suggestionsAddress_ = address; }
  bool RecipientFixed() const { return recipientFixed_; }
  // The attachment of a support question or suggestion (the file submission sends the store).
  // A send fails when the attachment is no longer a file.
  void SetAttachment(const std::string& path) { attachment_ = path; }
  const std::string& Attachment() const { return attachment_; }

  SmtpClient& Client() { return client_; }

  // Ends the object: at once when no send runs, else the send is cancelled and the object
  // goes as soon as that send has returned, so a window closed during a send never pulls
  // the object from under it.
  static void Dispose(std::unique_ptr<TEnvioSOS> envio);

 private:
  bool compose(const std::string& sender, const std::string& text, int charsetCode, int kind);
  bool trySend(MailMessage& message);
  void sendOnChosenServers(MailMessage& message);
  void connectTo(const std::string& host);
  void setProgress(int position);
  bool writeManifest(const std::string& line);
  std::string uniqueEntryName(const std::string& name);

  SubmissionSetup setup_;
  std::string storePath_;
  std::string manifestPath_;
  void* zip_ = nullptr;  // the store while it is being built
  std::FILE* manifest_ = nullptr;
  std::set<std::string> entryNames_;  // names already in the open store
  std::vector<std::string> body_;
  SendState sendState_ = kSent;
  SmtpClient client_;
  std::string userName_;
  std::string smtpServer_;
  std::string lastError_;
  bool folderPrepared_ = false;
  std::string workFolder_;
  bool recipientFixed_ = false;
  std::string labAddress_;
  std::string recipient_;
  std::string attachment_;
  std::string supportAddress_;
  std::string suggestionsAddress_;
  QPointer<QProgressBar> progressBar_;  // null again once the page that shows it is gone
  bool sending_ = false;
  bool disposeWhenIdle_ = false;
};
