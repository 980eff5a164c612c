// The compression dialog: a small modal window that builds the submission store from the
// chosen items while it is shown, then closes. The scan library's own dialogs are kept back
// while it exists.
#pragma once

#include "submission/SubmissionFiles.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class ProductModel;
class TEnvioSOS;

class TFormDialogoSOS : public QDialog {
  Q_OBJECT
 public:
  TFormDialogoSOS(QWidget* parent, TEnvioSOS& envio, const std::vector<SRenombrado>& items, ProductModel& product);
  ~TFormDialogoSOS() override;

  // Shows the dialog until the store is built: the store's size, 0 when it could not be built.
  static std::uint64_t Compress(QWidget* parent, TEnvioSOS& envio, const std::vector<SRenombrado>& items,
                                ProductModel& product);
  std::uint64_t StoreSize() const { return size_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape waits for the store too

 private:
  void build();

  TEnvioSOS& envio_;
  const std::vector<SRenombrado>& items_;
  ProductModel& product_;
  std::uint64_t size_ = 0;
  bool started_ = false;
  bool done_ = false;
};
