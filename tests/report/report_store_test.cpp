// The scan-control library's report file: appends, reads, damage and clearing.
#include "ReportStore.h"
#include "report/ReportEvent.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

class ReportStoreTest : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary directory, so the report file does not exist until the first
  // append.
  std::filesystem::path file() const { return std::filesystem::path(dir.path().toStdString()) / "events.dat"; }
  // Only the type and date are set. The date is the one field dates() reads back, so order and
  // loss show up in the returned list.
  static ReportEvent event(std::uint32_t type, const char* date) {
    ReportEvent e;
    e.setU32(ReportField::Type, type);
    e.setText(ReportField::Date, QString::fromLatin1(date));
    return e;
  }
  std::vector<QString> dates() const {
    std::vector<QString> out;
    // A new store object per call reads the file from the start and collects dates in delivery
    // order.
    zirscan::ReportStore(file()).Read([&](const std::uint8_t* record) { out.push_back(ReportEvent(record).date()); });
    return out;
  }
  void append(const char* date) { ASSERT_TRUE(zirscan::ReportStore(file()).Append(event(10, date).bytes().data())); }
  // Opening with both in and out changes one byte in place without truncating the file or changing
  // its size.
  void damage(std::uintmax_t offset, char byte) {
    std::fstream io(file(), std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(static_cast<std::streamoff>(offset));
    io.put(byte);
  }

  QTemporaryDir dir;
};

}  // namespace

TEST_F(ReportStoreTest, MissingFileIsAnEmptyReport) {
  EXPECT_TRUE(dates().empty());
  EXPECT_FALSE(zirscan::ReportStore(file()).HasEvents());
}

TEST_F(ReportStoreTest, AppendsReadBackInOrder) {
  append("a");
  append("b");
  append("c");
  EXPECT_EQ(dates(), (std::vector<QString>{"a", "b", "c"}));
  EXPECT_TRUE(zirscan::ReportStore(file()).HasEvents());
}

TEST_F(ReportStoreTest, TornLastFrameIsLostAndLaterAppendsStayReadable) {
  append("a");
  append("b");
  // Cutting 100 bytes tears the second frame, so it is lost; the next append must still land where
  // a read finds it.
  std::filesystem::resize_file(file(), std::filesystem::file_size(file()) - 100);
  EXPECT_EQ(dates(), (std::vector<QString>{"a"}));
  append("c");
  EXPECT_EQ(dates(), (std::vector<QString>{"a", "c"}));
}

TEST_F(ReportStoreTest, DamagedFrameIsSkippedAndTheOthersDelivered) {
  append("a");
  append("b");
  append("c");
  // The header plus one frame plus 500 aims inside the second frame, so b is the frame lost.
  damage(zirscan::kHeaderSize + zirscan::kFrameSize + 500, 'X');
  EXPECT_EQ(dates(), (std::vector<QString>{"a", "c"}));
  append("e");
  EXPECT_EQ(dates(), (std::vector<QString>{"a", "c", "e"})) << "appends after the damage stay visible";
  // A changed first byte makes the whole file read as empty until Clear starts a new report.
  damage(0, 'Q');
  EXPECT_TRUE(dates().empty());
  EXPECT_TRUE(zirscan::ReportStore(file()).Clear());
  EXPECT_FALSE(zirscan::ReportStore(file()).HasEvents());
  append("d");
  EXPECT_EQ(dates(), (std::vector<QString>{"d"}));
}

TEST_F(ReportStoreTest, ADamagedHeaderIsMovedAsideNotWipedOut) {
  append("a");
  append("b");
  damage(1, 'X');  // one overwritten byte of the magic
  std::ifstream before(file(), std::ios::binary);
  const std::string damagedBytes{std::istreambuf_iterator<char>(before), {}};
  // The next append moves the damaged file aside byte for byte and starts a new report holding
  // only c.
  append("c");
  EXPECT_EQ(dates(), (std::vector<QString>{"c"}));
  const std::filesystem::path aside = file().string() + ".damaged";
  std::ifstream kept(aside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damagedBytes) << "the old events are kept";
  // A second damage keeps the first copy too.
  damage(0, 'Y');
  append("d");
  EXPECT_EQ(dates(), (std::vector<QString>{"d"}));
  EXPECT_TRUE(std::filesystem::exists(file().string() + ".damaged.1"));
  // Only a file shorter than the header is started over in place.
  std::filesystem::resize_file(file(), 5);
  append("e");
  EXPECT_EQ(dates(), (std::vector<QString>{"e"}));
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".damaged.2"));
}

TEST_F(ReportStoreTest, AnAppendNeverFollowsALink) {
  const std::filesystem::path victim = std::filesystem::path(dir.path().toStdString()) / "root only";
  std::ofstream(victim) << "precious";
  std::filesystem::create_symlink(victim, file());
  // The report path is a symbolic link to another file; Append must fail and leave that file's
  // text untouched.
  EXPECT_FALSE(zirscan::ReportStore(file()).Append(event(10, "a").bytes().data()));
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
}

TEST_F(ReportStoreTest, ReportOfAnotherVersionIsNeverWrittenOver) {
  append("a");
  damage(4, 2);  // version 2
  const auto size = std::filesystem::file_size(file());
  // A report of another version is refused for appends and reads as empty, but Clear still
  // replaces it.
  EXPECT_FALSE(zirscan::ReportStore(file()).Append(event(10, "b").bytes().data()));
  EXPECT_EQ(std::filesystem::file_size(file()), size);
  EXPECT_TRUE(dates().empty());
  EXPECT_TRUE(zirscan::ReportStore(file()).Clear());
  append("c");
  EXPECT_EQ(dates(), (std::vector<QString>{"c"}));
}

TEST_F(ReportStoreTest, AppendsFromSeveralWritersAtOnceAreAllKept) {
  constexpr int kWriters = 4, kEach = 50;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([this] {
      // Each append uses its own store object, so the writers race across separate objects rather
      // than through one shared instance.
      for (int i = 0; i < kEach; ++i) zirscan::ReportStore(file()).Append(event(10, "x").bytes().data());
    });
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(dates().size(), std::size_t(kWriters * kEach));
  // The exact size shows that no frame was split, overlapped or doubled: it is the header plus 200
  // whole frames.
  EXPECT_EQ(std::filesystem::file_size(file()), zirscan::kHeaderSize + zirscan::kFrameSize * kWriters * kEach);
}
