// Builds the image of a product information file from a text description, one statement a
// line ("#" starts a comment; texts are double-quoted with \" \\ \n escapes):
//
//   select CODE FLAG "name"        selection-list entry (table 0)
//   int ID VALUE                   integer (table 1)
//   string ID "text"               string (table 2); repeat the id for the next selection index
//   date ID YEAR MONTH DAY H M S   date (table 3)
//   blob ID HEX                    opaque bytes (table 4)
//   raw TABLE ID KIND HEX          an entry with exactly these payload bytes
//
// Statements that make a damaged file on purpose, for tests:
//   signature HEX                  the signature word (default 0x4C130001)
//   tables N                       the table count written in the header (at most 64 tables
//                                  are laid out)
//   header-count TABLE N           the entry count of the header for that table
//   directory-count TABLE N        the entry count of that table's directory
//   length TABLE INDEX N           the payload length the directory states for one entry
//   truncate N                     keep only the first N bytes
//   append HEX                     extra bytes at the end
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chp {

bool buildImage(const std::string& description, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace chp
