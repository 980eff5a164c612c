/*
 * Tests the translation service. TranslationInit loads a dictionary through the library in the
 * install folder named in the registry, or in the Sterling key's folder when that is set.
 * Translate maps Spanish source texts into the chosen language and passes unknown texts through
 * unchanged. TranslateForm and AdaptFormToLanguage rewrite captions, fonts and a charset property
 * across a widget tree. Each test points the install folder at the build's product folder and
 * resets the adapt-form cache before and after, and TearDown frees any loaded dictionary.
 */
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "platform/system.h"
#include "services/ProductEnvironment.h"
#include "services/Translation.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <ostream>
#include <string>

using platform::RegRoot;

namespace {

// argc and argv are static because QApplication keeps references to them. The one instance is
// never deleted, so it lasts for every test in the process.
QApplication& app() {
  static int argc = 1;
  static char name[] = "services_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

// A control that publishes a font property, as the grid and date pickers do.
class TitledPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QFont TitleFont READ titleFont WRITE setTitleFont)
 public:
  using QWidget::QWidget;
  QFont titleFont() const { return title_; }
  void setTitleFont(const QFont& f) { title_ = f; }

 private:
  // The font AdaptFormToLanguage changes through the TitleFont property, as the expected title
  // sizes show.
  QFont title_;
};

class TranslationTest : public TempMachineTest {
 protected:
  // The cache is reset both here and in TearDown so that settings cached by one test do not carry
  // into the next.
  void SetUp() override {
    app();
    setInstallFolder(productFolder());
    ResetAdaptFormCache();
  }
  void TearDown() override {
    TranslationFree();
    ResetAdaptFormCache();
  }
};

TEST_F(TranslationTest, TranslatesIntoTheRegistryLanguageAndPassesThroughAfterFree) {
  // The language is left to the registry, which has no Language value here, and the texts come out
  // in English.
  ASSERT_TRUE(TranslationInit(kDictionaryFile, -1, -1, 0, 0, nullptr));
  EXPECT_EQ(Translate("Instalar protección"), QStringLiteral("Install protection"));
  EXPECT_EQ(Translate("Texto que nadie tradujo"), QStringLiteral("Texto que nadie tradujo"));
  TranslationFree();
  EXPECT_EQ(Translate("Instalar protección"), QStringLiteral("Instalar protección"));
  TranslationFree();  // safe when nothing is loaded
}

TEST_F(TranslationTest, SpanishIsTheSourceLanguage) {
  // Language 0 is Spanish, the source language, so texts pass through unchanged.
  setDword(RegRoot::LocalMachine, kProductRegKey, "Language", 0);
  ASSERT_TRUE(TranslationInit(kDictionaryFile));
  EXPECT_EQ(Translate("Instalar protección"), QStringLiteral("Instalar protección"));
}

TEST_F(TranslationTest, LanguagesWithoutCatalogGetEnglish) {
  // Language 4 has no catalog of its own and falls back to English.
  ASSERT_TRUE(TranslationInit(kDictionaryFile, 4));
  EXPECT_EQ(Translate("Instalar protección"), QStringLiteral("Install protection"));
}

TEST_F(TranslationTest, SterlingKeyTakesPrecedence) {
  // Instalador points nowhere while the Sterling Path points at the product folder. The
  // untranslated result shows that both the folder and the language came from the Sterling key.
  setString(RegRoot::LocalMachine, kProductRegKey, "Instalador", "/nonexistent/");
  setString(RegRoot::LocalMachine, kSterlingRegKey, "Path", productFolder());
  setDword(RegRoot::LocalMachine, kSterlingRegKey, "Language", 0);
  ASSERT_TRUE(TranslationInit(kDictionaryFile));
  EXPECT_EQ(Translate("Instalar protección"), QStringLiteral("Instalar protección"));
}

TEST_F(TranslationTest, FailuresLeaveTextsAlone) {
  // An unknown dictionary, and a fixture library folder that cannot translate, both make init fail
  // and leave Translate passing texts through.
  EXPECT_FALSE(TranslationInit("NoSuchDictionary.mld", 1));
  EXPECT_EQ(Translate("Instalar protección"), QStringLiteral("Instalar protección"));
  TranslationFree();
  setInstallFolder(fixtureFolder("no-change"));
  EXPECT_FALSE(TranslationInit(kDictionaryFile, 1));
  EXPECT_FALSE(TranslationActive());
}

// The library reads the whole dictionary file, in blocks, and refuses a cut or oversized one.
TEST_F(TranslationTest, DictionaryFilesAreReadWholeAndWithinTheirLimit) {
  namespace fs = std::filesystem;
  const std::string shipped = readFile(fs::path(productFolder()) / kDictionaryFile);
  // A dictionary of more than 65536 bytes makes the cut case end inside a later block.
  ASSERT_GT(shipped.size(), 65536u) << "the shipped dictionary spans several read blocks";
  // Cutting 7 bytes makes loading fail. So does padding with NULs to 16u << 20 plus 1, that is
  // 16777217 bytes, one past the limit, and so does an empty file.
  const struct {
    const char* name;
    std::string content;
    bool loads;
  } cases[] = {
      {"whole", shipped, true},
      {"cut in its last block", shipped.substr(0, shipped.size() - 7), false},
      {"past the size limit", shipped + std::string((16u << 20) + 1 - shipped.size(), '\0'), false},
      {"empty", std::string(), false},
  };
  for (const auto& c : cases) {
    const fs::path folder = machine.scratch() / c.name;
    fs::create_directories(folder);
    // Each case gets its own folder holding the library and the dictionary, registered as the
    // install folder.
    fs::copy_file(fs::path(productFolder()) / "LangQ9.so", folder / "LangQ9.so");
    writeFile(folder / kDictionaryFile, c.content);
    setInstallFolder(folder);
    EXPECT_EQ(TranslationInit(kDictionaryFile, 1), c.loads) << c.name;
    if (c.loads) EXPECT_EQ(Translate("Instalar protección"), QStringLiteral("Install protection")) << c.name;
    TranslationFree();
  }
}

TEST_F(TranslationTest, TranslateFormReplacesCaptions) {
  ASSERT_TRUE(TranslationInit(kDictionaryFile, 1));
  QWidget form;
  form.setWindowTitle(QStringLiteral("Instalar protección"));
  auto* layout = new QVBoxLayout(&form);
  auto* label = new QLabel(QStringLiteral("Protección firewall"));
  auto* group = new QGroupBox(QStringLiteral("Configuración disponible para administradores"));
  auto* button = new QPushButton(QStringLiteral("Sin traducción"), group);
  layout->addWidget(label);
  layout->addWidget(group);
  // Captions that have a dictionary entry are replaced, including the window title and the group
  // box title. The button's text has no entry and stays as it is.
  TranslateForm(&form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Install protection"));
  EXPECT_EQ(label->text(), QStringLiteral("Firewall protection"));
  EXPECT_EQ(group->title(), QStringLiteral("Setting available to administrators"));
  EXPECT_EQ(button->text(), QStringLiteral("Sin traducción"));
}

TEST(CharsetTest, ByLanguage) {
  // Pairs of language and charset. Languages outside the table, such as 26, 99 and -1, give 0.
  const std::pair<int, int> cases[] = {{0, 0},    {1, 0},    {7, 238},  {8, 204},  {12, 134},
                                       {13, 128}, {15, 161}, {16, 238}, {19, 204}, {20, 136},
                                       {24, 130}, {25, 162}, {26, 0},   {99, 0},   {-1, 0}};
  for (auto [language, charset] : cases) EXPECT_EQ(CharsetForLanguage(language), charset) << language;
  EXPECT_EQ(WritingSystemForCharset(130), QFontDatabase::Korean);
  EXPECT_EQ(WritingSystemForCharset(0), QFontDatabase::Any);
}

struct AdaptCase {
  const char* name;  // the language and the system
  std::uint32_t language;
  // Written under platform::kEmulationKey before the form is adapted.
  std::uint32_t platformId, major, minor;
  double small, large, title;  // expected sizes of an 8 and a 10 point label and an 8 point title font
};
// Lets gtest print a failing case by its name and system instead of its raw bytes.
void PrintTo(const AdaptCase& c, std::ostream* out) {
  *out << c.name << " (language " << c.language << ", platform " << c.platformId << " version " << c.major << "."
       << c.minor << ")";
}

class AdaptFormTest : public TranslationTest, public ::testing::WithParamInterface<AdaptCase> {};

// Builds a form with an 8 point label, a 10 point label inside a TitledPanel and an 8 point title
// font, then checks which sizes AdaptFormToLanguage changes.
TEST_P(AdaptFormTest, FontsAndCharset) {
  const AdaptCase& c = GetParam();
  setDword(RegRoot::LocalMachine, kProductRegKey, "Language", c.language);
  setDword(RegRoot::LocalMachine, platform::kEmulationKey, "PlatformId", c.platformId);
  setDword(RegRoot::LocalMachine, platform::kEmulationKey, "MajorVersion", c.major);
  setDword(RegRoot::LocalMachine, platform::kEmulationKey, "MinorVersion", c.minor);
  QWidget form;
  QFont formFont = form.font();
  formFont.setPointSizeF(8);
  form.setFont(formFont);
  auto* small = new QLabel(QStringLiteral("ocho"), &form);
  auto* panel = new TitledPanel(&form);
  auto* large = new QLabel(QStringLiteral("diez"), panel);
  QFont f = large->font();
  f.setPointSizeF(10);
  large->setFont(f);
  QFont title;
  title.setPointSizeF(8);
  panel->setTitleFont(title);

  AdaptFormToLanguage(&form);
  EXPECT_DOUBLE_EQ(small->font().pointSizeF(), c.small);
  EXPECT_DOUBLE_EQ(large->font().pointSizeF(), c.large);
  EXPECT_DOUBLE_EQ(panel->titleFont().pointSizeF(), c.title);
  EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 8);  // the form's own font stays
  // Each adapted child carries a charset property equal to CharsetForLanguage of the registry
  // language.
  EXPECT_EQ(small->property("charset").toInt(), CharsetForLanguage(static_cast<int>(c.language)));
  EXPECT_EQ(small->text(), QStringLiteral("ocho"));
}

// Korean on 98 and Japanese on NT4 raise 8 point fonts to 9 and keep 10. Korean on XP, and Russian
// and English on 98, keep every size. Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(Languages, AdaptFormTest,
                         ::testing::Values(AdaptCase{"Korean_on_XP", 24, 2, 5, 1, 8, 10, 8},
                                           AdaptCase{"Korean_on_98", 24, 1, 4, 10, 9, 10, 9},
                                           AdaptCase{"Japanese_on_NT4", 13, 2, 4, 0, 9, 10, 9},
                                           AdaptCase{"Russian_on_98", 8, 1, 4, 10, 8, 10, 8},
                                           AdaptCase{"English_on_98", 1, 1, 4, 10, 8, 10, 8}),
                         [](const ::testing::TestParamInfo<AdaptCase>& row) { return std::string(row.param.name); });

}  // namespace

#include "TranslationTest.moc"
