/*
 * Tests the alert-suppression keys kept in a scratch INI: reading single keys, clearing keys whose
 * protections a diagnosis found healthy, resetting all of them, and migrating a binary alerts file
 * of little-endian 32-bit words into keys set to 1. The fixture's helpers place both files in the
 * scratch folder that TempMachineTest provides. Migration is judged by which keys read back as
 * exactly 1 and by whether the binary file is gone afterwards.
 */
#include "status/AlertSuppression.h"

#include "platform/ini.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

using namespace diag;

namespace {

class AlertKeys : public TempMachineTest {
 protected:
  std::filesystem::path ini() const { return machine.scratch() / "Zirconal.ini"; }
  std::filesystem::path dat() const { return machine.scratch() / "ADAlerts.dat"; }
  // Encodes the words into a buffer but writes only its first `bytes` bytes, so a count below four
  // times the word count ends the file partway through a word.
  void writeDat(const std::vector<uint32_t>& words, std::size_t bytes) {
    std::vector<uint8_t> data(words.size() * 4);
    for (std::size_t i = 0; i < words.size(); ++i) recordPutU32(data.data(), i * 4, words[i]);
    std::ofstream out(dat(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(bytes));
  }
  // ASSERT_TRUE in a void helper returns only from the helper, so a failed write stops the loop
  // but lets the calling test go on.
  void setAll(uint32_t value) {
    for (const std::string& key : alertSuppressionKeys()) ASSERT_TRUE(writeAlertKey(ini(), key, value));
  }
};

}  // namespace

TEST_F(AlertKeys, MissingOrGarbledValuesReadAsZero) {
  EXPECT_EQ(readAlertKey(ini(), "CheckFirewall"), 0u);
  platform::iniWriteString(ini(), kAlertSection, "CheckFirewall", "abc");
  EXPECT_EQ(readAlertKey(ini(), "CheckFirewall"), 0u);
  // The largest 32-bit value must read back whole, not clipped or taken as unparsable.
  platform::iniWriteString(ini(), kAlertSection, "CheckFirewall", "4294967295");
  EXPECT_EQ(readAlertKey(ini(), "CheckFirewall"), 4294967295u);
}

TEST_F(AlertKeys, HealthyProtectionsClearTheirKeys) {
  setAll(1);
  DiagnosisResults r;  // every state unknown (3), not answered
  r.setState(kFirewall, 0);
  r.setState(kAntiDialer, 0);
  r.setState(kDialers, 2);
  r.setU32(HCHK_RES_SIG_STATE, 0);
  // Without an answer, firewall and anti-dialer at 0 and signature state 0 already clear their
  // keys, while dialers at 2 keep theirs.
  ASSERT_TRUE(clearHealedAlertKeys(ini(), r));
  const std::set<std::string> cleared{"CheckFirewall", "ActivateFirewall", "CheckAntiDialerProtection",
                                      "UpdateProduct"};
  for (const std::string& key : alertSuppressionKeys())
    EXPECT_EQ(readAlertKey(ini(), key), cleared.count(key) ? 0u : 1u) << key;

  // With the run answered and dialers at 0, CheckAutodiagnosis and ActivateDialersDetection clear,
  // while AnalyseMyPC stays at 1.
  r.setU32(HCHK_RES_ANSWERED, 1);
  r.setState(kDialers, 0);
  ASSERT_TRUE(clearHealedAlertKeys(ini(), r));
  EXPECT_EQ(readAlertKey(ini(), "CheckAutodiagnosis"), 0u);
  EXPECT_EQ(readAlertKey(ini(), "ActivateDialersDetection"), 0u) << "needs offsets 84 and 64 at 0";
  EXPECT_EQ(readAlertKey(ini(), "AnalyseMyPC"), 1u) << "never cleared by a run";
}

TEST_F(AlertKeys, ResetSetsEveryKeyToZero) {
  setAll(7);
  ASSERT_TRUE(resetAlertKeys(ini()));
  for (const std::string& key : alertSuppressionKeys()) EXPECT_EQ(readAlertKey(ini(), key), 0u) << key;
  EXPECT_EQ(alertSuppressionKeys().size(), 21u);
}

TEST_F(AlertKeys, AdAlertsMigration) {
  struct Case {
    const char* name;
    std::vector<uint32_t> words;
    std::size_t bytes;
    std::vector<std::string> expectedKeys;
  };
  std::vector<uint32_t> all(22, 1);
  // In the 13-byte cases only the low byte of word 3 is read: 0xFF000001 keeps its 1 and sets
  // UpdateProduct, while the 1 in 0x01000000 lies past the end. Words 2 and 8 map to no key, which
  // is why 22 words give at most 20 keys.
  const Case cases[] = {
      {"8 bytes set at most the first two keys", all, 8, {"CheckAutomaticProtection", "ActivateAutomaticProtection"}},
      {"a partial word counts with its bytes read", {0, 0, 0, 0xFF000001}, 13, {"UpdateProduct"}},
      {"bytes past the end of the file do not count", {0, 0, 0, 0x01000000}, 13, {}},
      {"reserved and ignored words set nothing", {0, 0, 5, 0, 0, 0, 0, 0, 9}, 36, {}},
      {"a longer file is read up to 22 words", std::vector<uint32_t>(30, 0), 120, {}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(ini());
    writeDat(c.words, c.bytes);
    ASSERT_TRUE(migrateAdAlerts(dat(), ini())) << c.name;
    // Success deletes the binary file, so each case writes it afresh.
    EXPECT_FALSE(std::filesystem::exists(dat())) << c.name;
    std::vector<std::string> set;
    for (const std::string& key : alertSuppressionKeys())
      if (readAlertKey(ini(), key) == 1) set.push_back(key);
    // Both lists are sorted so the comparison ignores key order.
    std::vector<std::string> expected = c.expectedKeys;
    std::sort(set.begin(), set.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(set, expected) << c.name;
  }
}

TEST_F(AlertKeys, AllWordsSetTwentyKeysInTheirOrder) {
  std::vector<uint8_t> bytes(88, 0xFF);
  const std::vector<std::string> keys = adAlertsKeys(bytes.data(), bytes.size());
  ASSERT_EQ(keys.size(), 20u);
  EXPECT_EQ(keys[7], "ActivateSpywareDetection");
  EXPECT_EQ(keys[8], "ActivateScriptExcecutionDetection");
  EXPECT_EQ(keys[19], "ActivateInstantMessagingProtection");
}

TEST_F(AlertKeys, FileStaysWhenTheKeysCannotBeWritten) {
  writeDat(std::vector<uint32_t>(22, 1), 88);
  EXPECT_FALSE(migrateAdAlerts(dat(), machine.scratch() / "no such folder" / "Zirconal.ini"));
  EXPECT_TRUE(std::filesystem::exists(dat()));
  EXPECT_TRUE(migrateAdAlerts(machine.scratch() / "absent.dat", ini())) << "nothing to migrate";
}
