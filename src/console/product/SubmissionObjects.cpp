/*
 * Builds the submission object from the console context and points it at the first SMTP server. It
 * also gives it a fixed technical-support address when AVBase.ini names one. The session keeps a
 * raw pointer to the object, so ReleaseSubmissionObject clears that pointer before the object is
 * disposed of.
 */
#include "product/SubmissionObjects.h"

#include "pages/ConsoleContext.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"
#include "services/Translation.h"

std::string FirstSmtpServer() {
  char server[256] = {};
  RegReadString(kProductRegKey, "SMTPServer", server, sizeof server);
  std::uint32_t orvanServer = 1;
  // A missing OrvanServer value counts as 1, so the stored SMTPServer is used only when
  // OrvanServer reads 0 and the server text is non-empty.
  if (!RegReadDword(kProductRegKey, "OrvanServer", &orvanServer)) orvanServer = 1;
  return orvanServer == 0 && server[0] ? std::string(server) : LabRelay();
}

SubmissionObjects::SubmissionObjects(const ConsoleContext& context, const std::string& avbaseIni) {
  SubmissionSetup setup;
  setup.productFolder = context.installDir;
  setup.productName = context.branding[4].toStdString();
  setup.language = context.language;
  setup.productId = context.productId;
  envio_ = std::make_unique<TEnvioSOS>(setup);
  envio_->SetSmtpServer(FirstSmtpServer());
  char support[256] = {};
  // A failed read, the missing marker or an empty entry leaves the address unset and
  // supportAddressFixed_ false.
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

void SubmissionObjects::ReleaseSubmissionObject() {
  if (!envio_) return;
  envio_->DeleteStoreFiles();
  session_.envio = nullptr;
  TEnvioSOS::Dispose(std::move(envio_));
}
