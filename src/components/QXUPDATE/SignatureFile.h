// The entries of the signature file "Orv.sig" as updates count them: after the header line
// "ORVSIG<TAB>1", every line that is neither empty nor a comment (";") is one identifier,
// named by its first field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qxupdate {

// The identifiers' names; empty when the text has no header.
std::vector<std::string> signatureIds(std::string_view text);

}  // namespace qxupdate
