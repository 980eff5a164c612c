// The threat picker of the threat exclusions: a type combo box, a one-level list of the
// signature file's threats of that type with a check box each, "Aceptar" enabled while at
// least one is checked. The known-threat loader fills it in picker mode; changing the type
// stops that fill and starts another. After "Aceptar" the caller reads CheckedThreats().
#pragma once

#include "tools/ThreadListaVirus.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TFormSeleccionExclusionesAnalisis : public QDialog {
 public:
  static constexpr int kMinimumWidth = 345;
  static constexpr int kMinimumHeight = 352;

  // excluded: the names already in the caller's list, never offered. installFolder holds the
  // core library and the signature file (trailing separator).
  TFormSeleccionExclusionesAnalisis(QWidget* owner, const QStringList& excluded, std::string installFolder);
  ~TFormSeleccionExclusionesAnalisis() override;

  // The checked threats in list order (their type code and name).
  std::vector<KnownThreat> CheckedThreats() const;
  // True while a fill runs.
  bool Filling() const { return loader_.Running(); }
  // Runs when a fill has ended (tests and demonstrations wait for it).
  std::function<void()> OnFillEnded;

  QComboBox* WComboMalwareType;
  QTreeWidget* VSTExclusiones;
  QPushButton* ButtonAceptar;
  QPushButton* ButtonCancelar;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void startFill();
  void WComboMalwareTypeChange(int index);
  void VSTExclusionesChecked(QTreeWidgetItem* item);
  void jumpTo(QChar letter);

  QStringList excluded_;
  std::string installFolder_;
  TThreadListaVirus loader_;
  bool filled_ = false;    // a fill has been started
  bool starting_ = false;  // guards against a fill requested while one is being started
  int checked_ = 0;
};
