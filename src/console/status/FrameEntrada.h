// The status page (page 19): how well the computer is protected according to the latest
// self-diagnosis, the recommended action, the state of four protections, of the signature
// file and of the automatic updates, each with the link that fixes it. Everything the page
// needs from the product comes through its page services' Product().
#pragma once

#include "controls/PageGeometry.h"
#include "pages/PageFrame.h"
#include "status/DiagnosisRecords.h"
#include "status/StatusRecommendations.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include <array>
#include <memory>

class QFrame;
class QLabel;
class TImageList;
class TOrnGauge;
class TViewImageFromIL;
class TLink;

class TFrameEntrada : public TPageFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = page_geometry::kWidth, kHeight = page_geometry::kHeight,
                       kLeftColumn = page_geometry::kLeftColumn;
  static constexpr QRgb kRed = 0xFF0000, kAmber = 0xC69E21, kGreen = 0x197709;

  TFrameEntrada(PageServices& services, QWidget* parent);
  ~TFrameEntrada() override;

  // The pictures the page may draw when it is made, by resource and size, whichever state it
  // shows, so that they can be drawn ahead (PrepareSvgPictures).
  static QList<QPair<QString, QSize>> StartPictures();

  // Copies the latest results (the previous copy stays when the results mutex is not
  // obtained within 500 ms) and shows them.
  void Refresh() override;
  // The main window's preparation of a new page: the first refresh, then a diagnosis run
  // asked for.
  void PreparePage() override;
  // Automatic updates switched off elsewhere: the page shows it at once.
  void SettingSwitchedOff(std::uint32_t group, std::uint32_t value) override;

  // The copy shown and the recommendation code it carries.
  const DiagnosisResults& Results() const { return results_; }
  std::uint32_t RecommendationCode() const { return code_; }
  TOrnGauge* OrnGaugeBarraNivel() const { return gauge_; }

  // Link handlers.
  void LinkAccionATomarClick();
  void LinkMasInfoDesClick();
  void LinkMasInfoConexInternetClick();
  void LinkMasInfoIntrusionesClick();
  void LinkMasInfoVulnerabilidadesClick();
  void LinkActualizarClick();
  void LinkActivarActualizacionClick();
  void LinkConfigProteccionesClick();
  void LinkConfigActualizacionesClick();
  void LinkEstadisticasClick();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Row {
    QLabel* caption = nullptr;
    QLabel* state = nullptr;
    TLink* link = nullptr;
  };

  void BuildLeftColumn();
  void BuildGaugeBox();
  void BuildSections();
  Row AddRow(QWidget* parent, const char* name, const QString& caption, int y);
  void AlignRows();
  void LayOutLeftColumn();

  void ShowGauge();
  void ShowRecommendation();
  void ShowStatistics();
  void ShowSignatureDate();
  void ShowAutomaticUpdates(bool on);
  void ShowProtectionRows();
  void ShowRow(Row& row, std::uint32_t state);
  QString SignatureDateText() const;
  std::uint32_t RowState(int row) const;
  void ShowFixed();

  StatusTexts texts_;
  StatusActions actions_;
  DiagnosisResults results_;
  std::uint32_t code_ = 0;
  std::unique_ptr<TImageList> trafficLights_;
  std::unique_ptr<TImageList> statusPictures_;

  // Left column.
  std::array<QLabel*, 3> leftLabels_{};
  std::array<TLink*, 3> leftLinks_{};
  std::array<QLabel*, 3> leftArrows_{};
  QFrame* leftSeparator_ = nullptr;

  // Gauge box.
  TViewImageFromIL* trafficLight_ = nullptr;
  QLabel* protection_ = nullptr;
  QLabel* level_ = nullptr;
  TOrnGauge* gauge_ = nullptr;
  TViewImageFromIL* statusPicture_ = nullptr;
  QLabel* status_ = nullptr;
  QWidget* recommendationPanel_ = nullptr;
  TLink* recommendationLink_ = nullptr;
  QWidget* statisticsPanel_ = nullptr;
  std::array<QLabel*, 4> counts_{};

  // Rows: unknown threats, intrusions, unsafe Internet access, vulnerabilities; then the
  // signature date and the automatic updates.
  std::array<Row, 6> rows_{};
};
