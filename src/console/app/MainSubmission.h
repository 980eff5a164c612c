// What the main window keeps for submissions while it lives: the submission object, the
// renamed files offered for sending, and the wizards' state (the items chosen to send, the
// character set that messages are written in, ...). Pages find it through Of(main window).
#pragma once

#include "submission/EnvioSOS.h"
#include "submission/SubmissionSession.h"

#include <QObject>

#include <memory>
#include <vector>

struct ConsoleContext;

class SubmissionObjects : public QObject {
  Q_OBJECT
 public:
  static SubmissionObjects* Of(QObject& owner);
  // Made at the main window's construction: the object with its first SMTP server and the
  // technical-support address of AVBase.ini.
  static SubmissionObjects& For(QObject& owner, const ConsoleContext& context, const std::string& avbaseIni);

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
  SubmissionObjects(QObject& owner, const ConsoleContext& context, const std::string& avbaseIni);

  std::unique_ptr<TEnvioSOS> envio_;
  std::vector<SRenombrado> renamedFiles_;
  SubmissionSession session_;
  bool supportAddressFixed_ = false;
};

// The server to try first: "SMTPServer" when "OrvanServer" is 0 and it is set, else the
// laboratory's relay.
std::string FirstSmtpServer();
