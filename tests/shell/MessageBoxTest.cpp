// The shared message-box routine: the alert library's box when "BSForms.dll" loads, the
// system box otherwise, and the guard that serialises the loading.
#include "interfaces/BSForms.h"
#include "services/AlertWindows.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <iterator>
#include <thread>

namespace {

// SetUp calls this so that each test begins from the application object that main creates.
QCoreApplication& app() { return *QCoreApplication::instance(); }

// Answers the next modal box by its object name and button.
void answerLater(const char* boxName, const char* buttonName, QString* seenText = nullptr) {
  // The answer is given from a timer because ShowMessageBox blocks in the box's modal loop; 50 ms
  // is enough for the box to become the active modal widget.
  QTimer::singleShot(50, [=] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), QString::fromLatin1(boxName));
    // The system box exposes its text directly, while the library box keeps it in a label named
    // bsMessageText.
    if (seenText) {
      if (auto* message = qobject_cast<QMessageBox*>(box))
        *seenText = message->text();
      else if (auto* label = box->findChild<QLabel*>(QStringLiteral("bsMessageText")))
        *seenText = label->text();
    }
    QAbstractButton* button = nullptr;
    // On the system box "yes" picks the standard Yes button and any other name picks Ok, while on
    // the library box the button is found by its object name.
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
      button =
          message->button(QString::fromLatin1(buttonName) == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::Ok);
    } else {
      button = box->findChild<QPushButton*>(QString::fromLatin1(buttonName));
    }
    ASSERT_NE(button, nullptr);
    button->click();
  });
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    // Every test starts with no queued answers and with the alert-library guard created, because
    // loading fails without the guard.
    alerts::StopAnsweringBoxes();
    alerts::CreateAlertLibraryGuard();
  }
};

TEST_F(MessageBoxTest, WithoutTheLibraryTheSystemBoxShowsTheSameTextAndButtons) {
  // The test program's folder holds no "BSForms.dll".
  QString seen;
  // The text keeps its markup unchanged on the system box, as the comparison below checks.
  answerLater("systemMessageBox", "yes", &seen);
  EXPECT_EQ(
      alerts::ShowMessageBox(QStringLiteral("<B>Texto</B>"), QStringLiteral("Caption"), MB_ICONQUESTION | MB_YESNO),
      IDYES);
  EXPECT_EQ(seen, QStringLiteral("<B>Texto</B>"));
  EXPECT_FALSE(alerts::AlertLibraryLoaded());
}

TEST_F(MessageBoxTest, WithoutTheGuardTheLibraryIsNotLoaded) {
  alerts::CloseAlertLibraryGuard();
  const std::filesystem::path folder = productDir() / "";
  // LoadAlertLibrary returns 1 when it does not load and 0 when it does, as the later tests show.
  EXPECT_EQ(alerts::LoadAlertLibrary(&folder), 1);
}

TEST_F(MessageBoxTest, AGuardHeldLongerThanTwoSecondsFallsBackToTheSystemBox) {
  std::timed_mutex* guard = alerts::AlertLibraryGuard();
  // The holder keeps the guard for 2600 ms; the 100 ms sleep before loading ensures that it takes
  // the guard first.
  std::thread holder([guard] {
    guard->lock();
    std::this_thread::sleep_for(std::chrono::milliseconds(2600));
    guard->unlock();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::filesystem::path folder = productDir() / "";
  const auto started = std::chrono::steady_clock::now();
  // The load waits for the guard and gives up after about two seconds, which the bound of at least
  // 1900 ms checks, before returning 1.
  EXPECT_EQ(alerts::LoadAlertLibrary(&folder), 1);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1900));
  holder.join();
  EXPECT_EQ(alerts::LoadAlertLibrary(&folder), 0);  // free again: it loads
}

TEST_F(MessageBoxTest, TheLibraryBoxRendersTheMarkupAndAnswers) {
  const std::filesystem::path folder = productDir() / "";
  ASSERT_EQ(alerts::LoadAlertLibrary(&folder), 0);
  QString seen;
  answerLater("bsMessageBox", "bsButtonNo", &seen);
  EXPECT_EQ(alerts::ShowMessageBox(QStringLiteral("Uno<BR><B>dos</B> & tres"), QStringLiteral("Caption"),
                                   MB_ICONQUESTION | MB_YESNO),
            IDNO);
  // The library box lowercases the tags and escapes the bare ampersand: "Uno<BR><B>dos</B> & tres"
  // becomes "Uno<br><b>dos</b> &amp; tres".
  EXPECT_TRUE(seen.contains(QStringLiteral("<br><b>dos</b> &amp; tres"))) << seen.toStdString();
}

TEST_F(MessageBoxTest, ALinkClosesTheLibraryBoxWith1000) {
  const std::filesystem::path folder = productDir() / "";
  ASSERT_EQ(alerts::LoadAlertLibrary(&folder), 0);
  QTimer::singleShot(50, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    auto* label = box->findChild<QLabel*>(QStringLiteral("bsMessageText"));
    ASSERT_NE(label, nullptr);
    // The empty href of the text is rewritten as "link:0", and activating it closes the box with
    // BSFORMS_IDLINK.
    EXPECT_TRUE(label->text().contains(QStringLiteral("href=\"link:0\"")));
    emit label->linkActivated(QStringLiteral("link:0"));
  });
  EXPECT_EQ(
      alerts::ShowMessageBox(QStringLiteral("Descarga <A HREF=\"\">aquí</A>"), QStringLiteral("Caption"), MB_ICONERROR),
      BSFORMS_IDLINK);
}

TEST_F(MessageBoxTest, AnsweredBoxesTakeTheAnswersInTurnAndAreRecordedNotShown) {
  // Any boxes recorded earlier are taken away first, so the record below holds only these three.
  alerts::AnswerBoxes({IDNO, IDCANCEL});
  alerts::TakeAutoAnsweredBoxes();
  const struct {
    const char* caption;
    std::uint32_t style;
    int answer;
  } cases[] = {{"first", MB_ICONQUESTION | MB_YESNO, IDNO},
               {"second", MB_ICONWARNING | MB_OKCANCEL, IDCANCEL},
               {"third, the last answer again", MB_OKCANCEL, IDCANCEL}};
  for (const auto& c : cases)
    EXPECT_EQ(alerts::ShowMessageBox(QStringLiteral("Texto"), QString::fromLatin1(c.caption), c.style), c.answer)
        << c.caption;
  const auto boxes = alerts::TakeAutoAnsweredBoxes();
  ASSERT_EQ(boxes.size(), std::size(cases));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].caption, QString::fromLatin1(cases[i].caption));
    EXPECT_EQ(boxes[i].text, QStringLiteral("Texto"));
    EXPECT_EQ(boxes[i].style, cases[i].style);
    // Each record notes whether the alert library was loaded when the box was asked for.
    EXPECT_EQ(boxes[i].alertLibrary, alerts::AlertLibraryLoaded());
  }

  // Once stopped, a box waits for the user again and is not recorded.
  alerts::StopAnsweringBoxes();
  // Which box appears depends on whether an earlier load left the alert library in place, so the
  // answer is given to the matching box.
  if (alerts::AlertLibraryLoaded())
    answerLater("bsMessageBox", "bsButtonYes");
  else
    answerLater("systemMessageBox", "yes");
  EXPECT_EQ(alerts::ShowMessageBox(QStringLiteral("Texto"), QStringLiteral("shown"), MB_YESNO), IDYES);
  EXPECT_TRUE(alerts::TakeAutoAnsweredBoxes().empty());
}

TEST(NewsChannels, CaptionIsThePartAfterTheLastHash) {
  // The caption is the text after the last '#', or the whole text when there is no '#'.
  EXPECT_EQ(alerts::NewsChannelCaption("a#b#Noticias"), QStringLiteral("Noticias"));
  EXPECT_EQ(alerts::NewsChannelCaption("Sin marca"), QStringLiteral("Sin marca"));
  EXPECT_EQ(alerts::NewsChannelAddress(0), QString());  // nothing refreshed: inert
}

}  // namespace
