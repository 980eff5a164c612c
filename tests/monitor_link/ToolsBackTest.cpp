// "Atrás" of the pages opened from the tools page, in the real main window: it shows the tools
// page again.
#include "controls/Link.h"
#include "monitor_fixture.h"
#include "pages/PageTable.h"
#include "services/AlertWindows.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A tool link of page 66 and the page it opens.
struct ToolCase {
  // Suffix of the instance's name and what gtest prints for the case.
  const char* name;
  // Object name of the link on the tools page.
  const char* link;
  // Page the link must open.
  int page;
};

// gtest calls this to print a case, so failures show its name instead of its raw bytes.
void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }

const ToolCase kTools[] = {
    {"update", "LinkActualizacion", Page::Update},
    {"known_threats", "LinkListaVirus", Page::KnownThreats},
};

class ToolsBack : public MonitorLinkTest, public ::testing::WithParamInterface<ToolCase> {
 protected:
  // Message boxes raised during the test are answered with IDOK.
  void SetUp() override {
    MonitorLinkTest::SetUp();
    alerts::AnswerBoxes({IDOK});
  }
  // The window is destroyed first; then the boxes answered so far are collected and answering
  // stops.
  void TearDown() override {
    MonitorLinkTest::TearDown();
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }

  void clickButton(QWidget* parent, const char* name) {
    auto* button = parent->findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    // Clicks 4 pixels in from the left edge, at half the button's height.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  }
  void clickLink(QWidget* parent, const char* name) {
    auto* link = parent->findChild<TLink*>(QLatin1String(name));
    ASSERT_NE(link, nullptr) << name;
    // On the caption, wherever the link's alignment puts it.
    const int flags = int(link->alignment()) | (link->wordWrap() ? Qt::TextWordWrap : 0);
    // Wrap is part of the flags, so for a wrapped caption the rectangle spans all its lines and
    // its centre lies on the text.
    const QRect caption = QFontMetrics(link->font()).boundingRect(link->contentsRect(), flags, link->text());
    QTest::mouseClick(link, Qt::LeftButton, {}, caption.center());
  }
};

TEST_P(ToolsBack, ShowsTheToolsPageAgain) {
  const ToolCase& c = GetParam();
  makeWindow();
  clickButton(window.get(), "BotonHerramientas");
  ASSERT_EQ(window->CurrentPage(), Page::Tools);
  clickLink(window->PageFrame(Page::Tools), c.link);
  ASSERT_EQ(window->CurrentPage(), c.page);

  // The back button has this object name on each of the pages in kTools.
  clickButton(window->PageFrame(c.page), "ButtonListaVirusAtras");
  EXPECT_EQ(window->CurrentPage(), Page::Tools);
}

// Names each instance after its case, e.g. Tools/ToolsBack.ShowsTheToolsPageAgain/update.
INSTANTIATE_TEST_SUITE_P(Tools, ToolsBack, ::testing::ValuesIn(kTools),
                         [](const ::testing::TestParamInfo<ToolCase>& row) { return std::string(row.param.name); });

}  // namespace
