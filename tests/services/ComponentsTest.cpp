/*
 * Exercises three product components through their entry points: the Verkit library loaded from
 * the product folder, the mld dictionary format, and the chp image builder. The Verkit fixture
 * binds five exported functions by name and then loads the library, so each test body can call
 * them as plain function pointers. The mld test round-trips a dictionary, then checks that
 * truncated, padded or self-contradicting byte streams are refused. The chp test feeds malformed
 * description lines one at a time and one description that holds no statements.
 */
#include "ChpWriter.h"
#include "MldFormat.h"
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "interfaces/Verkit.h"
#include "services/LibraryWrapper.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class VerkitTest : public TempMachineTest {
 protected:
  // The wrapper owns the library handle; the five function pointers below stay null until SetUp
  // binds them.
  LibraryWrapper verkit{"Verkit.dll"};
  VERKIT_CARGARDATOSVERSION_Fn load = nullptr;
  VERKIT_GRABARDATOSVERSION_Fn save = nullptr;
  VERKIT_ESTAINSTALACIONBRENNORACTIVADA_Fn technology = nullptr;
  VERKIT_OBTENERCADENAMULTIIDIOMA_Fn text = nullptr;
  VERKIT_OBTENERIDIOMAACTUAL_Fn language = nullptr;
  void SetUp() override {
    verkit.bind("VERKIT_CARGARDATOSVERSION", load);
    verkit.bind("VERKIT_GRABARDATOSVERSION", save);
    verkit.bind("VERKIT_ESTAINSTALACIONBRENNORACTIVADA", technology);
    verkit.bind("VERKIT_OBTENERCADENAMULTIIDIOMA", text);
    verkit.bind("VERKIT_OBTENERIDIOMAACTUAL", language);
    // A load result other than 0 is a fatal failure in SetUp, so gtest skips the test body and
    // none of the possibly null pointers is called.
    ASSERT_EQ(verkit.load(productFolder().c_str()), 0);
  }
};

TEST_F(VerkitTest, LoadsTextsAndSavesThemBack) {
  const fs::path folder = machine.scratch();
  writeFile(folder / "VersionData.ini",
            "[Version]\nTechnology=1\nLanguage=0\n[Texts]\n5.0=hola\n5.1=hello\n6.1=only english\n");
  ASSERT_EQ(load(folder.c_str()), 1);
  EXPECT_EQ(technology(), 1);
  EXPECT_EQ(language(), 0);
  // Eight bytes hold seven characters and the terminator, so "only english" comes back as "only
  // en".
  char out[8];
  EXPECT_EQ(text(5, 0, out, sizeof out), 1);
  EXPECT_STREQ(out, "hola");
  EXPECT_EQ(text(6, 0, out, sizeof out), 1);
  EXPECT_STREQ(out, "only en");  // English fallback, cut to the buffer
  // Id 7 has no text in any language: the call returns 0 and still leaves an empty string in the
  // buffer.
  EXPECT_EQ(text(7, 1, out, sizeof out), 0);
  EXPECT_STREQ(out, "");
  // Saving into a fresh folder and loading from it again shows the texts survived the round trip:
  // language 1 of id 5 reads "hello".
  const fs::path copy = machine.scratch() / "copy";
  fs::create_directories(copy);
  ASSERT_EQ(save(copy.c_str()), 1);
  ASSERT_EQ(load(copy.c_str()), 1);
  EXPECT_EQ(text(5, 1, out, sizeof out), 1);
  EXPECT_STREQ(out, "hello");
  // A folder without VersionData.ini makes load return 0.
  EXPECT_EQ(load((machine.scratch() / "absent").c_str()), 0);
}

TEST(MldFormatTest, RoundTripAndRejection) {
  mld::Dictionary dictionary;
  dictionary[1]["Hola"] = "Hello";
  dictionary[1]["Adiós"] = "Goodbye";
  dictionary[0]["Hola"] = "Hola";
  const auto bytes = mld::serialize(dictionary);
  mld::Dictionary back;
  std::string error;
  ASSERT_TRUE(mld::parse(bytes.data(), bytes.size(), back, error)) << error;
  EXPECT_EQ(back, dictionary);
  // Every proper prefix of the stream, down to length 0, must be refused.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) EXPECT_FALSE(mld::parse(bytes.data(), cut, back, error)) << cut;
  auto extra = bytes;
  // One extra trailing byte is also refused, so the parser needs the input to end exactly at the
  // last entry.
  extra.push_back(0);
  EXPECT_FALSE(mld::parse(extra.data(), extra.size(), back, error));
  auto lying = bytes;
  lying[16] = 0xFF;  // entry count of the first language
  EXPECT_FALSE(mld::parse(lying.data(), lying.size(), back, error));
}

TEST(ChpWriterTest, RejectsMalformedDescriptions) {
  std::vector<std::uint8_t> image;
  std::string error;
  for (const char* bad : {"int 1\n", "string 5 unquoted\n", "string 5 \"open\n", "blob 1 abc\n", "frobnicate\n",
                          "length 2 0 5\n", "raw 9 1 1 00\n", "int 99999999999 1\n"})
    EXPECT_FALSE(chp::buildImage(bad, image, error)) << bad;
  EXPECT_TRUE(chp::buildImage("# only a comment\n\n", image, error));
  // A description with only a comment and a blank line still builds an image of 8 + 5*4 + 5*8 = 68
  // bytes.
  EXPECT_EQ(image.size(), 8u + 5 * 4 + 5 * 8);
}

}  // namespace
