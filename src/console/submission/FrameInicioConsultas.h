// Page 38, the introduction of a support question: what the support by mail offers, the
// frequently asked questions to read first, and the way on to the compose page.
#pragma once

#include "tools/LinkPage.h"

class TFrameInicioConsultas : public TLinkPage {
  Q_OBJECT
 public:
  TFrameInicioConsultas(PageServices& services, QWidget* parent);

  void LinkMasDatosClick();
  void BotonSiguienteClick();
  void BotonVolverClick();
};

// Starts a support question (from page 38 and from the sending page) or a suggestion: the
// mode and an empty text, then the compose page.
void StartSupportMessage(PageServices& services, int mode);
