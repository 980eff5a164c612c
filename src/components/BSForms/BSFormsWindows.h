// The windows of the alert-window library. All run on the application's user-interface thread.
#pragma once

#include <QDialog>
#include <QString>
#include <QTextBrowser>

#include <cstdint>
#include <string>

class QLabel;

namespace bsforms {

// The library's own texts follow the product's language: 0 Spanish, anything else English.
QString text(const char* es, const char* en);

// The message box. Its text label has object name "bsMessageText" and its buttons
// "bsButtonOk", "bsButtonCancel", "bsButtonYes", "bsButtonNo", so tests can drive it.
class MessageBoxDialog : public QDialog {
  Q_OBJECT
 public:
  MessageBoxDialog(const std::string& text, const std::string& caption, std::uint32_t style);
  int answer() const { return answer_; }

 protected:
  void reject() override;

 private:
  void finishWith(int answer);
  int answer_ = 0;
  int rejectAnswer_ = 0;
};

// The bulletins' text. It loads nothing but the pictures shipped with the bulletins: an
// image named by a plain file name ("name.png", .gif, .jpg, .jpeg, .bmp, .svg) in `folder`, a
// regular file of at most kMaxBulletinPictureBytes. No other address, scheme, path or kind of
// resource is read, and a link clicked inside the window opens nothing.
inline constexpr qint64 kMaxBulletinPictureBytes = 2 * 1024 * 1024;
class BulletinBrowser : public QTextBrowser {
 public:
  BulletinBrowser(const QString& folder, QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QString folder_;
};

int runMessageBox(const std::string& text, const std::string& caption, std::uint32_t style, std::uint32_t timeoutMs);
int runAbout(std::int32_t productId, std::int32_t edition, std::int32_t technologies);
int runBulletins(std::int32_t productId, std::int32_t technologies, const std::string& customTag);
int runBlockedPrograms();
int showAlert(const std::string& title, const std::string& text, std::int32_t kind, std::uint32_t timeoutMs);
int closeAlerts();

}  // namespace bsforms
