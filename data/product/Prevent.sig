; Protection exclusions of the resident protection: one rule a line (none shipped).
