// The support pages driven through their widgets offscreen: page 38, the compose page 13 in its
// three modes (captions, country list, address and text checks, the sender's address kept, the
// attachment), the legal notice, and the submission object refusing an attachment that went.
#include "controls/FlatEdit.h"
#include "controls/FlatMemo.h"
#include "controls/Link.h"
#include "pages/MemoryPageServices.h"
#include "pages/PageTable.h"
#include "platform/registry.h"
#include "product/ConsoleProduct.h"
#include "product/SubmissionObjects.h"
#include "services/AlertWindows.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"
#include "services/Translation.h"
#include "shell/Main.h"
#include "submission/CountryList.h"
#include "submission/EnvioSOS.h"
#include "submission/FormAvisoLegal.h"
#include "submission/FrameInicioConsultas.h"
#include "submission/FrameSOSConsultas.h"
#include "temp_machine.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// An INI-style list in which each section is a country with its dialling-style CODE and support
// EMAIL. España also has EMAILPREV, which product id 5 picks in the address test. OTHERS carries
// code 999.
const char* const kCountries =
    "[España]\nCODE=34\nEMAIL=es@example.org\nEMAILPREV=es.edition@example.org\n"
    "[Alemania]\nCODE=49\nEMAIL=de@example.org\n"
    "[Francia]\nCODE=33\nEMAIL=fr@example.org\n"
    "[OTHERS]\nCODE=999\nEMAIL=others@example.org\n";

// SetUp writes the country list, creates a sender owned by the fixture and lent to the page
// services, and replaces the product callbacks with lambdas that read fixture fields, so each case
// can change what the page sees.
class SupportPagesTest : public TempMachineTest {
 protected:
  void SetUp() override {
    alerts::AnswerBoxes({IDOK});
    product = machine.scratch() / "install";
    fs::create_directories(product);
    std::ofstream(product / kCountryListFile) << kCountries;
    // The sender must outlive every page that compose builds, because the services hold only its
    // raw pointer.
    envio = std::make_unique<TEnvioSOS>(SubmissionSetup{product.string() + "/", "Orvan Antivirus", 1, 0});
    services.submission.envio = envio.get();
    for (int id = 1; id <= 7; ++id) services.context.branding[id] = QStringLiteral("Brand%1").arg(id);
    services.context.installDir = product.string() + "/";
    services.product.defaultSupportAddress = [] { return std::string("default@example.org"); };
    services.product.legalAddress = [] { return std::string("legal@example.org"); };
    // These lambdas capture `this`, so setting supportAddressFixed or chosen in a test changes the
    // next answer the page gets.
    services.product.supportAddressFixed = [this] { return supportAddressFixed; };
    services.product.chooseFile = [this] { return chosen; };
  }
  void TearDown() override {
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }

  // Page 13 in a wizard's mode, the current page of the navigation.
  std::unique_ptr<TFrameSOSConsultas> compose(int mode) {
    services.submission.mode = mode;
    services.ShowPageUnderTest(Page::SupportQuery);
    return std::make_unique<TFrameSOSConsultas>(services, nullptr);
  }
  // EXPECT rather than ASSERT lets this return a value. A missing widget is reported by name and
  // comes back null.
  template <typename Widget = QWidget>
  static Widget* child(QWidget& page, const char* name) {
    auto* found = page.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static QString text(QWidget& page, const char* name) { return child<QLabel>(page, name)->text(); }
  static QStringList items(QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
    return list;
  }
  // "Siguiente >" with the given address and text; the boxes shown and the pages opened.
  std::vector<std::string> next(TFrameSOSConsultas& page, const QString& address, const QString& body) {
    child<TFlatEdit>(page, "FlatEditDirCorreoElectronico")->setText(address);
    child<TFlatMemo>(page, "FlatMemoDescripcionProblema")->setPlainText(body);
    services.takeCalls();
    page.BotonSiguienteClick();
    std::vector<std::string> seen = services.takeCalls();
    for (const alerts::AutoAnsweredBox& box : alerts::TakeAutoAnsweredBoxes())
      seen.push_back("box " + box.caption.toStdString() + ": " + box.text.toStdString());
    return seen;
  }
  static void setStored(const char* name, std::uint32_t number) {
    // The key path is created first so the DWORD write has a key to go into; both writes target
    // the current user.
    ASSERT_TRUE(RegCreateKeyPath(RegRoot::CurrentUser, kProductRegKey));
    ASSERT_TRUE(RegWriteDword(RegRoot::CurrentUser, kProductRegKey, name, number));
  }
  static std::string storedText(RegRoot root, const char* name) {
    char value[1024] = {};
    // "(none)" stands for a value that could not be read, which keeps it distinct from a stored
    // empty string.
    return RegReadString(root, kProductRegKey, name, value, sizeof value) ? value : "(none)";
  }

  fs::path product;
  MemoryPageServices services;
  std::unique_ptr<TEnvioSOS> envio;
  bool supportAddressFixed = false;
  // This is the value the chooseFile callback hands to the page.
  std::optional<std::string> chosen;
};

TEST_F(SupportPagesTest, CaptionsAndControlsByMode) {
  struct Case {
    int mode;
    const char* title;
    const char* heading;
    const char* textCaption;
    const char* area;
    bool countries, attachment;
    int memoHeight;
  };
  const Case cases[] = {
      {0, "Envíanos tu consulta", "Enviar consulta a soporte técnico", "Consulta:", "Servicios", true, true, 85},
      {1, "Envíanos tu sugerencia", "Enviar sugerencias", "Sugerencia:", "Herramientas", false, true, 85},
      {2, "Envíanos archivos sospechosos", "Brand3", "Descripción del problema:", "Servicios", false, false, 112},
  };
  for (const Case& c : cases) {
    // The attachment is set again before each page, so the last check shows only mode 2 drops it.
    envio->SetAttachment("/tmp/kept.txt");
    auto page = compose(c.mode);
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(text(*page, "LabelTituloConsultaSoporte").toStdString(), c.title);
    EXPECT_EQ(text(*page, "LabelSubTituloConsultaSoporte").toStdString(), c.heading);
    EXPECT_EQ(text(*page, "LabelDescripcionProblema").toStdString(), c.textCaption);
    EXPECT_EQ(text(*page, "LabelTituloArea").toStdString(), c.area);
    EXPECT_EQ(child(*page, "TindraComboBoxPaises")->isVisibleTo(page.get()), c.countries);
    EXPECT_EQ(child(*page, "TindraButtonAdjunto")->isVisibleTo(page.get()), c.attachment);
    EXPECT_EQ(child(*page, "FlatMemoDescripcionProblema")->height(), c.memoHeight);
    QWidget* address = child(*page, "FlatEditDirCorreoElectronico");
    // The address box is 202 wide beside the country list. Without the list it spans the memo's
    // width.
    EXPECT_EQ(address->width(), c.countries ? 202 : child(*page, "FlatMemoDescripcionProblema")->width());
    // Laid out without overlaps, the buttons below everything else.
    const QList<QWidget*> shown = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* a : shown) {
      for (QWidget* b : shown) {
        if (a < b && a->isVisibleTo(page.get()) && b->isVisibleTo(page.get())) {
          EXPECT_FALSE(a->geometry().intersects(b->geometry()))
              << a->objectName().toStdString() << " " << b->objectName().toStdString();
        }
      }
    }
    // The button's top must lie below the attachment panel's bottom edge.
    EXPECT_GT(child(*page, "BotonSiguiente")->y(), child(*page, "PanelAdjunto")->geometry().bottom());
    // The file submission sends its store: the attachment of a question goes.
    EXPECT_EQ(envio->Attachment(), c.attachment ? "/tmp/kept.txt" : "");
  }
  // The temporary page built here lives only until the end of the statement.
  EXPECT_NE(text(*compose(1), "LabelEnvioParrafo1").indexOf(QLatin1String("En Brand1 consideramos")), -1);
}

TEST_F(SupportPagesTest, CountryListOrderAndSelection) {
  // English names sort differently from the Spanish ones the file holds.
  SetTranslationHook([](const QString& text) {
    static const std::map<QString, QString> english{
        {"España", "Spain"}, {"Alemania", "Germany"}, {"Francia", "France"}, {"OTHERS", "Other countries"}};
    const auto found = english.find(text);
    return found == english.end() ? text : found->second;
  });
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nothing: no file
    std::optional<std::uint32_t> stored;
    QStringList items;
    QString selected;
  };
  // Worked cases: code 34 moves Spain first and selects it. Code 999 selects Other countries where
  // it stands. Code 77 matches nothing, so none is selected. Code 0 matches Italia, whose section
  // has no code, and moves it first unselected. A missing file or a broken header leaves only
  // Other countries.
  const Case cases[] = {
      {"no stored country", kCountries, std::nullopt, {"France", "Germany", "Spain", "Other countries"}, ""},
      {"stored country first, selected", kCountries, 34, {"Spain", "France", "Germany", "Other countries"}, "Spain"},
      {"stored other countries", kCountries, 999, {"France", "Germany", "Spain", "Other countries"}, "Other countries"},
      {"a code no section has", kCountries, 77, {"France", "Germany", "Spain", "Other countries"}, ""},
      {"code 0 moves a country without a code first, unselected",
       "[Italia]\n[Francia]\nCODE=33\n",
       0,
       {"Italia", "France", "Other countries"},
       ""},
      {"missing file", std::nullopt, 34, {"Other countries"}, ""},
      {"damaged file", "[España\nCODE=34\n", 999, {"Other countries"}, "Other countries"},
  };
  for (const Case& c : cases) {
    // Each case gets its own machine, so a code stored by one case is not seen by the next.
    TempMachine own;
    // The old list is removed first, so a case with no file really has none.
    fs::remove(product / kCountryListFile);
    if (c.file) std::ofstream(product / kCountryListFile) << *c.file;
    if (c.stored) setStored("CountryCode", *c.stored);
    auto page = compose(0);
    auto* countries = child<QComboBox>(*page, "TindraComboBoxPaises");
    EXPECT_EQ(items(countries), c.items) << c.what;
    // When nothing is selected, currentText is replaced by an empty string before comparing.
    EXPECT_EQ(countries->currentIndex() < 0 ? QString() : countries->currentText(), c.selected) << c.what;
  }
  // The other countries, chosen by their translated name, still find their section's address.
  TempMachine own;
  std::ofstream(product / kCountryListFile) << kCountries;
  auto page = compose(0);
  auto* countries = child<QComboBox>(*page, "TindraComboBoxPaises");
  // Other countries is chosen by its translated name, yet the address still comes from the OTHERS
  // section, and Next stores 999 under the current user.
  countries->setCurrentIndex(countries->findText("Other countries"));
  EXPECT_EQ(next(*page, "a@b.c", "Help"), std::vector<std::string>{"page 21"});
  EXPECT_EQ(envio->TechnicalSupportAddress(), "others@example.org");
  std::uint32_t code = 0;
  EXPECT_TRUE(RegReadDword(RegRoot::CurrentUser, kProductRegKey, "CountryCode", &code));
  EXPECT_EQ(code, 999u);
  // The hook is cleared so later tests see untranslated names.
  SetTranslationHook({});
}

TEST_F(SupportPagesTest, SupportAddressFromTheChosenCountry) {
  struct Case {
    const char* what;
    std::uint32_t productId;
    bool fixed;
    bool withFile;
    QString country;
    std::string address;
    std::string storedCode;
  };
  // Product id 5 takes a country's EMAILPREV. Alemania has none, so the default is used and no
  // code is stored. With no list, or with a fixed address, the default or fixed address wins, and
  // a fixed address also hides the combo.
  const Case cases[] = {
      {"a country", 0, false, true, "Francia", "fr@example.org", "33"},
      {"the edition's address", 5, false, true, "España", "es.edition@example.org", "34"},
      {"the edition without one", 5, false, true, "Alemania", "default@example.org", "(none)"},
      {"other countries", 0, false, true, "OTHERS", "others@example.org", "999"},
      {"no list: the product's default", 0, false, false, "OTHERS", "default@example.org", "(none)"},
      {"fixed by the product INI file", 0, true, true, "", "fixed@example.org", "(none)"},
  };
  for (const Case& c : cases) {
    TempMachine own;
    if (!c.withFile)
      fs::remove(product / kCountryListFile);
    else
      std::ofstream(product / kCountryListFile) << kCountries;
    services.context.productId = c.productId;
    supportAddressFixed = c.fixed;
    // Unfixed cases clear the address, so the one left by the previous case cannot decide the
    // result.
    envio->SetTechnicalSupportAddress(c.fixed ? "fixed@example.org" : "");
    auto page = compose(0);
    auto* countries = child<QComboBox>(*page, "TindraComboBoxPaises");
    EXPECT_EQ(countries->isVisibleTo(page.get()), !c.fixed) << c.what;
    // The fixed case chooses nothing, since its combo is hidden.
    if (!c.country.isEmpty()) countries->setCurrentIndex(countries->findText(c.country));
    EXPECT_EQ(next(*page, "user@example.org", "Help"), std::vector<std::string>{"page 21"}) << c.what;
    EXPECT_EQ(envio->TechnicalSupportAddress(), c.address) << c.what;
    std::uint32_t code = 0;
    EXPECT_EQ(
        RegReadDword(RegRoot::CurrentUser, kProductRegKey, "CountryCode", &code) ? std::to_string(code) : "(none)",
        c.storedCode)
        << c.what;
  }
  // Leaving the list chooses the address too.
  TempMachine own;
  std::ofstream(product / kCountryListFile) << kCountries;
  services.context.productId = 0;
  supportAddressFixed = false;
  auto page = compose(0);
  auto* countries = child<QComboBox>(*page, "TindraComboBoxPaises");
  countries->setCurrentIndex(countries->findText("Alemania"));
  // A focus-out on the combo by itself sets the support address, without Next being clicked.
  QFocusEvent leave(QEvent::FocusOut);
  QCoreApplication::sendEvent(countries, &leave);
  EXPECT_EQ(envio->TechnicalSupportAddress(), "de@example.org");
}

TEST_F(SupportPagesTest, ChecksBeforeGoingOn) {
  struct Case {
    const char* what;
    int mode;
    QString address, body;
    bool chooseCountry;
    std::vector<std::string> seen;
  };
  // In each case that fails a check, exactly one box appears. Its caption depends on the mode, and
  // the page stays where it is.
  const std::string badAddress = "Debes indicar una dirección de correo válida.";
  const Case cases[] = {
      {"question", 0, "a@b.c", "Help", true, {"page 21"}},
      {"bad address, question", 0, "@b.c", "Help", true, {"box Enviar consulta: " + badAddress}},
      {"bad address, suggestion", 1, "ab.c", "Idea", false, {"box Enviar sugerencias: " + badAddress}},
      {"bad address, files", 2, "a@b.", "", false, {"box Enviar archivos: " + badAddress}},
      {"no country",
       0,
       "a@b.c",
       "Help",
       false,
       {"box Enviar consulta: Debes seleccionar el país al que se enviará tu consulta."}},
      {"blank question",
       0,
       "a@b.c",
       "  \n ",
       true,
       {"box Enviar consulta: Debes introducir tu consulta en el espacio destinado para ello."}},
      {"blank suggestion",
       1,
       "a@b.c",
       "",
       false,
       {"box Enviar sugerencias: Debes introducir tu sugerencia en el espacio destinado para ello."}},
      {"suggestion", 1, "a@b.c", "Idea", false, {"page 21"}},
      {"files need no description", 2, "a@b.c", "", false, {"page 16"}},
  };
  for (const Case& c : cases) {
    TempMachine own;  // no country kept from the case before
    auto page = compose(c.mode);
    // Index 0 chooses the first country in the list.
    if (c.chooseCountry) child<QComboBox>(*page, "TindraComboBoxPaises")->setCurrentIndex(0);
    EXPECT_EQ(next(*page, c.address, c.body), c.seen) << c.what;
    // What was typed is kept for the next pages even when the check failed.
    EXPECT_EQ(services.submission.senderAddress, c.address.toStdString()) << c.what;
    EXPECT_EQ(services.submission.messageText, c.body.toStdString()) << c.what;
  }
}

TEST(SenderAddressTest, AcceptsOnlyAnAddressShape) {
  struct Case {
    const char* address;
    bool valid;
  };
  // A valid address needs text before the @ and a dot in the domain with text on both sides. A CR
  // or LF anywhere is refused, even after an otherwise valid address.
  const Case cases[] = {
      {"a@b.c", true},
      {"user.name@example.org", true},
      {"@b.c", false},
      {"a@.bc", false},
      {"a@b.", false},
      {"ab.c", false},
      {"a@bc", false},
      {"", false},
      {"a@b.c\r\nBcc: x@y.z", false},
      {"a@b.c\nX", false},
      {"a\r@b.c", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidSenderAddress(QString::fromUtf8(c.address)), c.valid) << c.address;
  // The NUL is joined in as a QChar because a string literal would end at it.
  EXPECT_FALSE(ValidSenderAddress(QStringLiteral("a@b.c") + QChar(0) + QStringLiteral("x")));
}

TEST_F(SupportPagesTest, SenderAddressKeptForTheUser) {
  // Nothing stored: the mail programs' address; then what the user typed, kept on leaving the box.
  services.product.defaultSenderAddress = [] { return std::string("found@example.org"); };
  auto page = compose(1);
  auto* address = child<TFlatEdit>(*page, "FlatEditDirCorreoElectronico");
  EXPECT_EQ(address->text(), "found@example.org");
  EXPECT_EQ(address->maxLength(), 511);
  EXPECT_EQ(storedText(RegRoot::CurrentUser, "EMail"), "(none)");
  address->setText(QStringLiteral("typed@example.org"));
  QFocusEvent leave(QEvent::FocusOut);
  QCoreApplication::sendEvent(address, &leave);
  EXPECT_EQ(storedText(RegRoot::CurrentUser, "EMail"), "typed@example.org");
  EXPECT_EQ(storedText(RegRoot::LocalMachine, "EMail"), "(none)");  // the user's own, not the machine's
  page.reset();
  // A freshly built page reads back the address stored on focus-out.
  EXPECT_EQ(child<TFlatEdit>(*compose(0), "FlatEditDirCorreoElectronico")->text(), "typed@example.org");
  // Leaving the page keeps what was typed.
  page = compose(0);
  child<TFlatMemo>(*page, "FlatMemoDescripcionProblema")->setPlainText(QStringLiteral("typed text"));
  // Leaving the page copies the memo's text into the session.
  page->Leaving(Page::Services);
  EXPECT_EQ(services.submission.messageText, "typed text");
  page.reset();
  // The text the session keeps is shown again.
  services.submission.messageText = "kept text";
  EXPECT_EQ(child<TFlatMemo>(*compose(0), "FlatMemoDescripcionProblema")->toPlainText(), "kept text");
}

TEST_F(SupportPagesTest, AttachmentShownShortenedAndRemoved) {
  const fs::path folder = machine.scratch() / "Mis documentos de trabajo";
  fs::create_directories(folder);
  const fs::path file = folder / "informe.doc";
  // 3000 bytes, so the package size checked after attaching equals the file's size.
  std::ofstream(file) << std::string(3000, 'x');
  auto page = compose(0);
  auto* button = child<QPushButton>(*page, "TindraButtonAdjunto");
  QLabel* shown = child<QLabel>(*page, "LabelAdjunto");
  EXPECT_EQ(button->text(), "Adjuntar archivo");
  EXPECT_FALSE(child(*page, "ImagenAdjunto")->isVisibleTo(page.get()));

  chosen = file.string();
  // The same button attaches or removes depending on its state. Attaching shows the image and a
  // label of at most 30 characters that still ends with the file name.
  page->TindraButtonAdjuntoClick();
  EXPECT_EQ(envio->Attachment(), file.string());
  EXPECT_EQ(services.submission.packageSize, 3000u);
  EXPECT_EQ(button->text(), "Eliminar archivo");
  EXPECT_TRUE(child(*page, "ImagenAdjunto")->isVisibleTo(page.get()));
  EXPECT_LE(shown->text().size(), 30);
  EXPECT_TRUE(shown->text().endsWith(QLatin1String("/informe.doc"))) << shown->text().toStdString();

  page->TindraButtonAdjuntoClick();  // removes it
  EXPECT_EQ(envio->Attachment(), "");
  EXPECT_EQ(services.submission.packageSize, 0u);
  EXPECT_EQ(shown->text(), "");
  EXPECT_EQ(button->text(), "Adjuntar archivo");

  // A chosen path that does not exist attaches nothing and leaves the size at 0.
  chosen = (folder / "gone.doc").string();  // chosen, then not found
  page->TindraButtonAdjuntoClick();
  EXPECT_EQ(envio->Attachment(), "");
  EXPECT_EQ(services.submission.packageSize, 0u);

  // A file that goes before "Siguiente >" is removed with a warning and the page stays.
  chosen = file.string();
  page->TindraButtonAdjuntoClick();
  // A country is chosen so that only the attachment check can fail on Next.
  child<QComboBox>(*page, "TindraComboBoxPaises")->setCurrentIndex(0);
  fs::remove(file);
  const auto seen = next(*page, "a@b.c", "Help");
  ASSERT_EQ(seen.size(), 1u);
  // The box text starts with the message, a line break and the missing path. The attachment is
  // dropped with it, so a second Next goes on to page 21.
  EXPECT_EQ(seen[0].rfind("box Enviar consulta: No se encuentra el archivo adjunto\n" + file.string(), 0), 0u)
      << seen[0];
  EXPECT_EQ(envio->Attachment(), "");
  EXPECT_EQ(services.submission.packageSize, 0u);
  EXPECT_EQ(next(*page, "a@b.c", "Help"), std::vector<std::string>{"page 21"});
}

TEST_F(SupportPagesTest, NavigationByMode) {
  struct Case {
    int mode;
    std::string back, cancel;
  };
  // Per mode, the pages that Atrás and Cancelar open.
  const Case cases[] = {{0, "page 38", "page 3"}, {1, "page 66", "page 66"}, {2, "page 14", "page 3"}};
  // Each button leaves page 13, so each is clicked on the page shown anew.
  for (const Case& c : cases) {
    auto page = compose(c.mode);
    services.takeCalls();
    page->BotonAtrasClick();
    EXPECT_EQ(services.takeCalls(), std::vector<std::string>{c.back}) << c.mode;
    page = compose(c.mode);
    services.takeCalls();
    page->BotonCancelarClick();
    EXPECT_EQ(services.takeCalls(), std::vector<std::string>{c.cancel}) << c.mode;
  }
  // Page 38: its buttons, the FAQs, and the question started with an empty text.
  services.submission.messageText = "old question";
  services.submission.mode = 2;
  // The help callback is replaced so that opening the FAQs shows up as a recorded call.
  services.context.openHelpMapId = [this](int id, const QString& page) {
    services.calls.push_back("help " + std::to_string(id) + " " + page.toStdString());
  };
  services.ShowPageUnderTest(Page::SupportStart);
  TFrameInicioConsultas start(services, nullptr);
  EXPECT_NE(text(start, "LabelParrafo1").indexOf(QLatin1String("En Brand1 te ofrecemos")), -1);
  services.takeCalls();
  start.LinkMasDatosClick();
  start.BotonVolverClick();
  start.BotonSiguienteClick();
  // The FAQ link opens help id 500 at the Spanish FAQ page. Volver goes to page 3 and Siguiente to
  // page 13. Siguiente also switches to question mode and empties the kept text.
  EXPECT_EQ(services.takeCalls(), (std::vector<std::string>{"help 500 Faqs_sp.htm", "page 3", "page 13"}));
  EXPECT_EQ(services.submission.mode, 0);
  EXPECT_EQ(services.submission.messageText, "");
}

// "Aviso legal" shows the product's legal-matters address, which opens as a mail address.
TEST_F(SupportPagesTest, LegalNoticeOpensTheMailAddress) {
  struct Case {
    std::string address;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"legal@example.org", {"OpenMailTo mailto:legal@example.org"}},
      // Without an address nothing opens.
      {"", {}},
  };
  for (const Case& c : cases) {
    // The lambda refers to c by reference, which stays valid for the whole iteration it is used
    // in.
    services.product.legalAddress = [&c] { return c.address; };
    auto page = compose(0);
    services.takeCalls();
    // The notice is modal, so it is checked and closed by a timer that fires inside its loop. An
    // ASSERT failing there returns only from the lambda.
    QTimer::singleShot(50, [&c] {
      auto* notice = qobject_cast<TFormAvisoLegal*>(QApplication::activeModalWidget());
      ASSERT_NE(notice, nullptr);
      EXPECT_EQ(notice->windowTitle(), "Aviso legal");
      EXPECT_NE(text(*notice, "Label2").indexOf(QString::fromUtf8("facilitar a Brand1 pasará")), -1);
      EXPECT_TRUE(text(*notice, "Label3").startsWith(QLatin1String("Brand1 te garantiza")));
      EXPECT_EQ(text(*notice, "LblDireccion").toStdString(), c.address);
      // Clicking the address records an OpenMailTo call. With an empty address, no call is
      // recorded.
      emit child<TLink>(*notice, "LblDireccion")->clicked();
      notice->accept();
    });
    page->LinkAvisoLegalClick();
    EXPECT_EQ(services.takeCalls(), c.opened) << c.address;
  }
}

TEST_F(SupportPagesTest, BetaSuggestionsGoToTheBetaAddress) {
  struct Case {
    std::int32_t edition;
    int mode;
    bool beta;
  };
  // Editions 4 and 5 with suggestion mode give the beta address. Edition 0, or question mode, does
  // not.
  const Case cases[] = {{4, 1, true}, {5, 1, true}, {0, 1, false}, {4, 0, false}};
  for (const Case& c : cases) {
    // A fresh sender per case keeps an address chosen by the previous page from carrying over.
    TEnvioSOS own(SubmissionSetup{product.string() + "/", "Orvan Antivirus", 1, 0});
    services.submission.envio = &own;
    services.context.editionKind = [&c] { return c.edition; };
    auto page = compose(c.mode);
    EXPECT_EQ(own.SuggestionsAddress() == kBetaSuggestionsAddress, c.beta) << c.edition << " " << c.mode;
    // A beta edition chooses no country.
    if (c.mode == 0) {
      EXPECT_FALSE(child(*page, "TindraComboBoxPaises")->isVisibleTo(page.get()));
    }
    page.reset();
  }
  // The pointer is restored because each case's sender is destroyed at the end of its iteration.
  services.submission.envio = envio.get();
}

TEST_F(SupportPagesTest, StartedFromTheServicesAndToolsPagesOfTheWindow) {
  ConsoleContext context;
  context.installDir = product.string() + "/";
  std::ofstream(product / "AVBase.ini") << "[Support]\n";
  auto window = std::make_unique<TFormMain>(context);
  SubmissionSession& session = window->Product().Submission();
  // Clicks a link of the page the window shows.
  const auto click = [&window](int page, const char* name) {
    auto* link = window->PageFrame(page)->findChild<TLink*>(QLatin1String(name));
    ASSERT_NE(link, nullptr) << name;
    emit link->clicked();
  };
  // Starting a suggestion from the Tools link empties the old text and switches the mode.
  session.messageText = "old text";
  ASSERT_TRUE(window->ShowToolsArea());
  click(Page::Tools, "LinkSugerencias");
  EXPECT_EQ(window->CurrentPage(), Page::SupportQuery);
  EXPECT_EQ(session.mode, SubmissionSession::kSuggestion);
  EXPECT_EQ(session.messageText, "");
  auto* page = window->findChild<TFrameSOSConsultas*>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(text(*page, "LabelTituloConsultaSoporte"), QString::fromUtf8("Envíanos tu sugerencia"));
  ASSERT_TRUE(window->ShowServicesArea());
  click(Page::Services, "LinkSoporteViaCorreo");
  EXPECT_EQ(window->CurrentPage(), Page::SupportStart);
  // Page 38 goes on to a question, whose country list comes from the install folder.
  window->findChild<TFrameInicioConsultas*>()->BotonSiguienteClick();
  EXPECT_EQ(window->CurrentPage(), Page::SupportQuery);
  EXPECT_EQ(session.mode, SubmissionSession::kSupportQuestion);
  auto* countries = window->findChild<QComboBox*>(QStringLiteral("TindraComboBoxPaises"));
  ASSERT_NE(countries, nullptr);
  // Four items, one for each section of the list that SetUp wrote into the install folder.
  EXPECT_EQ(countries->count(), 4);
}

TEST_F(SupportPagesTest, SendRefusesAnAttachmentThatWent) {
  // The server is set to port 1 on loopback, and the error text is expected to name the missing
  // file.
  envio->SetSmtpServer("127.0.0.1:1");
  envio->SetAttachment((machine.scratch() / "gone.txt").string());
  EXPECT_FALSE(envio->Send("a@b.c", "text", 0, TEnvioSOS::kSupport));
  EXPECT_EQ(envio->State(), TEnvioSOS::kFailed);
  EXPECT_NE(envio->LastError().find("gone.txt"), std::string::npos);
  // A path that exists but is a folder is refused with its own message.
  envio->SetAttachment(machine.scratch().string());  // a folder is no file either
  EXPECT_FALSE(envio->Send("a@b.c", "text", 0, TEnvioSOS::kSuggestion));
  EXPECT_NE(envio->LastError().find("no longer a file"), std::string::npos);
}

}  // namespace
