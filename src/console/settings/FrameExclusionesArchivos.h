// Page 69: the programs excluded from the resident protection. The list lives in the
// resident-protection library: entries it flags (the product's own) are not shown and the
// library keeps them when "Aceptar" sends the user's list. "Añadir..." adds what the scan
// library's chooser returns, in its order; the same file may be added twice.
#pragma once

#include "settings/ExclusionPages.h"

#include <cstdint>

class QPushButton;
class TRSGrid;

class TFrameExclusionesArchivos : public TExclusionListPage {
  Q_OBJECT
 public:
  // The longest path sent, in bytes without the terminating NUL.
  static constexpr std::size_t kMaxPathBytes = 260;

  TFrameExclusionesArchivos(PageServices& services, QWidget* parent);

  TRSGrid* GridSospechosos;
  QPushButton* ButtonAnadir;
  QPushButton* ButtonEliminar;
  QPushButton* ButtonEliminarTodos;
  QPushButton* ButtonAceptar;
  QPushButton* ButtonCancelar;

 protected:
  void AcceptClick() override;
  void CancelClick() override;

 private:
  void load();
  void ButtonAnadirClick();
  void enableButtons(bool enabled);

  bool opened_ = false;
  std::uint32_t handle_ = 0;
};
