// A plain-text report: a title, captioned columns padded to their widths, one line per row in
// the order added. Written as UTF-8 with CRLF line ends.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TextReport {
 public:
  struct Column {
    int width;
    QString caption;
  };
  TextReport(QString title, std::vector<Column> columns) : title_(std::move(title)), columns_(std::move(columns)) {}

  void AddRow(const QStringList& texts) { rows_.push_back(texts); }
  QString Text() const;
  // False when the file cannot be written; nothing partial is left in place of an old file.
  bool Write(const QString& fileName) const;

 private:
  QString line(const QStringList& texts) const;

  QString title_;
  std::vector<Column> columns_;
  std::vector<QStringList> rows_;
};
