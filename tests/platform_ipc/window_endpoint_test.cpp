/*
 * Tests the Qt wrapper around a message window. Messages posted from another thread through the
 * platform calls come back as signals on the thread that created the endpoint. A caption change is
 * seen by window searches, and destroying the endpoint removes its window. Each endpoint is built
 * on the test thread, and QTest::qWaitFor processes that thread's events while a test waits. For
 * that reason main creates the QCoreApplication before any test runs.
 */
#include "temp_machine.h"

#include "platform/windows.h"
#include "shell/WindowEndpoint.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <thread>

namespace {

class WindowEndpointTest : public TempMachineTest {};

TEST_F(WindowEndpointTest, PostedMessagesBecomeSignalsOnTheOwningThread) {
  WindowEndpoint endpoint(QStringLiteral("TAgromenaguer"), QStringLiteral("Orvan Antivirus"));
  ASSERT_TRUE(endpoint.isRegistered());
  QSignalSpy messages(&endpoint, &WindowEndpoint::messageReceived);
  QSignalSpy front(&endpoint, &WindowEndpoint::bringToFrontRequested);
  const auto owner = QThread::currentThread();
  QThread* signalThread = nullptr;
  // Records the thread that emits the signal. The check at the end fails if the signal is emitted
  // directly on the posting thread instead of the owner.
  QObject::connect(&endpoint, &WindowEndpoint::messageReceived, [&] { signalThread = QThread::currentThread(); });

  // Posted from another thread, as the diagnosis thread does.
  std::thread([] {
    const auto window = platform::findWindow("TAgromenaguer", "");
    platform::postMessage(window, 0xC001, 1001, 0);
    platform::postBringToFront(window);
    platform::postMessage(window, 45330, 0x1001, 0);
  }).join();

  // Waits up to 5000 ms while processing events. Of the three posts, only the two plain messages
  // reach the messages spy; the bring-to-front post reaches the front spy alone.
  ASSERT_TRUE(QTest::qWaitFor([&] { return messages.count() == 2 && front.count() == 1; }, 5000));
  EXPECT_EQ(messages.at(0).at(0).value<quint32>(), 0xC001u);
  EXPECT_EQ(messages.at(0).at(1).value<quint64>(), 1001u);
  EXPECT_EQ(messages.at(1).at(0).value<quint32>(), 45330u);
  EXPECT_EQ(messages.at(1).at(1).value<quint64>(), 0x1001u);
  EXPECT_EQ(signalThread, owner);
}

TEST_F(WindowEndpointTest, CaptionChangeAndUnregistration) {
  platform::WindowHandle handle = 0;
  {
    WindowEndpoint endpoint(QStringLiteral("TAgromenaguer"), QStringLiteral("Uno"));
    handle = endpoint.handle();
    EXPECT_TRUE(endpoint.setCaption(QStringLiteral("Dos")));
    EXPECT_EQ(platform::findWindow("", "Dos"), handle);
  }
  // Once the endpoint has left its scope, its window can no longer be found, and posting to the
  // saved handle fails.
  EXPECT_EQ(platform::findWindow("TAgromenaguer", ""), 0u);
  EXPECT_FALSE(platform::postMessage(handle, 1, 0, 0));
}

TEST_F(WindowEndpointTest, InvalidClassNameLeavesItUnregistered) {
  // A class name with a line break does not make construction fail. The endpoint simply reports
  // itself unregistered with a zero handle.
  WindowEndpoint endpoint(QStringLiteral("bad\nclass"), QStringLiteral("x"));
  EXPECT_FALSE(endpoint.isRegistered());
  EXPECT_EQ(endpoint.handle(), 0u);
}

}  // namespace

int main(int argc, char** argv) {
  // The application object must exist before the tests, so that qWaitFor has events to process on
  // this thread.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
