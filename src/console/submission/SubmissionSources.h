// Reading the candidates of the renamed-file dialog out of their records: the scan report's
// renamed-file events (1628 bytes) and the resident protection's suspicious-program (616)
// and buffer-overflow (796) records. Every text stays inside its field and its record.
#pragma once

#include "submission/SubmissionFiles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// A renamed file of the report (kind 1).
SRenombrado RenamedFileItem(const std::uint8_t* record);
// A suspicious program (kind 2) or an attacked program (kind 8) with the protection's
// identifier; nothing when it was sent already and showAll is false.
std::optional<SRenombrado> SuspiciousProgramItem(const std::uint8_t* record, const std::array<std::uint8_t, 16>& id,
                                                 bool showAll, int language);
std::optional<SRenombrado> AttackedProgramItem(const std::uint8_t* record, bool showAll, int language);
// A FILETIME as "%02d/%02d/%02d %02d:%02d:%02d" (UTC) with day, month and two-digit year in
// the order of the language number; empty when it cannot be converted.
std::string FileTimeText(std::uint64_t fileTime, int language);
// The text at offset, ending at its NUL, at offset + width or at the record's size.
std::string FieldText(const std::uint8_t* record, std::size_t size, std::size_t offset, std::size_t width);
