/*
 * Builds the page shown when an update had nothing to do. It shows a result sentence naming the
 * product and, when a signature file is in use, that file's date and identifier total taken from
 * the product model. A button leads back to the update page.
 */
#include "updates/FrameAlreadyUpdated.h"

#include "pages/PageTable.h"
#include "product/ProductModel.h"

#include <QLabel>
#include <QPushButton>

TFrameAlreadyUpdated::TFrameAlreadyUpdated(PageServices& services, QWidget* parent) : TUpdatePage(services, parent) {
  setObjectName(QStringLiteral("FrameAlreadyUpdated"));
  Title(Translate("Actualización"));
  Heading("LabelEstado", Translate("Estado de la actualización"), 44);
  const QString format = Translate("No es necesario actualizar %s puesto que ya estaba actualizado.");
  // Every "%s" in the translated sentence is replaced by the product name chosen here.
  const QString product = WithoutSignatureFile() ? QStringLiteral("Vigilor Personal 2005") : Services().Branding(5);
  Text("LabelResultado", QString(format).replace(QLatin1String("%s"), product), 64);

  QLabel* section =
      Heading("LabelSubTituloDatosOrvSig", Translate("Datos del archivo de identificadores de virus"), 104);
  const Row date = AddRow("LabelFecha", Translate("Fecha de la última actualización:"), 124);
  const Row total = AddRow("LabelTotal", Translate("Total de identificadores de virus:"), 142);
  // Without a signature file the heading and both rows are hidden rather than left empty.
  if (WithoutSignatureFile()) {
    section->hide();
    date.SetVisible(false);
    total.SetVisible(false);
  } else {
    const UpdateEngine::SignatureFigures figures = Services().Product().SignatureData();
    date.value->setText(QString::fromStdString(figures.date));
    total.value->setText(QString::number(figures.total));
  }

  QPushButton* back = Button("WButtonVolver", Translate("Volver"));
  connect(back, &QPushButton::clicked, this, [this] { Navigation().ShowPage(Page::Update); });
  // Layout runs last, once every text on the page is set.
  LayOutTexts();
}
