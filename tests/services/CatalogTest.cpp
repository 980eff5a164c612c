// Every literal the console translates must have an English entry: literals handed to
// Translate (or a page's cached Translate / TranslateAndFill), literals marked with
// TranslationMark for later translation, and the texts of Qt Designer forms.
#include "PoCatalog.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Undoes backslash escapes: \n and \t become newline and tab, any other escaped character stands
// for itself, and a lone trailing backslash is kept.
std::string decodeLiteral(const std::string& body) {
  std::string out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\' || i + 1 == body.size()) {
      out += body[i];
      continue;
    }
    const char e = body[++i];
    out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
  }
  return out;
}

// &amp; is replaced last, so "&amp;lt;" decodes to "&lt;" and not "<". Each search resumes at
// at+1, so a character just inserted is never matched again.
std::string xmlText(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities)
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::strlen(entity), character);
  return text;
}

// Translate("..." "..."), TranslateAndFill("...", ...) and TranslationMark("...") literals,
// adjacent pieces joined, with the file and line they are on; and every <string> of a .ui form
// that is not marked notr.
std::map<std::string, std::string> translatedLiterals() {
  std::map<std::string, std::string> found;
  // The pattern captures one or more adjacent quoted pieces right after the name, ended by a comma
  // or closing parenthesis. Calls whose first argument is not a literal are not collected.
  const std::regex call(R"re(\b(?:Translate|TranslateAndFill|TranslationMark)\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)[,)])re");
  // The pattern matches only a bare <string> tag, so strings with attributes such as notr are
  // skipped.
  const std::regex uiString(R"re(<string>([^<]+)</string>)re");
  const std::regex piece(R"re("((?:[^"\\]|\\.)*)")re");
  // The console, and the notice program that translates through the same dictionary.
  std::vector<fs::directory_entry> files;
  for (const char* folder : {"console", "components/AvNotice"})
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir() / "src" / folder)) files.push_back(entry);
  for (const auto& entry : files) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".ui")) continue;
    std::ifstream in(entry.path());
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    if (ext == ".ui") {
      for (std::sregex_iterator it(text.begin(), text.end(), uiString), end; it != end; ++it)
        found.emplace(xmlText((*it)[1]), entry.path().filename().string());
      continue;
    }
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
      std::string literal;
      const std::string pieces = (*it)[1];
      for (std::sregex_iterator p(pieces.begin(), pieces.end(), piece); p != end; ++p)
        literal += decodeLiteral((*p)[1]);
      // The line is the number of newlines before the match start, plus one.
      const auto line = std::count(text.begin(), text.begin() + it->position(), '\n') + 1;
      found.emplace(literal, entry.path().filename().string() + ":" + std::to_string(line));
    }
  }
  return found;
}

po::Catalog loadCatalog(const char* name) {
  po::Catalog catalog;
  std::string error;
  EXPECT_TRUE(po::load(sourceDir() / "data" / "catalogs" / name, catalog, error)) << error;
  return catalog;
}

TEST(CatalogTest, EnglishCatalogHasEveryTranslatedLiteral) {
  std::set<std::string> english;
  for (const po::Entry& e : loadCatalog("en.po").entries)
    if (!e.translation.empty()) english.insert(e.source);
  const auto literals = translatedLiterals();
  EXPECT_FALSE(literals.empty());
  for (const auto& [literal, where] : literals)
    EXPECT_TRUE(english.count(literal)) << where << ": no English entry for \"" << literal << "\"";
}

TEST(CatalogTest, SpanishCatalogIsTheIdentity) {
  // Each Spanish entry must be either untranslated or equal to its source.
  for (const po::Entry& e : loadCatalog("es.po").entries)
    EXPECT_TRUE(e.translation.empty() || e.translation == e.source) << e.source;
}

TEST(PoCatalogTest, ParsesContinuationsAndRejectsBrokenEntries) {
  po::Catalog catalog;
  std::string error;
  // The header entry, whose msgid is empty, is dropped, leaving one entry. Continuation lines are
  // joined and their escapes decoded.
  ASSERT_TRUE(po::parse("# c\nmsgid \"\"\nmsgstr \"h\"\n\nmsgid \"a \\\"b\\\"\"\n\"c\\n\"\nmsgstr \"x\"\n\"y\"\n", "t",
                        catalog, error))
      << error;
  ASSERT_EQ(catalog.entries.size(), 1u);
  EXPECT_EQ(catalog.entries[0].source, "a \"b\"c\n");
  EXPECT_EQ(catalog.entries[0].translation, "xy");
  // Each text must fail to parse: a msgid without a msgstr, a msgstr alone, an unterminated quote,
  // an unknown escape, a repeated msgid and a stray line.
  const char* broken[] = {"msgid \"a\"\n",
                          "msgstr \"a\"\n",
                          "msgid \"a\nmsgstr \"b\"\n",
                          "msgid \"a\\q\"\nmsgstr \"\"\n",
                          "msgid \"a\"\nmsgstr \"b\"\nmsgid \"a\"\nmsgstr \"c\"\n",
                          "junk\n"};
  for (const char* text : broken) EXPECT_FALSE(po::parse(text, "t", catalog, error)) << text;
}

}  // namespace
