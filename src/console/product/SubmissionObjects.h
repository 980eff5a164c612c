// What the product keeps for submissions while the console runs: the submission object, the
// renamed files offered for sending, and the wizards' state (the items chosen to send, the
// character set that messages are written in, ...). Pages reach the state through their page
// services.
#pragma once

#include "submission/EnvioSOS.h"
#include "submission/SubmissionSession.h"

#include <memory>
#include <vector>

struct ConsoleContext;

class SubmissionObjects {
 public:
  // Made at the main window's construction: the object with its first SMTP server and the
  // technical-support address of AVBase.ini.
  SubmissionObjects(const ConsoleContext& context, const std::string& avbaseIni);

  TEnvioSOS* Envio() { return envio_.get(); }
  std::vector<SRenombrado>& RenamedFiles() { return renamedFiles_; }
  std::vector<SRenombrado>& Chosen() { return session_.chosenItems; }
  int CharsetCode() const { return session_.charsetCode; }
  SubmissionSession& Session() { return session_; }
  // AVBase.ini names the technical-support address: the support page offers no country.
  bool SupportAddressFixed() const { return supportAddressFixed_; }

  // Destruction steps: the renamed-file list; then the store files and the object.
  void ReleaseRenamedFiles();
  void ReleaseSubmissionObject();

 private:
  std::unique_ptr<TEnvioSOS> envio_;
  std::vector<SRenombrado> renamedFiles_;
  SubmissionSession session_;
  bool supportAddressFixed_ = false;
};

// The server to try first: "SMTPServer" when "OrvanServer" is 0 and it is set, else the
// laboratory's relay.
std::string FirstSmtpServer();
