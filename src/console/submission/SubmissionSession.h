// The wizard state of the submission and support pages, kept by the main window while it
// lives so that it survives page changes: what is being sent, by whom, how big it is and how
// the last send ended. Pages reach it through PageServices::Submission().
#pragma once

#include "submission/SubmissionFiles.h"

#include <cstdint>
#include <string>
#include <vector>

class TEnvioSOS;

struct SubmissionSession {
  enum Mode { kSupportQuestion = 0, kSuggestion = 1, kFileSubmission = 2 };

  int mode = kFileSubmission;
  std::string senderAddress;
  std::string messageText;
  std::uint64_t packageSize = 0;  // the store (file submission) or the attachment, 0 when none
  int lastSendState = 0;          // TEnvioSOS::SendState of the last send
  std::vector<SRenombrado> chosenItems;
  // The submission object of the main window; null where there is none (page tests).
  TEnvioSOS* envio = nullptr;
  int charsetCode = 0;   // the character set messages are written in
  bool sending = false;  // a send runs on the sending page

  // Starts a wizard in `newMode` with an empty message text; a file submission also forgets
  // the chosen items.
  void Start(int newMode) {
    mode = newMode;
    messageText.clear();
    if (newMode == kFileSubmission) chosenItems.clear();
  }
};
