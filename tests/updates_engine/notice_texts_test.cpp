// The arguments and texts of the notice program: what it shows for each argument list, and
// what it refuses (nothing of an argument may enter the alert's mark-up but a decimal count).
#include "NoticeTexts.h"

#include <gtest/gtest.h>

namespace {

// Brackets mark every text that went through the translation function, so the expected strings
// show which mark-up noticeFor adds itself.
std::string marked(const char* source) { return std::string("[") + source + "]"; }

struct ArgumentsCase {
  std::vector<std::string> args;
  const char* text;  // null: refused
};

TEST(NoticeTextsTest, ShowsTheAutomaticUpdateNoticeForItsArgumentsOnly) {
  // A count is accepted only as plain decimal digits up to 4294967295. Ten digits beyond that, an
  // empty or negative count, mark-up, a misspelt command or a third argument are refused.
  const ArgumentsCase cases[] = {
      {{"automatic-update"}, "<B>[Tu antivirus se ha actualizado automáticamente.]</B>"},
      {{"automatic-update", "0"},
       "<B>[Tu antivirus se ha actualizado automáticamente.]</B><BR>[Nuevos identificadores de virus: 0]"},
      {{"automatic-update", "4294967295"},
       "<B>[Tu antivirus se ha actualizado automáticamente.]</B><BR>[Nuevos identificadores de virus: 4294967295]"},
      {{}, nullptr},
      {{"automatic-updates"}, nullptr},
      {{"automatic-update", ""}, nullptr},
      {{"automatic-update", "-1"}, nullptr},
      {{"automatic-update", "12<BR>"}, nullptr},
      {{"automatic-update", "<A HREF=\"x\">1</A>"}, nullptr},
      {{"automatic-update", "12345678901"}, nullptr},
      {{"automatic-update", "1", "2"}, nullptr},
  };
  // For each accepted list, the title, the text and kind 0 are checked.
  for (const ArgumentsCase& c : cases) {
    const auto notice = avnotice::noticeFor(c.args, marked);
    ASSERT_EQ(notice.has_value(), c.text != nullptr) << ::testing::PrintToString(c.args);
    if (!notice) continue;
    EXPECT_EQ(notice->title, "[Actualización automática]");
    EXPECT_EQ(notice->text, c.text);
    EXPECT_EQ(notice->kind, 0);
  }
}

TEST(NoticeTextsTest, TheMonitorsArgumentsAreAccepted) {
  // Every count the monitor may pass is accepted. A negative one (-1) drops the count line, so
  // there is no "<BR>"; 0 or more, e.g. 7, adds it.
  for (const std::int32_t count : {-1, 0, 7, 2147483647}) {
    const auto notice = avnotice::noticeFor(avnotice::automaticUpdateArguments(count), marked);
    ASSERT_TRUE(notice) << count;
    EXPECT_EQ(notice->text.find("<BR>") != std::string::npos, count >= 0) << count;
  }
}

}  // namespace
