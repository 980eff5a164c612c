// The legal notice of the support pages: how the data the user sends is kept, and the address
// to write to about it, which opens the desktop's mail program.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

class PageServices;
class TLink;

class TFormAvisoLegal : public QDialog {
  Q_OBJECT
 public:
  TFormAvisoLegal(PageServices& services, const std::string& legalAddress,
                  std::function<void(const std::string& mailto)> openMailTo, QWidget* parent);

  void LblDireccionClick();

 private:
  std::string address_;
  std::function<void(const std::string&)> openMailTo_;
};
