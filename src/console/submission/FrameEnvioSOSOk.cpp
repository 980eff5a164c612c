/*
 * Builds the page shown after a successful send. The session's mode picks up to three paragraphs:
 * support questions get two, suggestions and the default case (file submission) get three. Each
 * paragraph is placed at a fixed step and hidden when empty. When the mode is file submission,
 * building the page records the chosen items as sent, so opening this page is what updates the
 * sent list.
 */
#include "submission/FrameEnvioSOSOk.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kParagraphGap = 10;
}  // namespace

TFrameEnvioSOSOk::TFrameEnvioSOSOk(PageServices& services, QWidget* parent) : TSubmissionPage(services, parent) {
  setObjectName(QStringLiteral("FrameEnvioSOSOk"));
  Title(Translate("Envío finalizado"));
  Heading("LabelResultado", Translate("Resultado del envío"), 44);
  // Unset entries stay empty; a support question leaves the third one empty.
  QString paragraphs[3];
  switch (Session().mode) {
    case SubmissionSession::kSupportQuestion:
      paragraphs[0] = Translate("La consulta se ha enviado satisfactoriamente.");
      paragraphs[1] = Branded(Translate("El mensaje será leído con la mayor atención por parte del equipo técnico de "
                                        "soporte. %s se pondrá en contacto contigo a través de la dirección de correo "
                                        "que nos has facilitado."),
                              1);
      break;
    case SubmissionSession::kSuggestion:
      paragraphs[0] = Translate("La sugerencia se ha enviado satisfactoriamente.");
      paragraphs[1] = Branded(Translate("¡ Gracias por ayudarnos a mejorar %s !"), 4);
      paragraphs[2] = Translate(
          "El mensaje enviado será leído con la mayor atención de cara a incorporar tus "
          "sugerencias en posteriores revisiones del producto, pero no enviaremos respuesta.");
      break;
    default:
      paragraphs[0] = Translate("Los archivos sospechosos se han enviado satisfactoriamente.");
      paragraphs[1] = Translate(
          "Nuestros técnicos estudiarán los programas o documentos sospechosos y comprobarán si "
          "efectivamente están infectados.");
      paragraphs[2] = Translate("Te mantendremos informado.");
      break;
  }
  const char* const names[] = {"LabelParrafo1", "LabelParrafo2", "LabelParrafo3"};
  int y = 66;
  // Labels sit at fixed positions 38 pixels apart: 66, 104 and 142; a hidden label keeps its
  // place.
  for (int i = 0; i < 3; ++i) {
    QLabel* paragraph = Text(names[i], paragraphs[i], y);
    paragraph->setVisible(!paragraphs[i].isEmpty());
    y += 28 + kParagraphGap;
  }
  QPushButton* back = Button("ButtonAtras", Translate("Atrás"));
  connect(back, &QPushButton::clicked, this, [this] { BackToArea(); });
  LayOutTexts();

  // Runs once per construction of the page, for file submissions only.
  if (Session().mode == SubmissionSession::kFileSubmission) Product().RecordSent(Session().chosenItems);
}
