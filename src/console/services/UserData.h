// The current user's data folder and its first-run preparation.
#pragma once

#include <cstddef>

// Folder ids the console asks for: 28 local application data, 26 application data,
// 35 common application data, 5 documents.
inline constexpr int kFolderLocalAppData = 28;

// The special folder, without trailing separator. False and empty when size < 260 or the id
// has no folder.
bool GetSpecialFolder(char* out, std::size_t size, int folderId, int flags);
// Local application data + company + "/" + product + "/"; falls back to the install folder's
// "UserData/" when the user has no usable data folder.
bool GetUserDataDir(char* out, std::size_t size, const char* companyFolder, const char* productFolder);
bool GetUserSvmPath(char* out, std::size_t size, const char* productFolder);
// Creates the data folder on first run, starts the user from the installed "user.svm" and
// empty per-user keys, and creates the per-user keys. Returns the last key creation's result.
bool PrepareUserDataDir(const char* productFolder);
// Creates each missing folder of relative (separated by "/") under an existing base.
void CreateFolderPath(const char* base, const char* relative);
