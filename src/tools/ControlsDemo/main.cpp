// Every styled control of the pages on one page-sized panel, with texts of the settings pages.
//   controls-demo [--language L] [--low-colour] [--shot FILE]
// Language 1 (the default) shows English, 0 Spanish. --low-colour shows the look of a display
// of 256 colours or fewer (also taken from the emulated machine). Clicks are printed.
#include "DemoSupport.h"
#include "controls/BitCheckBox.h"
#include "controls/BitmapRadioButton.h"
#include "controls/DisplayColours.h"
#include "controls/FlatEdit.h"
#include "controls/FlatSpinEdit.h"
#include "controls/Link.h"
#include "controls/OrnHTMLLabel.h"
#include "controls/OrnRoundCorners.h"
#include "controls/PageGeometry.h"
#include "controls/TextFit.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>

namespace {

using Translation = std::function<QString(const QString&)>;

// Builds the demo controls directly onto page_, which owns them through Qt parenting; build must
// run once after construction.
class Demo {
 public:
  Demo(QWidget& page, Translation translate, bool lowColour)
      : page_(page), translate_(std::move(translate)), lowColour_(lowColour) {}

  // Looks up the translation of a source text; without a translation function, the text is shown
  // as written.
  QString tr(const char* text) const {
    const QString source = QString::fromUtf8(text);
    return translate_ ? translate_(source) : source;
  }
  QString product() const { return QStringLiteral("Orvan Antivirus"); }

  // The left column comes first, then the page title, the choices column, the proxy column and the
  // notice at the foot of the right side.
  void build() {
    buildLeftColumn();
    auto* title = new QLabel(tr("Configurar el autodiagnóstico"), &page_);
    title->setGeometry(kRightX, 10, kRightWidth, 26);
    bold(title, 14);
    SetTextRole(title, TextRole::PageTitle, lowColour_);
    buildChoices();
    buildProxy();
    buildNotice();
  }

 private:
  static constexpr int kRightX = 166;
  // The right area spans from kRightX to 12 pixels short of the page's right edge.
  static constexpr int kRightWidth = page_geometry::kWidth - kRightX - 12;
  static constexpr int kColumnWidth = 220;
  // The second column starts after the first column plus a 24-pixel gutter: 166 + 220 + 24 = 410.
  static constexpr int kSecondX = kRightX + kColumnWidth + 24;
  static constexpr int kSecondWidth = page_geometry::kWidth - kSecondX - 12;

  static void bold(QWidget* widget, int pointSize = 0) {
    QFont font = widget->font();
    font.setBold(true);
    if (pointSize > 0) font.setPointSize(pointSize);
    widget->setFont(font);
  }

  // Places a word-wrapping control at y, fits it to its text and returns the y below it.
  static int place(QWidget* control, int x, int y, int width, int gap) {
    // The starting 16 pixels are replaced by the fitted height: a label fitted to 42 pixels at y
    // 14 with gap 10 returns 66.
    control->setGeometry(x, y, width, 16);
    FitHeightToText(control);
    return y + control->height() + gap;
  }

  QLabel* heading(const char* text, int x, int y, int width) {
    auto* label = new QLabel(tr(text), &page_);
    label->setGeometry(x, y, width, 16);
    bold(label);
    return label;
  }

  template <typename Button>
  Button* button(const char* text, QWidget* parent) {
    // Word wrap lets long texts break within the width that place gives them.
    auto* created = new Button(tr(text), parent);
    created->setWordWrap(true);
    // Prints each click with the button's text and its checked state.
    QObject::connect(created, &QAbstractButton::clicked, [created](bool checked) {
      std::printf("clicked \"%s\" checked=%d\n", created->text().toUtf8().constData(), checked ? 1 : 0);
    });
    return created;
  }

  TLink* link(const char* text) {
    auto* created = new TLink(tr(text), &page_);
    created->setWordWrap(true);
    QObject::connect(created, &TLink::clicked,
                     [created] { std::printf("link \"%s\"\n", created->text().toUtf8().constData()); });
    return created;
  }

  TOrnHTMLLabel* htmlLabel(const QString& caption, QWidget* parent) {
    auto* created = new TOrnHTMLLabel(caption, parent);
    QObject::connect(created, &TOrnHTMLLabel::linkClicked,
                     [](const QString& address) { std::printf("address \"%s\"\n", address.toUtf8().constData()); });
    return created;
  }

  void buildLeftColumn() {
    int y = 14;
    // The %s placeholder is replaced after translation, so translated texts keep the placeholder
    // for the product name.
    y = place(htmlLabel(tr("Te recordamos que en esta pantalla podrás configurar los parámetros de %s.")
                            .replace(QLatin1String("%s"), product()),
                        &page_),
              8, y, 141, 10);
    y = place(htmlLabel(tr("Te recomendamos que configures las actualizaciones automáticas para mantener %s al día.")
                            .replace(QLatin1String("%s"), product()),
                        &page_),
              8, y, 141, 16);
    y = place(link("Virus desconocidos bloqueados (ninguno)"), 22, y, 125, 8);
    // Shown disabled to display the link's disabled look; the y returned by this last placement is
    // not needed.
    TLink* disabled = link("Configurar exclusiones del análisis");
    disabled->setEnabled(false);
    place(disabled, 22, y, 125, 0);
  }

  void buildChoices() {
    int y = 44;
    heading("Autodiagnóstico al inicio", kRightX, y, kColumnWidth);
    auto* always = button<TBitCheckBox>("Mostrar el resultado siempre", &page_);
    always->setChecked(true);
    // Each heading takes 20 pixels above its controls.
    y = place(always, kRightX, y + 20, kColumnWidth, 8);

    heading("Nivel de sensibilidad", kRightX, y, kColumnWidth);
    y += 20;
    const char* levels[] = {"Nivel de Aviso", "Nivel de Alerta", "Nivel de Peligro"};
    for (const char* level : levels) {
      auto* radio = button<TBitmapRadioButton>(level, &page_);
      // Compares pointers, so exactly the middle entry of levels starts checked.
      radio->setChecked(level == levels[1]);
      y = place(radio, kRightX, y, kColumnWidth, 2);
    }
    y += 8;
    y = place(button<TBitCheckBox>("Mostrar alerta en caso de virus de red o intentos de intrusión", &page_), kRightX,
              y, kColumnWidth, 4);
    auto* locked = button<TBitCheckBox>("Activar la protección contra virus de red e intentos de intrusión", &page_);
    locked->setChecked(true);
    // Checked and disabled together, to show that combined state's look.
    locked->setEnabled(false);
    place(locked, kRightX, y, kColumnWidth, 0);
  }

  void buildProxy() {
    auto* proxy = button<TBitCheckBox>("Conexión a Internet mediante servidor proxy", &page_);
    proxy->setChecked(true);
    int y = place(proxy, kSecondX, 44, kSecondWidth, 8);
    constexpr int kCaptionWidth = 70, kEditX = kSecondX + kCaptionWidth;
    // Captures y by reference, so every row advances the shared position by 27 pixels: a 21-pixel
    // edit plus 6 pixels of space. The caption sits 2 pixels lower to line up with the edit's
    // text.
    const auto row = [&](const char* caption, QWidget* edit, int width) {
      auto* label = new QLabel(tr(caption), &page_);
      label->setGeometry(kSecondX, y + 2, kCaptionWidth - 4, 17);
      edit->setGeometry(kEditX, y, width, 21);
      y += 27;
    };
    auto* address = new TFlatEdit(&page_);
    address->setText(QStringLiteral("proxy.example.test"));
    auto* port = new TFlatSpinEdit(&page_);
    port->setRange(0, 65535);
    port->setValue(8080);
    auto* user = new TFlatEdit(&page_);
    user->setText(QStringLiteral("usuario"));
    auto* password = new TFlatEdit(&page_);
    password->setPasswordMode(true);
    password->setMaxLength(199);
    password->setText(QStringLiteral("secreto"));
    // Each edit draws itself in the low-colour look when one was requested.
    address->setLowColour(lowColour_);
    port->setLowColour(lowColour_);
    user->setLowColour(lowColour_);
    password->setLowColour(lowColour_);
    row("Dirección:", address, kSecondWidth - kCaptionWidth);
    row("Puerto:", port, 70);
    row("Usuario:", user, kSecondWidth - kCaptionWidth);
    row("Contraseña:", password, kSecondWidth - kCaptionWidth);
    place(link("Gestionar configuración de Internet Explorer"), kSecondX, y + 4, kSecondWidth, 0);
  }

  void buildNotice() {
    auto* notice = new TOrnRoundCorners(&page_);
    auto* caption = new QLabel(tr("Aviso"), notice);
    bold(caption);
    SetTextRole(caption, TextRole::NoticeCaption, lowColour_);
    caption->setGeometry(10, 6, 200, 16);
    auto* text = htmlLabel(tr("Para conocer más acerca de los virus y otras amenazas, pulsa <A HREF=\"%s\">aquí</A>.")
                               .replace(QLatin1String("%s"), QStringLiteral("http://www.example.test/virus")),
                           notice);
    // bottom is the y below the text plus 6 pixels, which serves as the notice's height: text
    // fitted to 30 pixels gives 60, so the notice spans from kHeight - 66 to kHeight - 6.
    const int bottom = place(text, 10, 24, kRightWidth - 20, 6);
    // The notice grows upwards from the page's bottom edge to hold its text.
    notice->setGeometry(kRightX, page_geometry::kHeight - bottom - 6, kRightWidth, bottom);
  }

  QWidget& page_;
  Translation translate_;
  bool lowColour_;
};

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each click printed at once, also into a pipe
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  // Language 1 is the default; a non-numeric --language value yields 0 from toInt, which selects
  // the Spanish texts.
  int language = 1;
  // Starts from what the display or the emulated machine reports; --low-colour can only turn it
  // on.
  bool lowColour = lowColourDisplay();
  QString shot;
  // Unknown arguments are skipped, as is an option that lacks its value.
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--low-colour"))
      lowColour = true;
    else if (args[i] == QLatin1String("--language") && i + 1 < args.size())
      language = args[++i].toInt();
    else if (args[i] == QLatin1String("--shot") && i + 1 < args.size())
      shot = args[++i];
  }

  QWidget page;
  // The panel is prepared before any control is added to it.
  PrepareDemoPanel(page);
  Demo demo(page, DemoCatalogTranslation(language), lowColour);
  demo.build();
  // Hands the built page and the optional shot path to RunDemo, whose result becomes the exit
  // code.
  return RunDemo(app, page, shot);
}
