// Pictures of the branding library "QSWLabel.dll", drawn at their nominal size: a null picture
// when the library, the picture or its document is missing or unusable, so that the caller
// keeps its own.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <optional>
#include <string>

// A bitmap by id; with a language, the bitmap of that language (QSWL_LoadBitmapLang).
QPixmap BrandingBitmap(const std::string& installDir, int id, std::optional<int> language = std::nullopt);
// The product's default icon (QSWL_LoadIconDefault); null when there is none.
QIcon BrandingDefaultIcon(const std::string& installDir);
