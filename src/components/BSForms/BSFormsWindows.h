// The windows of the alert-window library. All run on the application's user-interface thread.
#pragma once

#include <QDialog>
#include <QString>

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

int runMessageBox(const std::string& text, const std::string& caption, std::uint32_t style,
                  std::uint32_t timeoutMs);
int runAbout(std::int32_t productId, std::int32_t edition, std::int32_t technologies);
int runBulletins(std::int32_t productId, std::int32_t technologies, const std::string& customTag);
int runBlockedPrograms();
int showAlert(const std::string& title, const std::string& text, std::int32_t kind,
              std::uint32_t timeoutMs);
int closeAlerts();

}  // namespace bsforms
