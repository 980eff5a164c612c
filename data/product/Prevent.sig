; Protection exclusions of the resident protection: one rule a line (none shipped).
; Date: 2026-12-14 00:00:00
