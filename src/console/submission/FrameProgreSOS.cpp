/*
 * Shows the sending step of every wizard. The constructor words the page by the session's mode and
 * package size, hands the progress bar to the session's submission object, and wires the three
 * buttons. Send runs the whole send in one call with the area buttons off, then shows the success
 * or error page according to the state the submission object reports. Cancel either asks a running
 * send to stop or leaves the wizard, and Back returns to the page the mode came from. The shared
 * SubmissionSession carries the mode, texts, size, sending flag and last state between these
 * pages.
 */
#include "submission/FrameProgreSOS.h"
#include "product/ConfigKeys.h"

#include "controls/DisplayColours.h"
#include "pages/PageTable.h"
#include "submission/EnvioSOS.h"
#include "submission/FrameInicioConsultas.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {
// The user name of the configuration store.
}  // namespace

TFrameProgreSOS::TFrameProgreSOS(PageServices& services, QWidget* parent) : TSubmissionPage(services, parent) {
  setObjectName(QStringLiteral("FrameProgreSOS"));
  const int mode = Session().mode;
  title_ = Title(Translate("Envío del mensaje"));
  title_->setObjectName(QStringLiteral("LabelTituloEnvioSOS"));
  const QString subtitles[] = {Translate("Enviar consulta"), Translate("Enviar sugerencias"),
                               Translate("Enviar archivos")};
  // Modes outside 0..2 take the nearest subtitle, so the array is never read out of range.
  subtitle_ = Heading("LabelSubtituloEnvioMensaje", subtitles[std::clamp(mode, 0, 2)], 44);
  QString explanation;
  switch (mode) {
    case SubmissionSession::kSupportQuestion:
      explanation = Translate("A continuación se va a enviar tu consulta a nuestro soporte técnico.");
      break;
    case SubmissionSession::kSuggestion:
      explanation = Branded(Translate("A continuación se va a enviar tu sugerencia a %s."), 1);
      break;
    default:
      explanation =
          Branded(Translate("A continuación se va a enviar el mensaje con los archivos seleccionados a %s."), 3);
      break;
  }
  explanation_ = Text("LabelExplicacionEnvioMensaje", explanation, 66);
  // One kilobyte is always added to the whole kilobytes: 2048 bytes show as 3 KB and an empty
  // package as 1 KB.
  const std::uint64_t kilobytes = Session().packageSize / 1024 + 1;
  Text("LabelTamanoEnvio", Filled(Translate("Tamaño del mensaje: %s KB"), {QString::number(kilobytes)}), 110, 16);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("ProgressBarProgreSOS"));
  progress_->setGeometry(kRightX, 140, kRightWidth, 18);
  progress_->setTextVisible(false);
  progress_->setValue(0);
  if (lowColourDisplay()) {
    QPalette colours = progress_->palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    progress_->setPalette(colours);
  }
  if (Session().envio) Session().envio->SetProgressBar(progress_);

  cancel_ = Button("ButtonCancelar", Translate("Cancelar"));
  send_ = Button("ButtonEnviar", Translate("Enviar"));
  back_ = Button("ButtonAtras", Translate("< Atrás"));
  connect(send_, &QPushButton::clicked, this, [this] { Send(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(back_, &QPushButton::clicked, this, [this] { Back(); });
  LayOutTexts();
}

void TFrameProgreSOS::Send() {
  SubmissionSession& session = Session();
  // The sending flag keeps a second click from starting another send while one is running.
  if (session.sending) return;
  session.sending = true;
  send_->setEnabled(false);
  title_->setText(Translate("Enviando mensaje"));
  subtitle_->setText(Translate("Estado del envío"));
  explanation_->setText(session.mode == SubmissionSession::kFileSubmission
                            ? Translate("El envío del mensaje a nuestro servicio S.O.S Virus está en curso. Por favor, "
                                        "espera un momento.")
                            : Translate("El envío del mensaje está en curso. Por favor, espera un momento."));
  back_->hide();
  LayOutTexts();
  // Lets the new texts and the hidden button paint before the send blocks the event loop.
  QApplication::processEvents();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Navigation().EnableAreaButtons(false);

  // The window may close while the send runs: the submission object then ends itself when
  // the send returns (TEnvioSOS::Dispose) and this page is gone, so nothing is touched after.
  QPointer<TFrameProgreSOS> self(this);
  TEnvioSOS* envio = session.envio;
  int state = TEnvioSOS::kFailed;
  if (envio) {
    try {
      if (session.mode != SubmissionSession::kSuggestion)
        envio->SetUserName(Services().ReadText(config_keys::kUserName).value_or(std::string()));
      envio->Send(session.senderAddress, session.messageText, session.charsetCode, session.mode);
      // Quit and State are called only while the page still exists; otherwise state stays failed
      // and nothing more of the page is touched.
      if (self) {
        envio->Quit();
        state = envio->State();
      }
    } catch (...) {
      // Any exception counts as a failed send, so the cursor and area buttons below are still
      // restored.
      state = TEnvioSOS::kFailed;
    }
  }
  // Restored before the check on self, so the wait cursor set above is undone even when the page
  // is gone.
  QApplication::restoreOverrideCursor();
  if (!self) return;
  session.lastSendState = state;
  session.sending = false;
  cancel_->setEnabled(false);
  Navigation().EnableAreaButtons(true);
  Navigation().ShowPage(state == TEnvioSOS::kSent ? Page::SubmissionOk : Page::SubmissionError);
}

void TFrameProgreSOS::Cancel() {
  SubmissionSession& session = Session();
  // While a send runs, a click only asks the submission object to cancel; Send then finishes and
  // chooses the result page.
  if (session.sending) {
    if (session.envio) session.envio->Cancel();
    return;
  }
  BackToArea();
}

void TFrameProgreSOS::Back() {
  SubmissionSession& session = Session();
  switch (session.mode) {
    case SubmissionSession::kSupportQuestion:
    // Questions and suggestions start the compose page again through StartSupportMessage with the
    // same mode; file submissions return to the file choice.
    case SubmissionSession::kSuggestion: StartSupportMessage(Services(), session.mode); break;
    default: Navigation().ShowPage(Page::SubmissionFiles); break;
  }
}
