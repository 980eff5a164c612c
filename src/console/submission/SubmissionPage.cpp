#include "submission/SubmissionPage.h"

#include "pages/PageTable.h"
#include "status/StatusRecommendations.h"

TSubmissionPage::TSubmissionPage(PageServices& services, SubmissionPagesHost host, QWidget* parent)
    : TWizardPage(services, parent), host_(std::move(host)) {
  // A suggestion starts in the tools area, whose name its pages keep.
  Explanation(Translate("El área de servicios te permitirá acceder al soporte técnico y mantenerte al día acerca de las "
                        "últimas amenazas aparecidas."),
              Session().mode == SubmissionSession::kSuggestion ? Translate("Herramientas") : Translate("Servicios"));
}

void TSubmissionPage::BackToArea() {
  const int area = Session().mode == SubmissionSession::kSuggestion ? Page::Tools : Page::Services;
  Navigation().ShowPage(area, area);
}

void TSubmissionPage::EnableAreaButtons(bool enabled) const {
  if (host_.enableAreaButtons) host_.enableAreaButtons(enabled);
}

bool SamePath(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

QString TSubmissionPage::Filled(const QString& format, std::initializer_list<QString> values) {
  return StatusTexts::Fill(format, values);
}

void TSubmissionPage::Inform(const QString& text, const QString& caption, std::uint32_t icon) {
  Services().ShowMessageBox(text, caption, icon);
}
