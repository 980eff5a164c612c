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

// The pictures the window shows first (the logo in the language, the default icon, the status
// page's protections bitmap), drawn ahead by a helper thread: announced once the install folder
// and language are known, then drawn by the helper; the two calls above take them (see
// controls/PreparedImages.h).
void QueueStartBrandingPictures(const std::string& installDir, int language);
void PrepareStartBrandingPictures(const std::string& installDir, int language);
