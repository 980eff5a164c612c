// The product language of the machine, for the few texts a library's own windows show.
#pragma once

namespace componentfiles {

// True when the product key's "Language" is 0 (Spanish); English otherwise and by default.
bool productLanguageIsSpanish();

}  // namespace componentfiles
