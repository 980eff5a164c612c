// The size every page frame is laid out for inside the main window's content panel, and the
// width of the left column (the part of the page over the window's gradient).
#pragma once

namespace page_geometry {

inline constexpr int kWidth = 652;
inline constexpr int kHeight = 359;
inline constexpr int kLeftColumn = 157;

}  // namespace page_geometry
