/*
 * Builds the whole report as one string: the title with its line ends made CRLF, a blank line, the
 * captions line, then one line per row, each made by line(). Write saves that string as UTF-8
 * through QSaveFile.
 */
#include "report/TextReport.h"

#include <QSaveFile>

QString TextReport::line(const QStringList& texts) const {
  QString out;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const QString text = i < static_cast<std::size_t>(texts.size()) ? texts[static_cast<qsizetype>(i)] : QString();
    const bool last = i + 1 == columns_.size();
    // Every column except the last is padded to its width plus one space. leftJustified never
    // truncates, so a longer text pushes later columns right. Missing texts count as empty, and
    // extra texts are ignored.
    out += last ? text : text.leftJustified(columns_[i].width) + QLatin1Char(' ');
  }
  while (out.endsWith(QLatin1Char(' '))) out.chop(1);
  return out + QStringLiteral("\r\n");
}

QString TextReport::Text() const {
  QString out = title_;
  // CRLF is turned into LF first so that the LF-to-CRLF pass cannot double an existing CR.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  if (!out.endsWith(QStringLiteral("\r\n"))) out += QStringLiteral("\r\n");
  out += QStringLiteral("\r\n");
  QStringList captions;
  for (const Column& column : columns_) captions << column.caption;
  out += line(captions);
  for (const QStringList& row : rows_) out += line(row);
  return out;
}

bool TextReport::Write(const QString& fileName) const {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = Text().toUtf8();
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
