#include "shell/Main.h"
#include "services/Translation.h"

#include "controls/DisplayColours.h"
#include "controls/ImageList.h"
#include "controls/PageGeometry.h"
#include "controls/PopupMenuStyle.h"
#include "controls/ProductCursors.h"
#include "controls/ViewImageFromIL.h"
#include "controls/WPopupButton.h"
#include "interfaces/BSForms.h"
#include "interfaces/QSWLabel.h"
#include "pages/PageFrame.h"
#include "pages/PageHost.h"
#include "pages/SettingsSession.h"
#include "platform/system.h"
#include "platform/windows.h"
#include "product/ConsoleProduct.h"
#include "report/ReportController.h"
#include "services/AlertWindows.h"
#include "services/BrandingImages.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"
#include "shell/WindowEndpoint.h"
#include "shell/WindowPageServices.h"
#include "status/FrameEntrada.h"
#include "updates/UpdateRunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <filesystem>

namespace {

TFormMain* g_formMain = nullptr;
std::function<void(const char*)> g_lifecycleObserver;

struct AreaButtonRow {
  const char* name;
  const char* caption;
  int left;
  int width;
  int picture;
  AreaCode area;
};

constexpr AreaButtonRow kAreaButtons[] = {
    {"BotonEntrada", TranslationMark("Estado"), 135, 90, 0, AreaCode::Status},
    {"BotonConfiguracion", TranslationMark("Configuración"), 235, 120, 1, AreaCode::Settings},
    {"BotonInforme", TranslationMark("Informe"), 347, 90, 2, AreaCode::Report},
    {"BotonHerramientas", TranslationMark("Herramientas"), 445, 122, 3, AreaCode::Tools},
    {"BotonServicios", TranslationMark("Servicios"), 557, 95, 4, AreaCode::Services},
};

constexpr int kClientWidth = page_geometry::kWidth;
constexpr int kFirstInstallTimerMs = 3000;
constexpr int kClientHeight = 446;

QString arg(const QString& pattern, const QString& value) {
  QString text = pattern;
  const int at = text.indexOf(QLatin1String("%s"));
  if (at >= 0) text.replace(at, 2, value);
  return text;
}

// A picture of the layout: its resource and its place in its parent.
struct LayoutPicture {
  const char* resource;
  QRect geometry;
};
constexpr LayoutPicture kBanner{":/shell/pictures/banner.svg", QRect(0, 0, kClientWidth, 58)};
constexpr LayoutPicture kLogo{":/shell/pictures/logo.svg", QRect(0, 11, 230, 40)};
constexpr LayoutPicture kSeparator{":/shell/pictures/separator.svg", QRect(583, 9, 2, 40)};
constexpr LayoutPicture kLine{":/shell/pictures/line.svg", QRect(0, 58, kClientWidth, 2)};
constexpr LayoutPicture kMenuBar{":/shell/pictures/menubar.svg", QRect(0, 0, kClientWidth, 27)};
constexpr LayoutPicture kGradient{":/shell/pictures/gradient.svg",
                                  QRect(0, 0, page_geometry::kLeftColumn, kClientHeight - 87)};
constexpr const char* kHelpPictures[] = {":/shell/pictures/help_normal.svg", ":/shell/pictures/help_hover.svg",
                                         ":/shell/pictures/help_pressed.svg"};
constexpr QSize kHelpPictureSize(37, 43);
constexpr const char* kAreaPictures[] = {":/shell/pictures/area_status.svg", ":/shell/pictures/area_settings.svg",
                                         ":/shell/pictures/area_report.svg", ":/shell/pictures/area_tools.svg",
                                         ":/shell/pictures/area_services.svg"};
constexpr QSize kAreaPictureSize(16, 16);

QLabel* picture(QWidget* parent, const LayoutPicture& shown) {
  auto* label = new QLabel(parent);
  label->setGeometry(shown.geometry);
  label->setPixmap(RenderSvgPicture(QString::fromLatin1(shown.resource), shown.geometry.size()));
  return label;
}

}  // namespace

TFormMain* FormMain() { return g_formMain; }

void TFormMain::SetLifecycleObserver(std::function<void(const char*)> observer) {
  g_lifecycleObserver = std::move(observer);
}

TFormMain::TFormMain(ConsoleContext& context) try
    : QWidget(nullptr),
      context_(context),
      session_(std::make_unique<SettingsSession>()),
      product_(std::make_unique<TConsoleProduct>(context)),
      services_(std::make_unique<WindowPageServices>(*this)) {
  g_formMain = this;
  InitShellPictures();
  // 1. Window from its layout; area buttons placed in one row.
  BuildLayout();
  // 3-5. Caption with product, version and edition; news item caption.
  BuildHelpMenu();
  BuildCaption();
  // Other consoles find this window by its class and ask it to come to the front; the
  // product's programs post their messages to it.
  endpoint_ = new WindowEndpoint(QString::fromLatin1(kWindowClass), windowTitle(), this);
  connect(endpoint_, &WindowEndpoint::bringToFrontRequested, this, &TFormMain::BringToFront);
  product_->SetWindowHandle(endpoint_->handle());
  product_->SetWindowTitle(windowTitle());
  // 2-3. The command message, the diagnosis results and their lock, the product information.
  product_->BuildMonitorLink();
  ConnectProduct();
  // 6. Window and application icon and the banner's logo: the branding library's, our own
  // pictures when it gives none.
  ShowBrandingPictures();
  // 7. Install folder becomes the current folder; the paths the window keeps.
  installDir_ = context_.installDir;
  std::error_code error;
  savedCurrentDir_ = std::filesystem::current_path(error).string();
  if (!installDir_.empty()) std::filesystem::current_path(installDir_, error);
  // 8. The product's own hand and resize cursors, when its cursor library loads.
  ProductCursors::install(ProductCursors::load(std::filesystem::path(installDir_)));
  helpButton_->setCursor(ProductCursors::current().hand());
  for (auto* button : areaButtons_) button->setCursor(ProductCursors::current().hand());
  // 9. Every page slot starts empty (the page host was made with the layout); the update
  // engine object.
  product_->BuildScanObjects();
  product_->BuildSubmissionObjects(installDir_ + "AVBase.ini");
  product_->BuildUpdateEngine(UpdateRunnerHooks());
  // 10. Ask the resident monitor for its state.
  product_->QueryMonitorStatus();
  // 12. The window adapted to the language's fonts and translated; the help captions.
  AdaptFormToLanguage(this);
  if (context_.translateForm) context_.translateForm(this);
  helpAction_->setText(arg(Translate("Ayuda de %s"), Translate(context_.branding[6])));
  aboutAction_->setText(arg(Translate("Acerca de %s"), Translate(context_.branding[6])));
  // 13. The firewall and the intrusion switch.
  product_->CheckFirewallAtConstruction();
  // 14-15. A product whose update engine is not ready, or without its information file,
  // cannot run.
  if (product_->ProductReady()) {
    areaButtons_[0]->setText(Translate("Estado"));
    product_->StartBackgroundWork();
  } else {
    alerts::ShowMessageBox(
        arg(Translate("Error grave al iniciar la aplicación. Por favor instala de nuevo tu %s."), context_.branding[4]),
        Translate("Aplicación"), MB_ICONINFORMATION);
    startFailed_ = true;
  }
} catch (...) {
  // A window whose construction failed is no main window: nobody may find or delete it.
  if (g_formMain == this) g_formMain = nullptr;
}

// The product tells the window what the pages shown must reflect; the first-install timer is
// part of the window's layout, enabled at the first show after a first install.
void TFormMain::ConnectProduct() {
  connect(endpoint_, &WindowEndpoint::messageReceived, product_.get(), &TConsoleProduct::HandleWindowMessage);
  connect(product_.get(), &TConsoleProduct::DiagnosisPublished, this, [this] {
    if (CurrentPage() == Page::Status)
      if (TPageFrame* frame = CurrentFrame()) frame->Refresh();
  });
  connect(product_.get(), &TConsoleProduct::BlockedProgramsCounted, this, [this] {
    // Pages that show the blocked-programs link show the new count.
    const PageRow* row = FindPageRow(CurrentPage());
    if (row && row->blockedProgramsLink)
      if (TPageFrame* frame = CurrentFrame()) frame->Refresh();
  });
  connect(product_.get(), &TConsoleProduct::ConfigurationReloaded, this, [this] {
    // The page's preparation loads its values from the store.
    if (CurrentPage() == Page::UpdateSettings)
      if (TPageFrame* frame = CurrentFrame()) frame->PreparePage();
  });
  connect(product_.get(), &TConsoleProduct::SettingSwitchedOff, this, &TFormMain::SettingSwitchedOff);
  firstInstallTimer_ = new QTimer(this);
  firstInstallTimer_->setObjectName(QStringLiteral("TimerVentanaAlFondo"));
  firstInstallTimer_->setInterval(kFirstInstallTimerMs);
  connect(firstInstallTimer_, &QTimer::timeout, this, [this] {
    firstInstallTimer_->stop();
    product_->FinishFirstInstall();
  });
}

// Automatic updates or their notice were switched off by another component: the page shown
// reflects it, and page 28's values kept during a visit to page 22 lose it.
void TFormMain::SettingSwitchedOff(std::uint32_t group, std::uint32_t value) {
  using namespace config_keys;
  if (CurrentPage() == Page::ProxySettings && group == kConsoleGroup) {
    if (value == kAutomaticUpdates.value) session_->KeptAutomaticUpdateOff();
    if (value == kAutomaticUpdateNotice.value) session_->KeptNotifyOff();
  }
  if (TPageFrame* frame = CurrentFrame()) frame->SettingSwitchedOff(group, value);
}

TPageFrame* TFormMain::CurrentFrame() const { return navigator_->Pages().CurrentFrame(); }

void TFormMain::ShowBrandingPictures() {
  QIcon icon = BrandingDefaultIcon(context_.installDir);
  if (icon.isNull()) icon = SvgPictureIcon(QStringLiteral(":/shell/pictures/product.svg"), QSize(64, 64));
  setWindowIcon(icon);
  QGuiApplication::setWindowIcon(icon);
  const QPixmap logo = BrandingBitmap(context_.installDir, QSWL_BITMAP_LOGO, static_cast<int>(context_.language));
  if (logo.isNull()) return;
  imageLogo_->setPixmap(logo);
  imageLogo_->resize(
      logo.size().boundedTo(QSize(kLogo.geometry.width() + 120, panelBanner_->height() - kLogo.geometry.y())));
}

void TFormMain::BuildLayout() {
  setObjectName(QStringLiteral("FormMain"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);
  // Asked of the font database: matching a font here would load a font engine only to
  // learn whether Tahoma exists.
  const QString tahoma = QStringLiteral("Tahoma");
  QFont font = QFontDatabase::hasFamily(tahoma) ? QFont(tahoma) : QApplication::font();
  font.setPointSize(8);
  // Latin text is laid out glyph by glyph with the font's own advances, as the product's
  // layouts were drawn: no OpenType shaping (ligatures, contextual kerning), which also spares
  // every label its shaping run. Scripts that need shaping still get it.
  font.setStyleStrategy(QFont::PreferNoShaping);
  setFont(font);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);

  panelBanner_ = new QWidget(this);
  panelBanner_->setObjectName(QStringLiteral("PanelBanner"));
  panelBanner_->setGeometry(0, 0, kClientWidth, 58);
  picture(panelBanner_, kBanner);
  imageLogo_ = picture(panelBanner_, kLogo);
  imageLogo_->setObjectName(QStringLiteral("ImageLogoAplicacion"));
  picture(panelBanner_, kSeparator);
  helpPictures_ = std::make_unique<TImageList>(kHelpPictureSize, PictureResources(kHelpPictures));
  helpButton_ = new TViewImageFromIL(panelBanner_);
  helpButton_->setObjectName(QStringLiteral("VIFILBotonAyuda"));
  helpButton_->setImageList(helpPictures_.get());
  helpButton_->setGeometry(600, 14, 37, 43);
  helpButton_->setCursor(Qt::PointingHandCursor);
  connect(helpButton_, &TViewImageFromIL::mouseEntered, this, [this] { helpButton_->setImageIndex(1); });
  connect(helpButton_, &TViewImageFromIL::mouseLeft, this, [this] { helpButton_->setImageIndex(0); });
  connect(helpButton_, &TViewImageFromIL::clicked, this, &TFormMain::OpenHelpMenu);

  picture(this, kLine);

  menuBar_ = new QWidget(this);
  menuBar_->setObjectName(QStringLiteral("PBarraMenu"));
  menuBar_->setGeometry(0, 60, kClientWidth, 27);
  picture(menuBar_, kMenuBar);
  areaPictures_ = std::make_unique<TImageList>(kAreaPictureSize, PictureResources(kAreaPictures));
  const bool lowColour = lowColourDisplay();
  for (std::size_t i = 0; i < std::size(kAreaButtons); ++i) {
    const AreaButtonRow& row = kAreaButtons[i];
    auto* button = new TWPopupButton(menuBar_);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setText(Translate(row.caption));
    button->setImages(areaPictures_.get(), row.picture);
    button->setLowColour(lowColour);
    button->setGeometry(row.left, 0, row.width, 27);
    areaButtons_[i] = button;
  }
  connect(areaButtons_[0], &QAbstractButton::clicked, this, [this] { ShowStatusArea(); });
  connect(areaButtons_[1], &QAbstractButton::clicked, this, [this] { ShowSettingsArea(); });
  connect(areaButtons_[2], &QAbstractButton::clicked, this, [this] { ShowReportArea(); });
  connect(areaButtons_[3], &QAbstractButton::clicked, this, [this] { ShowToolsArea(); });
  connect(areaButtons_[4], &QAbstractButton::clicked, this, [this] { ShowServicesArea(); });

  panelRight_ = new QWidget(this);
  panelRight_->setObjectName(QStringLiteral("PanelRight"));
  panelRight_->setGeometry(0, 87, kClientWidth, kClientHeight - 87);
  panelRight_->setAutoFillBackground(true);
  panelRight_->setPalette(palette);
  picture(panelRight_, kGradient);
  navigator_ = std::make_unique<TPageNavigator>(*services_, panelRight_, static_cast<NavigationFrame&>(*this));
}

QList<QPair<QString, QSize>> TFormMain::LayoutPictures() {
  QList<QPair<QString, QSize>> pictures;
  for (const LayoutPicture& shown : {kBanner, kLogo, kSeparator, kLine, kMenuBar, kGradient})
    pictures.append({QString::fromLatin1(shown.resource), shown.geometry.size()});
  // The help button shows its first picture; every area button shows its own.
  pictures.append({QString::fromLatin1(kHelpPictures[0]), kHelpPictureSize});
  for (const char* area : kAreaPictures) pictures.append({QString::fromLatin1(area), kAreaPictureSize});
  return pictures;
}

QList<QPair<QString, QSize>> TFormMain::StartPagePictures() { return TFrameEntrada::StartPictures(); }

QList<QPair<QString, QSize>> TFormMain::StartPictures() { return LayoutPictures() + StartPagePictures(); }

void TFormMain::BuildHelpMenu() {
  helpMenu_ = new QMenu(this);
  helpMenu_->setObjectName(QStringLiteral("TindraPopupMenuAyuda"));
  const auto icon = [](const char* name) {
    return SvgPictureIcon(QStringLiteral(":/shell/pictures/%1.svg").arg(QLatin1String(name)), QSize(16, 16));
  };
  helpAction_ = helpMenu_->addAction(icon("menu_help"), QString());
  connect(helpAction_, &QAction::triggered, this, [this] {
    if (context_.openHelp) context_.openHelp(Translate("Help_sp.htm"));
  });
  newsMenu_ = new QMenu(helpMenu_);
  newsMenu_->setObjectName(QStringLiteral("MenuNoticias"));
  newsMenu_->setTitle(arg(Translate("Noticias %s"), context_.branding[2]));
  newsMenu_->setIcon(SvgPictureIcon(QStringLiteral(":/shell/pictures/news.svg"), QSize(16, 16)));
  newsAction_ = helpMenu_->addMenu(newsMenu_);
  newsAction_->setVisible(false);
  QAction* faq = helpMenu_->addAction(icon("menu_faq"), Translate("Preguntas más frecuentes (FAQs)"));
  connect(faq, &QAction::triggered, this, [this] {
    if (context_.openHelpMapId) context_.openHelpMapId(500, Translate("Faqs_sp.htm"));
  });
  QAction* tips = helpMenu_->addAction(icon("menu_tips"), Translate("Consejos prácticos"));
  connect(tips, &QAction::triggered, this, [this] {
    if (context_.openServicePage) context_.openServicePage(QStringLiteral("PracticalTips"));
  });
  helpMenu_->addSeparator();
  QAction* contacts = helpMenu_->addAction(icon("menu_contacts"), Translate("Direcciones de contacto"));
  connect(contacts, &QAction::triggered, this, [this] {
    if (context_.openServicePage) context_.openServicePage(QStringLiteral("DealersList"));
  });
  helpMenu_->addSeparator();
  aboutAction_ = helpMenu_->addAction(icon("menu_about"), QString());
  connect(aboutAction_, &QAction::triggered, this, [this] {
    alerts::ShowAboutBox(context_.productId, context_.editionKind ? context_.editionKind() : 0,
                         context_.technologiesInstalled && context_.technologiesInstalled());
  });
  connect(helpMenu_, &QMenu::aboutToShow, this, &TFormMain::RefreshNewsMenu);
  connect(helpMenu_, &QMenu::aboutToHide, this, [this] { helpButton_->setImageIndex(0); });
}

void TFormMain::BuildCaption() {
  QString caption = context_.branding[4];
  const QString version = context_.productVersion ? context_.productVersion().left(30) : QString();
  const std::int32_t edition = context_.editionKind ? context_.editionKind() : 0;
  caption += (edition == 4 || edition == 5) ? QStringLiteral(" BETA (") : QStringLiteral(" (");
  caption += version + QLatin1Char(')');
  const QString tag = context_.customTag ? context_.customTag() : QString();
  if (!tag.isEmpty()) caption += QLatin1Char(' ') + tag;
  setWindowTitle(caption);
}

void TFormMain::RefreshNewsMenu() {
  alerts::NewsRequest request;
  request.item74 = context_.newsItem74 ? context_.newsItem74() : 0;
  request.productName = context_.branding[4].toStdString();
  request.language = context_.language;
  const QString tag = context_.customTag ? context_.customTag() : QString();
  request.hasCustomTag = !tag.isEmpty();
  request.customTag = tag.toStdString();
  request.userDataDir = context_.userDataDir;
  newsAction_->setVisible(alerts::RefreshNewsMenu(newsMenu_, request, context_.openWebLink));
}

void TFormMain::OpenHelpMenu() {
  helpButton_->setImageIndex(2);
  const QPoint at = helpButton_->mapToGlobal(QPoint(-6, helpButton_->height() + 1));
  // The menus get their look when first opened: a style sheet at construction would make the
  // style-sheet style, and polish through it, before the first show.
  if (helpMenu_->styleSheet().isEmpty()) {
    ApplyPopupMenuStyle(helpMenu_);
    ApplyPopupMenuStyle(newsMenu_);
  }
  helpMenu_->popup(at);
}

void TFormMain::BringToFront() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  // An open dialog of the console comes first.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
    modal->raise();
    modal->activateWindow();
  }
}

void TFormMain::ShowHelpForCurrentPage() {
  const PageRow* row = FindPageRow(CurrentPage());
  if (row && row->helpPage != 0 && context_.openHelpForPage) context_.openHelpForPage(row->helpPage);
}

void TFormMain::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelpForCurrentPage();
    return;
  }
  QWidget::keyPressEvent(event);
}

TWPopupButton* TFormMain::AreaButton(AreaCode area) const {
  for (std::size_t i = 0; i < std::size(kAreaButtons); ++i)
    if (kAreaButtons[i].area == area) return areaButtons_[i];
  return nullptr;
}

QWidget* TFormMain::PageFrame(int page) const { return navigator_->Pages().Frame(page); }

void TFormMain::SetPageFactory(int page, PageFactory factory) {
  navigator_->Pages().SetFactory(page, std::move(factory));
}

PageServices& TFormMain::Services() { return *services_; }

// ---- What the navigation shows ----

void TFormMain::PageShown(int, AreaCode area) {
  EnableAreaButtons(true);
  helpButton_->setEnabled(true);
  if (area != AreaCode::None) PressButton(AreaButton(area));
}

void TFormMain::AreaRefused() {
  if (lastPressed_) PressButton(lastPressed_);
}

void TFormMain::PressButton(TWPopupButton* button) {
  for (TWPopupButton* each : areaButtons_) each->SetPulsado(each == button);
  if (button) lastPressed_ = button;
}

void TFormMain::EnableAreaButtons(bool enabled) {
  for (TWPopupButton* each : areaButtons_) each->setEnabled(enabled);
}

void TFormMain::ReportAreaShown() { ReloadReport(); }

void TFormMain::ReloadReport() { product_->Report().Reload(); }

void TFormMain::PrintReport() { product_->Report().Print(); }

void TFormMain::ClearReport() { product_->Report().Clear(); }

// ---- Show and close ----

void TFormMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (firstShowDone_) return;
  firstShowDone_ = true;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  FirstShow();
  // Whatever the window handles from now on sees the construction's run done.
  product_->WaitForFirstDiagnosis();
}

void TFormMain::FirstShow() {
  // Pictures drawn ahead for the start that it did not take are not kept.
  const struct DiscardLeftovers {
    ~DiscardLeftovers() { DiscardPreparedSvgPictures(); }
  } discardLeftovers;
  if (startFailed_) {
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  switch (startPage_) {
    case Page::Update: ShowPage(Page::Update); break;
    case Page::ProxySettings:
      ShowPage(Page::ProxySettings, Page::Settings, Page::Settings);
      navigator_->SelectArea(AreaCode::Settings);
      break;
    case Page::UpdateSettings: ShowPage(Page::UpdateSettings, Page::Update); break;
    default:
      navigator_->Pages().SetAreaPage(Page::Status);
      ShowStatusArea();
      break;
  }
  BringToFront();
  std::uint32_t firstInstall = 0;
  if (RegReadDword(kProductRegKey, "FirstInstall", &firstInstall) && firstInstall != 0) firstInstallTimer_->start();
  if (context_.firstShown) context_.firstShown(*this);
}

UpdateRunner::Hooks TFormMain::UpdateRunnerHooks() {
  UpdateRunner::Hooks hooks;
  hooks.setRunning = [this](bool running) {
    if (running) QApplication::setOverrideCursor(Qt::WaitCursor);
    for (auto* button : areaButtons_) button->setEnabled(!running);
    helpButton_->setEnabled(!running);
    setEnabled(!running);
    if (running) return;
    activateWindow();
    setFocus();
    QApplication::restoreOverrideCursor();
  };
  hooks.information = [](const QString& text, const QString& caption) {
    alerts::ShowMessageBox(text, caption, MB_ICONINFORMATION);
  };
  hooks.showPage = [this](int page, int previousPage) { ShowPage(page, -1, previousPage); };
  return hooks;
}

void TFormMain::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // While an update runs the window is disabled: its activation brings the engine's progress
  // window forward instead.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && product_->Updates().Running() && !isEnabled()) {
    if (const platform::WindowHandle progress = platform::findWindow("TFormActualizando", ""))
      platform::postBringToFront(progress);
  }
}

void TFormMain::closeEvent(QCloseEvent* event) {
  // A close while an update runs (the run lets messages through) would destroy what the run
  // uses: it is refused; the progress window's cancel ends the run.
  if (product_->Updates().Running()) {
    event->ignore();
    return;
  }
  if (product_->AutomaticUpdateRunning()) product_->StopAutomaticUpdate();
  navigator_->Pages().WindowClosing();
  // A report load in progress stops copying records.
  product_->Report().Stop();
  event->accept();
  if (!closeTimer_) {
    closeTimer_ = new QTimer(this);
    closeTimer_->setInterval(250);
    connect(closeTimer_, &QTimer::timeout, this, [this] {
      closeTimer_->stop();
      QCoreApplication::quit();
      close();
    });
    closeTimer_->start();
  }
}

// ---- Destruction ----

void TFormMain::Step(const char* name) {
  if (g_lifecycleObserver) g_lifecycleObserver(name);
}

TFormMain::~TFormMain() {
  destroying_ = true;
  using Owned = TConsoleProduct::Owned;
  const auto release = [this](Owned object, const char* step) {
    Step(step);
    product_->Release(object);
  };
  product_->BeginDestruction();
  // The construction's diagnosis run uses what the steps below release.
  product_->WaitForFirstDiagnosis();
  Step("close timer");
  delete closeTimer_;
  closeTimer_ = nullptr;
  product_->StopCountTimer();
  firstInstallTimer_->stop();
  delete endpoint_;
  endpoint_ = nullptr;
  release(Owned::RenamedFiles, "renamed-file list");
  Step("pictures and cursors");
  ProductCursors::restoreFramework();
  imageLogo_->clear();
  release(Owned::AnalysisObject, "analysis object");
  release(Owned::ReportObject, "report object");
  release(Owned::UpdateEngine, "update engine");
  release(Owned::SubmissionObject, "submission object");
  release(Owned::DiagnosisThread, "self-diagnosis thread");
  release(Owned::CountThread, "suspicious-program count thread");
  release(Owned::CollectedRecords, "collected records");
  Step("page frames");
  navigator_->Pages().DestroyFrames();
  // The results and their lock go once neither the diagnosis thread nor a page can use them.
  Step("diagnosis results mutex");
  product_->ReleaseDiagnosisResults();
  Step("translation");
  if (context_.releaseTranslation) context_.releaseTranslation();
  Step("current folder");
  std::error_code error;
  if (!savedCurrentDir_.empty()) std::filesystem::current_path(savedCurrentDir_, error);
  release(Owned::FirewallBinding, "firewall binding");
  Step("configuration save");
  if (context_.saveConfiguration) context_.saveConfiguration();
  Step("news-channel library");
  alerts::UnloadNewsLibrary();
  Step("configuration store");
  if (context_.releaseConfiguration) context_.releaseConfiguration();
  Step("alert-library guard");
  alerts::CloseAlertLibraryGuard();
  release(Owned::StatisticsCounters, "statistics counters");
  Step("branding binding");
  if (context_.releaseBranding) context_.releaseBranding();
  product_.reset();
  if (g_formMain == this) g_formMain = nullptr;
}
