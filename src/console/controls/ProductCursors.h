// The product's own hand and horizontal-resize cursors, from the cursor library "ResPack.dll"
// of the install folder. Without the library (or without one of its cursors) the framework's
// pointing-hand and split cursors stand in.
#pragma once

#include <QCursor>

#include <filesystem>

class ProductCursors {
 public:
  // Loads both cursors from "ResPack.dll" in installFolder; the library is released again
  // once the pictures are copied.
  static ProductCursors load(const std::filesystem::path& installFolder);
  // The same from the program's own folder, which is the install folder.
  static ProductCursors loadFromProgramFolder();

  const QCursor& hand() const { return hand_; }
  const QCursor& horizontalResize() const { return horizontalResize_; }
  // True when the pictures came from the library.
  bool fromLibrary() const { return fromLibrary_; }

  // The cursors every control of the console uses: the framework's until the main window
  // installs the library's, and again once it puts them back at its destruction.
  static const ProductCursors& current();
  static void install(const ProductCursors& cursors);
  static void restoreFramework();

 private:
  QCursor hand_{Qt::PointingHandCursor};
  QCursor horizontalResize_{Qt::SplitHCursor};
  bool fromLibrary_ = false;
};
