/*
 * Builds and tears down the main window's submission state. For returns the single
 * SubmissionObjects child of the owner and creates it on first use. The constructor copies facts
 * from the console context into a setup, creates the submission object, and gives it its first
 * SMTP server. When the INI names a technical-support address, it gives the object that address
 * too. The session holds a raw pointer to that object, so the release step clears the pointer
 * before disposing of the object. BuildSubmissionObjects registers both release steps as hooks of
 * the main window.
 */
#include "app/MainSubmission.h"

#include "app/ConsoleContext.h"
#include "app/Main.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"
#include "services/Translation.h"

// The buffer starts zeroed, so a failed read leaves server[0] at 0. A missing server-choice value
// counts as 1. Either case falls back to the relay. Example: choice 0 with server "mail.host"
// returns "mail.host"; choice 0 with an empty server returns the relay.
std::string FirstSmtpServer() {
  char server[256] = {};
  RegReadString(kProductRegKey, "SMTPServer", server, sizeof server);
  std::uint32_t orvanServer = 1;
  if (!RegReadDword(kProductRegKey, "OrvanServer", &orvanServer)) orvanServer = 1;
  return orvanServer == 0 && server[0] ? std::string(server) : LabRelay();
}

// The object is found by the name that the constructor sets, among direct children only. Returns
// nullptr before For has run.
SubmissionObjects* SubmissionObjects::Of(QObject& owner) {
  return owner.findChild<SubmissionObjects*>(QStringLiteral("SubmissionObjects"), Qt::FindDirectChildrenOnly);
}

SubmissionObjects& SubmissionObjects::For(QObject& owner, const ConsoleContext& context, const std::string& avbaseIni) {
  if (SubmissionObjects* existing = Of(owner)) return *existing;
  // The owner becomes the Qt parent of the new object, so Qt deletes it with the owner, and later
  // calls to Of find it.
  return *new SubmissionObjects(owner, context, avbaseIni);
}

SubmissionObjects::SubmissionObjects(QObject& owner, const ConsoleContext& context, const std::string& avbaseIni)
    : QObject(&owner) {
  setObjectName(QStringLiteral("SubmissionObjects"));
  SubmissionSetup setup;
  setup.productFolder = context.installDir;
  setup.productName = context.branding[4].toStdString();
  setup.language = context.language;
  setup.productId = context.productId;
  envio_ = std::make_unique<TEnvioSOS>(setup);
  envio_->SetSmtpServer(FirstSmtpServer());
  char support[256] = {};
  // The address is taken only if the read succeeds, the value is not the missing marker and the
  // value is non-empty. Otherwise the object's default stays and the flag stays false.
  if (IniReadString(avbaseIni.c_str(), "Support", "EMail", support, sizeof support) &&
      std::string(support) != kIniMissingMarker && support[0]) {
    envio_->SetTechnicalSupportAddress(support);
    supportAddressFixed_ = true;
  }
  session_.charsetCode = CharsetForLanguage(static_cast<int>(context.language));
  session_.envio = envio_.get();
}

void SubmissionObjects::ReleaseRenamedFiles() {
  renamedFiles_.clear();
  session_.chosenItems.clear();
}

// The early return makes a second call do nothing. The session's pointer is cleared so it never
// refers to the disposed object.
void SubmissionObjects::ReleaseSubmissionObject() {
  if (!envio_) return;
  envio_->DeleteStoreFiles();
  session_.envio = nullptr;
  TEnvioSOS::Dispose(std::move(envio_));
}

void TFormMain::BuildSubmissionObjects() {
  SubmissionObjects& objects = SubmissionObjects::For(*this, context_, avbaseIni_);
  // The hooks capture a reference that stays valid only while the owner keeps its child.
  SetReleaseHook(Owned::RenamedFiles, [&objects] { objects.ReleaseRenamedFiles(); });
  SetReleaseHook(Owned::SubmissionObject, [&objects] { objects.ReleaseSubmissionObject(); });
}
