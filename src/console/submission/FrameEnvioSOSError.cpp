/*
 * Builds the page shown when a send did not succeed. Its text depends on the session's last send
 * state when the page is constructed: kCancelled says the send was cancelled, any other state says
 * there was an error. Atrás returns to the area and Reintentar shows the progress page again.
 */
#include "submission/FrameEnvioSOSError.h"

#include "controls/DisplayColours.h"
#include "pages/PageTable.h"
#include "submission/EnvioSOS.h"

#include <QLabel>
#include <QPushButton>

TFrameEnvioSOSError::TFrameEnvioSOSError(PageServices& services, QWidget* parent) : TSubmissionPage(services, parent) {
  setObjectName(QStringLiteral("FrameEnvioSOSError"));
  QLabel* title = Title(Translate("No se ha podido realizar el envío"));
  title->setWordWrap(true);
  SetTextRole(title, TextRole::FailureTitle, false);
  Heading("LabelCausaError", Translate("Causa del error"), 44);
  // Read once when the page is built; a later change of state does not update the text.
  Text("LabelCausaEnvioMal",
       Session().lastSendState == TEnvioSOS::kCancelled ? Translate("El envío ha sido cancelado.")
                                                        : Translate("Hubo un error durante el envío."),
       66);
  QPushButton* back = Button("ButtonAtras", Translate("Atrás"));
  QPushButton* retry = Button("ButtonReintentar", Translate("Reintentar"));
  connect(back, &QPushButton::clicked, this, [this] { BackToArea(); });
  // The page recorded as previous stays the one before the first try.
  connect(retry, &QPushButton::clicked, this,
          [this] { Navigation().ShowPage(Page::SubmissionProgress, -1, Navigation().PreviousPage()); });
  LayOutTexts();
}
