/*
 * Lets the user build the list of up to kMaxFiles files for a file submission. Entries come from
 * the suspicious-files dialog or a plain file chooser, pass AddPath's duplicate and check-code
 * tests, and each becomes a grid row pointing at a page-owned copy in copies_. The session's
 * chosenItems seeds the list on construction and is rebuilt from the grid before leaving by Atrás
 * or Siguiente, so the list survives a trip to the compose page. Siguiente then compresses the
 * chosen items through TFormDialogoSOS and stores the package size for the sending page.
 */
#include "submission/FrameSelArchivosSOS.h"

#include "controls/Link.h"
#include "grid/RSColumns.h"
#include "grid/RSGrid.h"
#include "grid/RSGridItem.h"
#include "interfaces/BSForms.h"
#include "interfaces/GuardApi.h"
#include "interfaces/ZIRSCAN.h"
#include "pages/PageTable.h"
#include "report/ReportIcons.h"
#include "submission/EnvioSOS.h"
#include "submission/FormDialogoSOS.h"
#include "submission/FormSelRen.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// The grid is placed 10 pixels above kGridTop.
constexpr int kGridTop = 104, kGridHeight = 200;
// The picture of the report's image list shown for every chosen file.
constexpr int kFilePicture = 2;

// The type names of check codes 8 to 13.
const char* const kTypeNames[] = {TranslationMark("Hoax (bulo)"),
                                  TranslationMark("Joke (broma)"),
                                  TranslationMark("Dialer"),
                                  TranslationMark("Herramienta de Hacking"),
                                  TranslationMark("Riesgo de seguridad"),
                                  TranslationMark("Spyware")};

}  // namespace

TFrameSelArchivosSOS::TFrameSelArchivosSOS(PageServices& services, QWidget* parent)
    : TSubmissionPage(services, parent) {
  setObjectName(QStringLiteral("FrameSelArchivosSOS"));
  Title(Translate("Envíanos archivos sospechosos"));
  Heading("LabelSeleccion", Translate("Por favor, haz \"click\" para seleccionar los archivos a enviar"), 44);
  TLink* renamed = NamedLink(this, "LinkAnadirArchivosRenombrados", Translate("Añadir archivos sospechosos"));
  // The two links share one row: the first takes half the width less a 4-pixel gap, the second
  // takes the other half.
  renamed->setGeometry(kRightX, 70, kRightWidth / 2 - 4, 16);
  TLink* others = NamedLink(this, "LinkAnadirOtrosArchivos", Translate("Añadir otros archivos"));
  others->setGeometry(kRightX + kRightWidth / 2, 70, kRightWidth / 2, 16);
  links_ = {renamed, others};

  grid_ = new TRSGrid(this);
  grid_->setObjectName(QStringLiteral("GridArchivosSOS"));
  grid_->setGeometry(kRightX, kGridTop - 10, kRightWidth, kGridHeight);
  // Multiselection lets RemoveSelected remove several rows at once.
  grid_->SetMultiseleccion(true);
  TRSColumn* icon = grid_->Columns()->Add();
  icon->SetText(QString());
  icon->SetWidth(20);
  icon->SetRedimensionable(false);
  icon->SetClickPermitido(false);
  // Every row shows the report's file picture in the first column.
  grid_->OnPintarSubitem = [](TRSGridItem*, int column, QPainter& canvas, const QRect& rect) {
    if (column != 0) return false;
    const QPixmap picture = ReportIcon(kFilePicture);
    // The picture is centred in the cell and skipped when empty; the callback answers true only
    // for column 0.
    if (!picture.isNull())
      canvas.drawPixmap(rect.left() + (rect.width() - picture.width()) / 2,
                        rect.top() + (rect.height() - picture.height()) / 2, picture);
    return true;
  };
  TRSColumn* name = grid_->Columns()->Add();
  name->SetText(Translate("Nombre de archivo"));
  name->SetWidth(385);
  name->SetClickPermitido(false);

  QPushButton* cancel = Button("ButtonCancelar", Translate("Cancelar"));
  QPushButton* next = Button("ButtonSiguiente", Translate("Siguiente >"));
  QPushButton* back = Button("ButtonAtras", Translate("< Atrás"));
  QPushButton* remove = new QPushButton(Translate("Eliminar archivo"), this);
  remove->setObjectName(QStringLiteral("ButtonEliminarArchivo"));
  // The button is at least 100 pixels wide, wider when the translated caption needs it.
  remove->setGeometry(kRightX, kButtonsY, std::max(100, remove->sizeHint().width()), 23);
  // links_ and buttons_ are the controls Busy disables while a dialog or check runs.
  buttons_ = {cancel, next, back, remove};

  connect(renamed, &TLink::clicked, this, [this] { AddSuspiciousFiles(); });
  connect(others, &TLink::clicked, this, [this] { AddOtherFiles(); });
  connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  connect(cancel, &QPushButton::clicked, this, [this] { BackToArea(); });
  connect(back, &QPushButton::clicked, this, [this] {
    // The grid is saved to the session first, so the list comes back when the user returns.
    RebuildChosenItems();
    Navigation().ShowPage(Page::SupportQuery);
  });
  connect(next, &QPushButton::clicked, this, [this] { Next(); });

  // The list is restored when the user comes back.
  for (SRenombrado& item : Session().chosenItems)
    if (item.selected) AddPath(item.path, &item);
}

TFrameSelArchivosSOS::~TFrameSelArchivosSOS() {
  // The rows point at the copies: empty the grid first.
  grid_->Limpiar();
}

std::vector<std::string> TFrameSelArchivosSOS::Paths() const {
  std::vector<std::string> paths;
  for (int i = 0; i < grid_->ObtenerNumItems(); ++i)
    paths.push_back(grid_->ObtenerItem(i)->ObtenerTexto(1).toStdString());
  return paths;
}

void TFrameSelArchivosSOS::Warn(const QString& text) {
  Inform(text, Translate("Enviar archivos"), MB_OK | MB_ICONWARNING);
}

bool TFrameSelArchivosSOS::AddPath(const std::string& path, SRenombrado* item) {
  // A path already listed, as SamePath compares, is skipped without a message.
  for (const std::string& listed : Paths())
    if (SamePath(listed, path)) return false;
  // Entries of kind 8 skip the check; plain files and other entries go through
  // Product().CheckFile.
  if (!item || item->kind != 8) {
    std::string threat;
    const int code = Product().CheckFile(path, threat);
    const QString shown = QString::fromStdString(path);
    QString refusal;
    if (code == ZIRSCAN_CHECK_DISINFECTED) {
      refusal = Filled(Translate("El archivo\n%s\n no lo puedes enviar a SOS virus puesto que ha sido desinfectado por "
                                 "tu antivirus."),
                       {shown});
    } else if (code == ZIRSCAN_CHECK_INFECTED) {
      refusal =
          Filled(Translate("El archivo \n%s\n está infectado por el virus %s. Por las características del virus el "
                           "archivo es inservible por lo que no es necesario enviarlo a %s."),
                 {shown, QString::fromStdString(threat), Services().Branding(2)});
    } else if (code >= ZIRSCAN_CHECK_HOAX && code <= ZIRSCAN_CHECK_SPYWARE) {
      refusal =
          Filled(Translate("%s ha detectado que este archivo es del siguiente tipo: %s. No es necesario que envíes "
                           "al servicio SOS Virus de %s los archivos de este tipo."),
                 {Services().Branding(6), Translate(kTypeNames[code - ZIRSCAN_CHECK_HOAX]), Services().Branding(2)});
    }
    if (!refusal.isEmpty()) {
      Inform(refusal, Translate("Añadir archivos sospechosos"), MB_OK | MB_ICONINFORMATION);
      // An entry from the dialog that carries an identifier has the refusal recorded: disinfected
      // files as disinfected, every other refusal as not worth sending.
      const bool fromProtection = item && item->identifier != std::array<std::uint8_t, 16>{};
      if (fromProtection)
        Product().MarkSuspicious(item->identifier, code == ZIRSCAN_CHECK_DISINFECTED
                                                       ? ORVRES_SP_STATUS_DISINFECTED
                                                       : ORVRES_SP_STATUS_NOT_WORTH_SENDING);
      return false;
    }
  }
  auto copy = std::make_unique<SRenombrado>();
  if (item) {
    *copy = *item;
  } else {
    copy->path = path;
    copy->kind = 4;
    // A plain file becomes a kind 4 entry whose five text fields hold "0".
    copy->text1 = copy->secondText = copy->metaInfoPath = copy->extraText = copy->storedName = "0";
  }
  copy->selected = 1;
  // The source entry is marked as chosen as well.
  if (item) item->selected = 1;
  TRSGridItem* row = grid_->AnadirItem();
  row->AsignarTextos({QString(), QString::fromStdString(path)});
  // The row points at the copy, which copies_ owns until the row is removed.
  row->AsignarDatos(copy.get());
  copies_.push_back(std::move(copy));
  return true;
}

template <typename Work>
void TFrameSelArchivosSOS::Busy(Work work) {
  for (TLink* link : links_) link->setEnabled(false);
  for (QPushButton* button : buttons_) button->setEnabled(false);
  Navigation().EnableAreaButtons(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // restore runs on both a normal end and an exception, which is then rethrown, so the page is not
  // left disabled.
  const auto restore = [this] {
    QApplication::restoreOverrideCursor();
    for (TLink* link : links_) link->setEnabled(true);
    for (QPushButton* button : buttons_) button->setEnabled(true);
    Navigation().EnableAreaButtons(true);
  };
  try {
    work();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void TFrameSelArchivosSOS::AddSuspiciousFiles() {
  Busy([this] {
    TFormSelRen dialog(this, false, kAllSubmissionSources, Services());
    // The dialog is given the paths already listed.
    dialog.Fill(Paths());
    if (dialog.RowCount() == 0) {
      Inform(
          Translate("No hay archivos sospechosos para seleccionar. Los archivos sospechosos son aquellos que por sus "
                    "características pueden contener virus y otras amenazas."),
          Translate("Añadir archivos sospechosos"), MB_OK | MB_ICONINFORMATION);
      return;
    }
    if (dialog.Run() != TFormSelRen::kAccepted || dialog.SelectedCount() == 0) return;
    // The whole choice is counted against the rows already listed, and nothing is added when the
    // limit is passed; AddPath may still refuse some entries, so fewer rows than chosen can
    // appear.
    if (dialog.SelectedCount() + grid_->ObtenerNumItems() > kMaxFiles) {
      Warn(Translate("No puedes seleccionar más de 5 archivos a la vez para su envío."));
      return;
    }
    for (int i = 0; i < dialog.RowCount(); ++i) {
      bool selected = false;
      SRenombrado* item = dialog.Row(i, selected);
      if (selected && item) AddPath(item->path, item);
    }
  });
}

void TFrameSelArchivosSOS::AddOtherFiles() {
  Busy([this] {
    std::vector<std::string> paths;
    if (!Product().ChooseFiles(paths)) return;
    // As above, chosen paths that duplicate listed ones count toward the limit before AddPath
    // skips them.
    if (static_cast<int>(paths.size()) + grid_->ObtenerNumItems() > kMaxFiles) {
      Warn(Translate("No puedes seleccionar más de 5 archivos a la vez para su envío."));
      return;
    }
    for (const std::string& path : paths) AddPath(path, nullptr);
  });
}

void TFrameSelArchivosSOS::RemoveSelected() {
  grid_->BloquearActualizacion();
  // Rows are visited back to front, so deleting one does not shift the rows still to be visited.
  for (int i = grid_->ObtenerNumItems() - 1; i >= 0; --i) {
    TRSGridItem* row = grid_->ObtenerItem(i);
    if (!row->Seleccionado()) continue;
    auto* copy = static_cast<SRenombrado*>(row->Datos());
    // The row goes before its copy is freed, so no row points at freed memory.
    grid_->BorrarItem(i);
    std::erase_if(copies_, [copy](const std::unique_ptr<SRenombrado>& each) { return each.get() == copy; });
  }
  grid_->DesbloquearActualizacion();
}

void TFrameSelArchivosSOS::RebuildChosenItems() {
  std::vector<SRenombrado> chosen;
  // The session gets the rows' entries in grid order, with text1 emptied; rows without data are
  // skipped, and removed files drop out of the session.
  for (int i = 0; i < grid_->ObtenerNumItems(); ++i) {
    const auto* copy = static_cast<const SRenombrado*>(grid_->ObtenerItem(i)->Datos());
    if (!copy) continue;
    SRenombrado item = *copy;
    item.text1.clear();
    chosen.push_back(std::move(item));
  }
  Session().chosenItems = std::move(chosen);
}

void TFrameSelArchivosSOS::Next() {
  if (grid_->ObtenerNumItems() == 0) {
    Warn(Translate("Debes seleccionar al menos un archivo para su envío."));
    return;
  }
  // The session is rebuilt first, so the compression gets the current list.
  RebuildChosenItems();
  SubmissionSession& session = Session();
  std::uint64_t size = 0;
  // Compression runs only with a submission object and a work folder; otherwise the size stays 0.
  if (session.envio && !session.envio->PrepareWorkFolder().empty())
    size = TFormDialogoSOS::Compress(this, *session.envio, session.chosenItems, Product());
  session.packageSize = size;
  // A size of 0 means nothing could be compressed: the page stays and the sending page is not
  // shown.
  if (size < 1) {
    Inform(Translate("No se han podido comprimir los archivos seleccionados."), Translate("Enviar archivos"),
           MB_OK | MB_ICONINFORMATION);
    return;
  }
  Navigation().ShowPage(Page::SubmissionProgress);
}
