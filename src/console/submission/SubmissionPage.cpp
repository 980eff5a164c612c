/*
 * Shared behaviour of the submission wizard pages: the left-column explanation, the return to the
 * area the wizard started from, and thin wrappers over the status-text filler and the page
 * services' message box.
 */
#include "submission/SubmissionPage.h"

#include "pages/PageTable.h"
#include "status/StatusRecommendations.h"

TSubmissionPage::TSubmissionPage(PageServices& services, QWidget* parent) : TWizardPage(services, parent) {
  // A suggestion starts in the tools area, whose name its pages keep.
  Explanation(
      Translate("El área de servicios te permitirá acceder al soporte técnico y mantenerte al día acerca de las "
                "últimas amenazas aparecidas."),
      Session().mode == SubmissionSession::kSuggestion ? Translate("Herramientas") : Translate("Servicios"));
}

void TSubmissionPage::BackToArea() {
  // A suggestion returns to the tools area and any other mode to the services area, the same
  // choice the constructor makes for the explanation's area name.
  const int area = Session().mode == SubmissionSession::kSuggestion ? Page::Tools : Page::Services;
  Navigation().ShowPage(area, area);
}

QString TSubmissionPage::Filled(const QString& format, std::initializer_list<QString> values) {
  return StatusTexts::Fill(format, values);
}

void TSubmissionPage::Inform(const QString& text, const QString& caption, std::uint32_t icon) {
  Services().ShowMessageBox(text, caption, icon);
}
