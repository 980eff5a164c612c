// The tools page (66): the area's six tools as links with their descriptions in two columns,
// and in the left column the area's explanation and the link to the maker's cleaning tool.
#pragma once

#include "tools/LinkPage.h"

class TFrameHerramientas : public TLinkPage {
  Q_OBJECT
 public:
  TFrameHerramientas(PageServices& services, QWidget* parent);

 private:
  // A tool: its link at (x, y) and its description below it; returns the y below both.
  int Tool(const char* name, const QString& caption, const char* descriptionName, const QString& description,
           const QString& icon, int x, int y, void (TFrameHerramientas::*click)());

  void UpdateClick();
  void KnownThreatsClick();
  void SuggestionsClick();
  void VulnerabilitiesClick();
  void NewsChannelsClick();
  void BrowserRecoveryClick();
};
