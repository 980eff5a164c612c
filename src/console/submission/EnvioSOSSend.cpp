// Composing and sending the messages of the submission object.
#include "submission/EnvioSOS.h"

#include "services/MailAccounts.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <filesystem>

namespace {

// Separator line of 52 hyphens placed between the opening section and the user's text for the
// support, suggestion and unknown kinds.
const std::string kHyphens52(52, '-');

// Runs pending events so paints and a Cancel issued from the event loop can take effect between
// blocking steps; callers recheck sendState_ after it for that reason.
void letMessagesRun() { QCoreApplication::processEvents(); }

}  // namespace

std::string LabRelay() {
  char value[256] = {};
  // The registry value is used only when it can be read and ParseMailServer accepts it; otherwise
  // the built-in relay is returned.
  if (RegReadString(kProductRegKey, "LabRelay", value, sizeof value) && ParseMailServer(value)) return value;
  return kDefaultLabRelay;
}

std::string MailCaFile() {
  char value[kMaxPath] = {};
  // The read's result is ignored: when it fails the zero-filled buffer yields an empty string.
  RegReadString(kProductRegKey, "MailCAFile", value, sizeof value);
  return value;
}

void TEnvioSOS::SetSmtpServer(const std::string& server) {
  if (server != smtpServer_) smtpServer_ = server;
}

void TEnvioSOS::setProgress(int position) {
  if (progressBar_) progressBar_->setValue(position);
}

// After this every state update keeps kCancelled, because later code only writes kFailed when the
// state is not already cancelled.
void TEnvioSOS::Cancel() {
  client_.Abort();
  sendState_ = kCancelled;
}

void TEnvioSOS::Quit() {
  if (client_.Connected()) client_.Quit();
}

void TEnvioSOS::connectTo(const std::string& host) {
  client_.SetHost(host);
  client_.SetCaFile(MailCaFile());
  client_.Connect();
}

// Returns false without sending when there is no connection or the send was cancelled. The state
// is set to kSent before SendMessage and lowered to kFailed, unless cancelled, when SendMessage
// returns false or the client reports an error, whose text is then kept in lastError_.
bool TEnvioSOS::trySend(MailMessage& message) {
  if (!client_.Connected() || sendState_ == kCancelled) return false;
  letMessagesRun();
  if (sendState_ == kCancelled) return false;
  sendState_ = kSent;
  bool sent = client_.SendMessage(message);
  if (!sent && sendState_ != kCancelled) sendState_ = kFailed;
  if (client_.Error()) {
    if (sendState_ != kCancelled) sendState_ = kFailed;
    lastError_ = client_.LastError();
    sent = false;
  }
  return sent;
}

void TEnvioSOS::sendOnChosenServers(MailMessage& message) {
  if (!client_.Connected()) {
    if (progressBar_) {
      // The range is set only before the first connection; later attempts only reset the position
      // to 0.
      progressBar_->setMaximum(200);
      progressBar_->setValue(0);
    }
    connectTo(smtpServer_);
    if (client_.Error()) {
      sendState_ = kFailed;
      lastError_ = client_.LastError();
    }
  }
  // The servers found on the system are tried only when the configured server failed and the user
  // did not cancel.
  if (trySend(message) || sendState_ == kCancelled) return;

  std::vector<std::string> servers;
  FindSmtpServers(servers);
  std::string worked;
  for (const std::string& server : servers) {
    // The loop stops at the first server that worked, or as soon as the client is aborted or the
    // send is cancelled.
    if (!worked.empty() || client_.Aborted() || sendState_ == kCancelled) break;
    // Names from the mail programs' settings are used only when they are host names or
    // addresses.
    if (!ParseMailServer(server)) continue;
    letMessagesRun();
    // The previous server's connection is closed before connecting to the next one.
    if (client_.Connected()) client_.Quit();
    setProgress(0);
    letMessagesRun();
    connectTo(server);
    letMessagesRun();
    if (trySend(message)) worked = server;
  }
  // A server found this way becomes the configured one, is written to the registry as SMTPServer,
  // and OrvanServer is set to 0.
  if (!worked.empty()) {
    smtpServer_ = worked;
    RegWriteString(RegRoot::LocalMachine, kProductRegKey, "SMTPServer", worked.c_str());
    RegWriteDword(kProductRegKey, "OrvanServer", 0);
  }
}

// When no send is running the unique_ptr deletes the object on return. During a send it is
// cancelled, its progress bar is detached, and ownership is released so that Send deletes it once
// compose returns.
void TEnvioSOS::Dispose(std::unique_ptr<TEnvioSOS> envio) {
  if (!envio || !envio->sending_) return;
  envio->Cancel();
  envio->progressBar_ = nullptr;
  envio->disposeWhenIdle_ = true;
  envio.release();  // deleted by the running Send when it returns
}

bool TEnvioSOS::Send(const std::string& sender, const std::string& text, int charsetCode, int kind) {
  if (sending_) return false;  // one send at a time, even when called again from the event loop
  sending_ = true;
  const bool result = compose(sender, text, charsetCode, kind);
  sending_ = false;
  if (disposeWhenIdle_) delete this;  // Dispose ran during the send: nothing is touched after this
  return result;
}

// Abort flag, state and last error are reset so that each call starts clean, including a retry on
// the same object.
bool TEnvioSOS::compose(const std::string& sender, const std::string& text, int charsetCode, int kind) {
  client_.ClearAbort();
  sendState_ = kSent;
  lastError_.clear();

  const std::string product = setup_.productName + " (" + VersionText() + ")";
  std::string subject;
  switch (kind) {
    case kSupport: subject = "Technical support " + product; break;
    case kSuggestion: subject = "Sugerencia del " + product; break;
    case kFiles: subject = "SOS Virus. " + product; break;
    default: break;
  }
  // A file submission attaches the built store; other kinds attach whatever attachment_ holds,
  // possibly nothing.
  const std::string attachment = kind == kFiles ? storePath_ : attachment_;
  // A fixed recipient is kept; otherwise the kind picks the address, and an unknown kind leaves
  // the previous recipient_ unchanged.
  if (!recipientFixed_) {
    if (kind == kSupport)
      recipient_ = supportAddress_;
    else if (kind == kSuggestion)
      recipient_ = suggestionsAddress_;
    else if (kind == kFiles)
      recipient_ = labAddress_;
  }
  // Texts that end up in headers or SMTP commands must not carry line breaks.
  const std::string* headers[] = {&sender, &recipient_, &subject};
  for (const std::string* header : headers) {
    if (!IsSafeHeaderText(*header)) {
      sendState_ = kFailed;
      lastError_ = "A sender, recipient or subject text holds a line break or a zero character";
      return false;
    }
  }

  // The attachment was chosen on an earlier page: it may have gone since.
  std::error_code error;
  // The error_code overload does not throw, so a failure to query the path is reported here as the
  // file having gone.
  if (!attachment.empty() && !std::filesystem::is_regular_file(attachment, error)) {
    sendState_ = kFailed;
    lastError_ = "The attachment " + attachment + " is no longer a file";
    return false;
  }

  MailMessage message;
  message.recipient = recipient_;
  message.charset = MailCharsetName(charsetCode);
  message.sender = sender;
  message.userName = sender;
  message.subject = subject;

  // body_ is a member rebuilt on every call, and the message gets a copy of it.
  body_.clear();
  switch (kind) {
    case kSupport:
      body_.push_back(SupportInformation());
      body_.push_back(kHyphens52);
      break;
    case kSuggestion:
      body_.push_back("Sugerencia:");
      body_.push_back(kHyphens52);
      break;
    case kFiles:
      // A file submission starts with the system information lines and a heading for the
      // description, with no separator.
      for (std::string& item : SystemInformation()) body_.push_back(std::move(item));
      body_.push_back("Descripción del problema:");
      break;
    default:
      body_.push_back("");
      body_.push_back(kHyphens52);
      break;
  }
  body_.push_back(text);
  body_.push_back("\n");
  message.lines = body_;
  if (!attachment.empty()) message.attachments.push_back(attachment);

  bool result = true;
  try {
    sendOnChosenServers(message);
    // Success needs the state to still be kSent and the client to report no error.
    result = sendState_ == kSent && !client_.Error();
  } catch (...) {
    if (sendState_ != kCancelled) sendState_ = kFailed;
    lastError_ = client_.LastError();
    result = false;
  }
  // Checked again after the try block, so a client error left by any step turns the result false,
  // even one that reached the catch.
  if (client_.Error()) {
    if (sendState_ != kCancelled) sendState_ = kFailed;
    lastError_ = client_.LastError();
    result = false;
  }
  return result;
}
