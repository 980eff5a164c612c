// The bulletins window of the alert-window library: it loads only the pictures shipped with the
// bulletins and opens no link.
#include "interfaces/BSForms.h"
#include "platform/library.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <filesystem>

namespace {

// The library is loaded from the product folder rather than the test folder, and it is freed at
// the end only after both test files are removed.
TEST(BulletinsTest, OnlyTheBundledPicturesAreLoaded) {
  platform::ModuleHandle module =
      platform::loadLibrary((productDir() / "BSForms.dll").string(), platform::LoadFlags::AlteredSearchPath);
  ASSERT_NE(module, nullptr);
  // The entry point is looked up by its exported name, and a null pointer stops the test before
  // anything is shown.
  auto show = platform::resolveAs<BSForms_ShowBulletinsFn>(module, "_BSFORMS_ShowBulletins");
  ASSERT_NE(show, nullptr);
  // A picture shipped beside the bulletins (the program's folder).
  const QString folder = QCoreApplication::applicationDirPath();
  const std::filesystem::path picture = (folder + QStringLiteral("/bulletin-test-picture.png")).toStdString();
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
  const std::filesystem::path linked = (folder + QStringLiteral("/bulletin-test-link.png")).toStdString();
  // Any link left by an earlier run is removed first, because std::filesystem::create_symlink
  // fails when the path already exists.
  std::filesystem::remove(linked);
  // The link points at the accepted picture, so its refusal below shows that the name is judged as
  // well as the file it reaches.
  std::filesystem::create_symlink(picture, linked);

  bool checked = false;
  // show() blocks in the window's modal loop, so the checks run from a timer that fires 50 ms
  // later, while the window is the active modal widget.
  QTimer::singleShot(50, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    auto* browser = box->findChild<QTextBrowser*>(QStringLiteral("bsBulletinsText"));
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->openLinks());
    EXPECT_FALSE(browser->openExternalLinks());
    // Each refused name differs from the accepted name in one way: an absolute path, a scheme, a
    // parent folder, a remote or resource address, the link, a query, a subfolder or another
    // extension.
    const char* refused[] = {"/dev/zero",
                             "file:///dev/zero",
                             "../bulletin-test-picture.png",
                             "http://x.test/a.png",
                             "qrc:/a.png",
                             "bulletin-test-link.png",
                             "bulletin-test-picture.png?x=1",
                             "sub/bulletin-test-picture.png",
                             "bulletin-test-picture.txt"};
    for (const char* name : refused)
      EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name))).isValid())
          << name;
    // The accepted file name is refused when it is asked for as a style sheet, so only image
    // requests are served.
    EXPECT_FALSE(
        browser->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("bulletin-test-picture.png")))
            .isValid());
    EXPECT_TRUE(browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bulletin-test-picture.png")))
                    .isValid());
    // This is set only after every check has run, so the check after show() proves that the timer
    // fired inside the window's loop.
    checked = true;
    if (auto* close = box->findChild<QPushButton*>(QStringLiteral("bsButtonOk"))) close->click();
  });
  show(0, 0, "");
  EXPECT_TRUE(checked);
  std::filesystem::remove(picture);
  std::filesystem::remove(linked);
  platform::freeLibrary(module);
}

}  // namespace
