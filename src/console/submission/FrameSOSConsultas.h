// Page 13, the compose page of support questions (mode 0), suggestions (mode 1) and file
// submissions (mode 2): the sender's address, the country whose support team answers a
// question, the text and, for questions and suggestions, one attached file.
#pragma once

#include "submission/SubmissionSession.h"
#include "tools/LinkPage.h"

#include <QString>

#include <cstdint>

class ProductModel;
class QComboBox;
class QLabel;
class QPushButton;
class TFlatEdit;
class TFlatMemo;
class TLink;

// A sender address the page accepts: an at sign after at least one character, then a dot that
// is neither right after the at sign nor the last character; never a line break or NUL, which
// would end up in the mail's headers.
bool ValidSenderAddress(const QString& address);

class TFrameSOSConsultas : public TLinkPage {
  Q_OBJECT
 public:
  static constexpr int kMaxAddressLength = 511;
  static constexpr std::uint32_t kOtherCountriesCode = 999;

  TFrameSOSConsultas(PageServices& services, QWidget* parent);
  ~TFrameSOSConsultas() override;
  void Leaving(int destination) override;

  // Handlers named after their controls.
  void TindraButtonAdjuntoClick();
  void BotonSiguienteClick();
  void BotonAtrasClick();
  void BotonCancelarClick();
  void LinkAvisoLegalClick();
  void FlatEditDirCorreoElectronicoExit();
  void TindraComboBoxPaisesExit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void VerComboPaises(bool visible);
  void VerBotonAdjuntar(bool visible);
  void CargarListaPaises();
  void AcualizarAdjunto();
  void ChooseSupportAddress();
  // A chosen attachment that is gone or no longer a file is removed (with a warning); the
  // package size follows the file's current size. False when it was removed.
  bool CheckAttachment();
  void StoreTexts();
  QString ModeCaption() const;
  std::string CountryListPath() const;

  TEnvioSOS* Envio() const;
  ProductModel& Product() const;

  // The product INI file names the technical-support address: no country choice.
  bool supportAddressFixed_ = false;

  int mode_ = SubmissionSession::kSupportQuestion;
  bool countriesShown_ = false;
  QLabel* addressCaption_ = nullptr;
  TFlatEdit* address_ = nullptr;
  QLabel* countryCaption_ = nullptr;
  QComboBox* countries_ = nullptr;
  QLabel* textCaption_ = nullptr;
  TFlatMemo* text_ = nullptr;
  QWidget* attachRow_ = nullptr;
  QPushButton* attachButton_ = nullptr;
  QLabel* attachIcon_ = nullptr;
  QLabel* attachment_ = nullptr;
  TLink* legalNotice_ = nullptr;
};
