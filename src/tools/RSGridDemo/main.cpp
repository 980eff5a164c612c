// RSGridDemo: a grid of a few thousand sortable rows with a combo column and item hints.
//   RSGridDemo [--rows N] [--empty] [--hint] [--screenshot FILE]
// With --screenshot the window is captured to FILE once shown, and the program ends.
#include "grid/RSGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDateTime>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const char* const kEventos[] = {"Virus detectado",     "Archivo desinfectado",          "Análisis iniciado",
                                "Análisis finalizado", "Marcador telefónico bloqueado", "Intrusión bloqueada"};
const char* const kResultados[] = {"Desinfectado", "Eliminado", "Bloqueado", "Ignorado"};

// The rows are added between the two lock calls, and the unlocks run in the reverse order of the
// locks.
void Rellenar(TRSGrid& grid, int filas) {
  grid.BloquearNotificacionCambios();
  grid.BloquearActualizacion();
  for (int i = 0; i < filas; ++i) {
    // Dates step by i*7919 seconds modulo 31000000 from a fixed midnight, so they are not in row
    // order: row 1 lands 7919 s (2:11:59) later and row 2 lands 15838 s (4:23:58) later, which
    // makes the date sort visibly reorder the rows.
    const QDateTime fecha = QDateTime(QDate(2005, 1, 1), QTime(0, 0)).addSecs((i * 7919LL) % 31000000);
    TRSGridItem* item = grid.AnadirItem();
    // The event cycles with i % 6 and the result changes every third row through (i / 3) % 4: rows
    // 0 to 2 take the first result and rows 3 to 5 the second; the row number in the path keeps
    // each row distinct.
    item->AsignarTextos({QString::fromUtf8(kEventos[i % 6]), fecha.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")),
                         QString::fromUtf8(kResultados[(i / 3) % 4]),
                         QStringLiteral("C:\\Documents and Settings\\usuario\\archivo%1.exe").arg(i)});
  }
  grid.DesbloquearActualizacion();
  grid.DesbloquearNotificacionCambios();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  // --rows defaults to 5000; a value that is not a number makes toInt return 0, and the list stays
  // empty.
  QCommandLineOption filasOpt(QStringLiteral("rows"), QStringLiteral("Number of rows."), QStringLiteral("N"),
                              QStringLiteral("5000"));
  QCommandLineOption vaciaOpt(QStringLiteral("empty"), QStringLiteral("Start with an empty list."));
  QCommandLineOption capturaOpt(QStringLiteral("screenshot"), QStringLiteral("Capture the window and quit."),
                                QStringLiteral("FILE"));
  QCommandLineOption hintOpt(QStringLiteral("hint"),
                             QStringLiteral("Rest the pointer on the third row so that its hint shows."));
  parser.addOptions({filasOpt, vaciaOpt, capturaOpt, hintOpt});
  parser.process(app);

  QWidget ventana;
  ventana.setWindowTitle(QStringLiteral("RSGrid"));
  auto* layout = new QVBoxLayout(&ventana);
  auto* estado = new QLabel(&ventana);
  // The grid is created without a parent; addWidget below reparents it to ventana, which then owns
  // it.
  auto* grid = new TRSGrid;

  const struct {
    const char* texto;
    int ancho;
  } columnas[] = {{"Evento", 150}, {"Fecha", 120}, {"Resultado", 90}, {"Información adicional", 250}};
  for (const auto& c : columnas) {
    TRSColumn* column = grid->Columns()->Add();
    column->SetText(QString::fromUtf8(c.texto));
    column->SetWidth(c.ancho);
  }
  auto* combo = new QComboBox;
  for (const char* r : kResultados) combo->addItem(QString::fromUtf8(r));
  // Column 2 holds the result, so its combo offers the same four texts the rows are filled with.
  grid->Columns()->GetItem(2)->SetComboBox(combo);

  grid->SetMultiseleccion(true);
  grid->SetAutoOrdenar(true);
  grid->SetShowHint(true);
  grid->AsignarMensajeListaVacia(QStringLiteral("No hay ningún evento registrado"));
  // The status label changes only through this callback; the explicit NotificarCambios below fills
  // it for the first time.
  grid->OnCambios = [estado](TRSGrid* g) {
    estado->setText(QStringLiteral("%1 elementos, %2 seleccionados")
                        .arg(g->ObtenerNumItems())
                        .arg(g->ObtenerNumItemsSeleccionados()));
  };
  layout->addWidget(grid);
  layout->addWidget(estado);

  if (!parser.isSet(vaciaOpt)) Rellenar(*grid, parser.value(filasOpt).toInt());
  grid->OrdenarItems(1, false);
  // The guard needs at least four rows so that ObtenerItem(3) exists before rows 1 to 3 are
  // selected and row 3 takes the focus.
  if (grid->ObtenerNumItems() > 3) {
    grid->SeleccionarRango(1, 3, true);
    grid->AsignarItemConFoco(grid->ObtenerItem(3));
  }
  grid->NotificarCambios();

  ventana.resize(652, 446);
  ventana.show();
  grid->setFocus();

  if (parser.isSet(hintOpt)) {
    QTimer::singleShot(200, grid, [grid] {
      // y is AltoCabeceras plus two item heights plus 5, which points 5 px into the third row
      // (index 2), 200 px from the left.
      const QPoint punto(200, grid->AltoCabeceras() + 2 * TRSGrid::kAltoItem + 5);
      QMouseEvent movimiento(QEvent::MouseMove, punto, grid->viewport()->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
      // A buttonless move is sent synchronously and stands in for a pointer resting there.
      QApplication::sendEvent(grid->viewport(), &movimiento);
    });
  }
  if (parser.isSet(capturaOpt)) {
    const QString archivo = parser.value(capturaOpt);
    const bool pantalla = parser.isSet(hintOpt);  // the hint is a window of its own
    // With a hint the capture waits 1200 ms instead of 300 ms, which leaves the hint time to
    // appear.
    QTimer::singleShot(pantalla ? 1200 : 300, &app, [&ventana, grid, archivo, pantalla] {
      ventana.activateWindow();
      grid->setFocus();
      // Pending events are handled first so the activation and the focus are painted before the
      // grab.
      QApplication::processEvents();
      if (pantalla)
        ventana.screen()->grabWindow(0).save(archivo);
      else
        ventana.grab().save(archivo);
      QApplication::quit();
    });
  }
  return app.exec();
}
